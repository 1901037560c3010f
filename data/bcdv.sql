-- bcdv.mdb: the About box's start-up preference, one record.
PRAGMA user_version = 1;
BEGIN;
CREATE TABLE Demo (
  ViewAbout INTEGER NOT NULL
);
INSERT INTO Demo VALUES (1);
COMMIT;
