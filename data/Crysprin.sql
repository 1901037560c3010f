-- Crysprin.mdb: the report records.
PRAGMA user_version = 1;
