-- Payroll.mdb: the employee register of the payroll run, one record an
-- employee. The columns of the monthly inputs are put in below by
-- mkpayrollsql from their declaration (kPayrollInputs), so that an input
-- added there is a column here; raise user_version with it, so that the
-- users' registers are upgraded to the new layout.
PRAGMA user_version = 1;
BEGIN;
CREATE TABLE Employee (
  Number    TEXT NOT NULL PRIMARY KEY,
  Name      TEXT NOT NULL DEFAULT '',
  BirthDate INTEGER NOT NULL,
@PAY_COLUMNS@
);
COMMIT;
