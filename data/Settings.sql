-- Settings.mdb: the calculator settings, one record.
PRAGMA user_version = 1;
BEGIN;
CREATE TABLE Setup (
  PensionCont       REAL NOT NULL,
  EmployerPenCont   REAL NOT NULL,
  EmployeeUIF       REAL NOT NULL,
  EmployerUIF       REAL NOT NULL,
  SkillLevy         REAL NOT NULL,
  ProvCont          REAL NOT NULL,
  EmployerProvCont  REAL NOT NULL,
  UIFLimit          REAL NOT NULL,
  TAIncRate8020     REAL NOT NULL,
  CompCarFBRate8020 REAL NOT NULL,
  CompCarMPYesNo    INTEGER NOT NULL
);
-- 2012/13. UIFLimit is the ceiling from 1 October 2012; for March to
-- September 2012 it was 12478 (the manual tells the user to set that).
INSERT INTO Setup VALUES (7.5, 0, 1, 1, 1, 0, 0, 14872, 0.8, 0.8, 0);
COMMIT;
