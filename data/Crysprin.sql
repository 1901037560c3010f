-- Crysprin.mdb: the report records. One table per report; every table but
-- compcar, Amort and PayRunRows holds exactly one record, delivered here
-- blank and overwritten in place by each print. compcar, Amort and
-- PayRunRows are emptied and refilled by their prints. Version 2 added the
-- payroll run's PayRun and PayRunRows; version 3 the run's totals of the tax
-- before the credit and of the credit. Columns follow the order the print routines
-- write them. Amounts and percentages are REAL, labels and dates printed as
-- text are TEXT, counts and day serials INTEGER.
PRAGMA user_version = 3;
BEGIN;

-- Annual tax calculator.
CREATE TABLE IRP5Ann (
  TypeAM             TEXT    NOT NULL DEFAULT '',
  Employee           TEXT    NOT NULL DEFAULT '',
  Age                TEXT    NOT NULL DEFAULT '',
  AgeNum             INTEGER NOT NULL DEFAULT 0,
  Sal                TEXT    NOT NULL DEFAULT '',
  SalNum             REAL    NOT NULL DEFAULT 0,
  DirFees            TEXT    NOT NULL DEFAULT '',
  DirFeesNum         REAL    NOT NULL DEFAULT 0,
  Bonus              TEXT    NOT NULL DEFAULT '',
  BonusNum           REAL    NOT NULL DEFAULT 0,
  TravAll            TEXT    NOT NULL DEFAULT '',
  RecBefNum          REAL    NOT NULL DEFAULT 0,
  MedExp             TEXT    NOT NULL DEFAULT '',
  MedExpNum          REAL    NOT NULL DEFAULT 0,
  PenCont            TEXT    NOT NULL DEFAULT '',
  PenContNum         REAL    NOT NULL DEFAULT 0,
  RACont             TEXT    NOT NULL DEFAULT '',
  RAContNum          REAL    NOT NULL DEFAULT 0,
  SDate              TEXT    NOT NULL DEFAULT '',
  SDateNum           TEXT    NOT NULL DEFAULT '',
  EDate              TEXT    NOT NULL DEFAULT '',
  EDateNum           TEXT    NOT NULL DEFAULT '',
  SITE               TEXT    NOT NULL DEFAULT '',
  SITENum            REAL    NOT NULL DEFAULT 0,
  PAYE               TEXT    NOT NULL DEFAULT '',
  PAYENum            REAL    NOT NULL DEFAULT 0,
  Taxliability       TEXT    NOT NULL DEFAULT '',
  Taxliabilitynum    REAL    NOT NULL DEFAULT 0,
  TaxCredit          TEXT    NOT NULL DEFAULT '',
  Taxcreditnum       REAL    NOT NULL DEFAULT 0,
  NumOFBens          TEXT    NOT NULL DEFAULT '',
  EmpERMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpERMedAidContnum REAL    NOT NULL DEFAULT 0,
  EmpEEMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpEEMedAidContnum REAL    NOT NULL DEFAULT 0,
  AnnCalcBens3       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens3num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens4       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens4num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens5       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens5num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens6       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens6num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens7       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens7num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens8       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens8num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens9       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens9num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens10      TEXT    NOT NULL DEFAULT '',
  AnnCalcBens10num   INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens11      TEXT    NOT NULL DEFAULT '',
  AnnCalcBens11num   INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens12      TEXT    NOT NULL DEFAULT '',
  AnnCalcBens12num   INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens1       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens1num    INTEGER NOT NULL DEFAULT 0,
  AnnCalcBens2       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens2num    INTEGER NOT NULL DEFAULT 0,
  MedAidBens         TEXT    NOT NULL DEFAULT '',
  MedAidBensnum      INTEGER NOT NULL DEFAULT 0,
  Total              TEXT    NOT NULL DEFAULT '',
  TotalNum           REAL    NOT NULL DEFAULT 0,
  EOE                TEXT    NOT NULL DEFAULT ''
);
INSERT INTO IRP5Ann DEFAULT VALUES;

-- Monthly tax calculator.
CREATE TABLE IRP5Mon (
  TypeAM             TEXT    NOT NULL DEFAULT '',
  Employee           TEXT    NOT NULL DEFAULT '',
  Age                TEXT    NOT NULL DEFAULT '',
  AgeNum             INTEGER NOT NULL DEFAULT 0,
  Sal                TEXT    NOT NULL DEFAULT '',
  SalNum             REAL    NOT NULL DEFAULT 0,
  DirFees            TEXT    NOT NULL DEFAULT '',
  DirFeesNum         REAL    NOT NULL DEFAULT 0,
  TravAll            TEXT    NOT NULL DEFAULT '',
  TravOne            REAL    NOT NULL DEFAULT 0,
  TravTwo            REAL    NOT NULL DEFAULT 0,
  Bonus              TEXT    NOT NULL DEFAULT '',
  BonusNum           REAL    NOT NULL DEFAULT 0,
  MedExp             TEXT    NOT NULL DEFAULT '',
  MedExpNum          REAL    NOT NULL DEFAULT 0,
  PenCont            TEXT    NOT NULL DEFAULT '',
  PenContNum         REAL    NOT NULL DEFAULT 0,
  RACont             TEXT    NOT NULL DEFAULT '',
  RAContNum          REAL    NOT NULL DEFAULT 0,
  SDate              TEXT    NOT NULL DEFAULT '',
  SDateNum           TEXT    NOT NULL DEFAULT '',
  EDate              TEXT    NOT NULL DEFAULT '',
  EDateNum           TEXT    NOT NULL DEFAULT '',
  UIFEMPE            TEXT    NOT NULL DEFAULT '',
  UIFEMPENum         REAL    NOT NULL DEFAULT 0,
  UIFEMPR            TEXT    NOT NULL DEFAULT '',
  UIFEMPRNum         REAL    NOT NULL DEFAULT 0,
  SDL                TEXT    NOT NULL DEFAULT '',
  SDLNum             REAL    NOT NULL DEFAULT 0,
  EOE                TEXT    NOT NULL DEFAULT '',
  Taxliability       TEXT    NOT NULL DEFAULT '',
  Taxliabilitynum    REAL    NOT NULL DEFAULT 0,
  TaxCredit          TEXT    NOT NULL DEFAULT '',
  Taxcreditnum       REAL    NOT NULL DEFAULT 0,
  EmpERMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpERMedAidContnum REAL    NOT NULL DEFAULT 0,
  EmpEEMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpEEMedAidContnum REAL    NOT NULL DEFAULT 0,
  AnnCalcBens3       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens3num    INTEGER NOT NULL DEFAULT 0,
  MedAidBens         TEXT    NOT NULL DEFAULT '',
  MedAidBensnum      INTEGER NOT NULL DEFAULT 0,
  Total              TEXT    NOT NULL DEFAULT '',
  TotalNum           REAL    NOT NULL DEFAULT 0
);
INSERT INTO IRP5Mon DEFAULT VALUES;

-- Weekly tax calculator. SDateNum and EDateNum carry the two day counts
-- of the work week as text.
CREATE TABLE IRP5Week (
  TypeAM             TEXT    NOT NULL DEFAULT '',
  Employee           TEXT    NOT NULL DEFAULT '',
  Age                TEXT    NOT NULL DEFAULT '',
  AgeNum             INTEGER NOT NULL DEFAULT 0,
  Sal                TEXT    NOT NULL DEFAULT '',
  SalNum             REAL    NOT NULL DEFAULT 0,
  DirFees            TEXT    NOT NULL DEFAULT '',
  DirFeesNum         REAL    NOT NULL DEFAULT 0,
  TravAll            TEXT    NOT NULL DEFAULT '',
  RecBefNum          REAL    NOT NULL DEFAULT 0,
  Bonus              TEXT    NOT NULL DEFAULT '',
  BonusNum           REAL    NOT NULL DEFAULT 0,
  MedExp             TEXT    NOT NULL DEFAULT '',
  MedExpNum          REAL    NOT NULL DEFAULT 0,
  PenCont            TEXT    NOT NULL DEFAULT '',
  PenContNum         REAL    NOT NULL DEFAULT 0,
  RACont             TEXT    NOT NULL DEFAULT '',
  RAContNum          REAL    NOT NULL DEFAULT 0,
  SDate              TEXT    NOT NULL DEFAULT '',
  SDateNum           TEXT    NOT NULL DEFAULT '',
  EDate              TEXT    NOT NULL DEFAULT '',
  EDateNum           TEXT    NOT NULL DEFAULT '',
  UIFEMPE            TEXT    NOT NULL DEFAULT '',
  UIFEMPENum         REAL    NOT NULL DEFAULT 0,
  UIFEMPR            TEXT    NOT NULL DEFAULT '',
  UIFEMPRNum         REAL    NOT NULL DEFAULT 0,
  SDL                TEXT    NOT NULL DEFAULT '',
  SDLNum             REAL    NOT NULL DEFAULT 0,
  EOE                TEXT    NOT NULL DEFAULT '',
  Taxliability       TEXT    NOT NULL DEFAULT '',
  Taxliabilitynum    REAL    NOT NULL DEFAULT 0,
  EmpERMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpERMedAidContnum REAL    NOT NULL DEFAULT 0,
  EmpEEMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpEEMedAidContnum REAL    NOT NULL DEFAULT 0,
  AnnCalcBens3       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens3num    INTEGER NOT NULL DEFAULT 0,
  MedAidBens         TEXT    NOT NULL DEFAULT '',
  MedAidBensnum      INTEGER NOT NULL DEFAULT 0,
  TaxCredit          TEXT    NOT NULL DEFAULT '',
  Taxcreditnum       REAL    NOT NULL DEFAULT 0,
  Total              TEXT    NOT NULL DEFAULT '',
  TotalNum           REAL    NOT NULL DEFAULT 0
);
INSERT INTO IRP5Week DEFAULT VALUES;

-- Daily tax calculator: the weekly record without the two day counts.
CREATE TABLE IRP5Day (
  TypeAM             TEXT    NOT NULL DEFAULT '',
  Employee           TEXT    NOT NULL DEFAULT '',
  Age                TEXT    NOT NULL DEFAULT '',
  AgeNum             INTEGER NOT NULL DEFAULT 0,
  Sal                TEXT    NOT NULL DEFAULT '',
  SalNum             REAL    NOT NULL DEFAULT 0,
  DirFees            TEXT    NOT NULL DEFAULT '',
  DirFeesNum         REAL    NOT NULL DEFAULT 0,
  TravAll            TEXT    NOT NULL DEFAULT '',
  RecBefNum          REAL    NOT NULL DEFAULT 0,
  Bonus              TEXT    NOT NULL DEFAULT '',
  BonusNum           REAL    NOT NULL DEFAULT 0,
  MedExp             TEXT    NOT NULL DEFAULT '',
  MedExpNum          REAL    NOT NULL DEFAULT 0,
  PenCont            TEXT    NOT NULL DEFAULT '',
  PenContNum         REAL    NOT NULL DEFAULT 0,
  RACont             TEXT    NOT NULL DEFAULT '',
  RAContNum          REAL    NOT NULL DEFAULT 0,
  UIFEMPE            TEXT    NOT NULL DEFAULT '',
  UIFEMPENum         REAL    NOT NULL DEFAULT 0,
  UIFEMPR            TEXT    NOT NULL DEFAULT '',
  UIFEMPRNum         REAL    NOT NULL DEFAULT 0,
  SDL                TEXT    NOT NULL DEFAULT '',
  SDLNum             REAL    NOT NULL DEFAULT 0,
  EOE                TEXT    NOT NULL DEFAULT '',
  Taxliability       TEXT    NOT NULL DEFAULT '',
  Taxliabilitynum    REAL    NOT NULL DEFAULT 0,
  EmpERMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpERMedAidContnum REAL    NOT NULL DEFAULT 0,
  EmpEEMedAidCont    TEXT    NOT NULL DEFAULT '',
  EmpEEMedAidContnum REAL    NOT NULL DEFAULT 0,
  AnnCalcBens3       TEXT    NOT NULL DEFAULT '',
  AnnCalcBens3num    INTEGER NOT NULL DEFAULT 0,
  MedAidBens         TEXT    NOT NULL DEFAULT '',
  MedAidBensnum      INTEGER NOT NULL DEFAULT 0,
  TaxCredit          TEXT    NOT NULL DEFAULT '',
  Taxcreditnum       REAL    NOT NULL DEFAULT 0,
  Total              TEXT    NOT NULL DEFAULT '',
  TotalNum           REAL    NOT NULL DEFAULT 0
);
INSERT INTO IRP5Day DEFAULT VALUES;

-- Salary package windows (Grossup and Netplan). CostToComp is written by
-- the gross-to-net windows only. The other-expense amounts of a blank line
-- are written as whole zeros, which a REAL column keeps as 0.
CREATE TABLE SalPackage (
  MonAnn          TEXT NOT NULL DEFAULT '',
  TPName          TEXT NOT NULL DEFAULT '',
  TPAge           REAL NOT NULL DEFAULT 0,
  MonAnnSal       TEXT NOT NULL DEFAULT '',
  NetMonSal       REAL NOT NULL DEFAULT 0,
  CostToComp      REAL NOT NULL DEFAULT 0,
  CompCar         REAL NOT NULL DEFAULT 0,
  CompCarCC       REAL NOT NULL DEFAULT 0,
  TravAll         REAL NOT NULL DEFAULT 0,
  TravAllCC       REAL NOT NULL DEFAULT 0,
  MedAidCont      REAL NOT NULL DEFAULT 0,
  MedAidContCC    REAL NOT NULL DEFAULT 0,
  PMems           REAL NOT NULL DEFAULT 0,
  AddBens         REAL NOT NULL DEFAULT 0,
  TaxFreeMedPrint REAL NOT NULL DEFAULT 0,
  OtherTaxFB      REAL NOT NULL DEFAULT 0,
  OtherTaxFBCC    REAL NOT NULL DEFAULT 0,
  PenDeduct       REAL NOT NULL DEFAULT 0,
  PenDeductCC     REAL NOT NULL DEFAULT 0,
  ProvDeduct      REAL NOT NULL DEFAULT 0,
  ProvDeductCC    REAL NOT NULL DEFAULT 0,
  RADirective     TEXT NOT NULL DEFAULT '',
  RADeduct        REAL NOT NULL DEFAULT 0,
  MedDeduct       REAL NOT NULL DEFAULT 0,
  UIFCont         REAL NOT NULL DEFAULT 0,
  UIFContCC       REAL NOT NULL DEFAULT 0,
  SkillLevy       REAL NOT NULL DEFAULT 0,
  TaxDue          REAL NOT NULL DEFAULT 0,
  TaxCredit       REAL NOT NULL DEFAULT 0,
  TaxDeduct       REAL NOT NULL DEFAULT 0,
  PrinMembers     TEXT NOT NULL DEFAULT '',
  BenMembers      TEXT NOT NULL DEFAULT '',
  OEXPTXT         TEXT NOT NULL DEFAULT '',
  ODedTxt0        TEXT NOT NULL DEFAULT '',
  ODedR0          TEXT NOT NULL DEFAULT '',
  ODedNum0        REAL NOT NULL DEFAULT 0,
  ODedNumCC0      REAL NOT NULL DEFAULT 0,
  ODedTxt1        TEXT NOT NULL DEFAULT '',
  ODedR1          TEXT NOT NULL DEFAULT '',
  ODedNum1        REAL NOT NULL DEFAULT 0,
  ODedNumCC1      REAL NOT NULL DEFAULT 0,
  ODedTxt2        TEXT NOT NULL DEFAULT '',
  ODedR2          TEXT NOT NULL DEFAULT '',
  ODedNum2        REAL NOT NULL DEFAULT 0,
  ODedNumCC2      REAL NOT NULL DEFAULT 0,
  ODedTxt3        TEXT NOT NULL DEFAULT '',
  ODedR3          TEXT NOT NULL DEFAULT '',
  ODedNum3        REAL NOT NULL DEFAULT 0,
  ODedNumCC3      REAL NOT NULL DEFAULT 0,
  GSal            REAL NOT NULL DEFAULT 0,
  TotCostComp     REAL NOT NULL DEFAULT 0,
  PlusCompCar1    TEXT NOT NULL DEFAULT '',
  PlusCompCar2    TEXT NOT NULL DEFAULT ''
);
INSERT INTO SalPackage DEFAULT VALUES;

-- Car allowance. A print writes the common fields and those of its method;
-- the others keep what an earlier print left.
CREATE TABLE traveldeduction (
  TPName      TEXT    NOT NULL DEFAULT '',
  CARNO       INTEGER NOT NULL DEFAULT 0,
  mta01       TEXT    NOT NULL DEFAULT '',
  mta04       REAL    NOT NULL DEFAULT 0,
  mta05       REAL    NOT NULL DEFAULT 0,
  mta06       REAL    NOT NULL DEFAULT 0,
  mta07       REAL    NOT NULL DEFAULT 0,
  tadeduction REAL    NOT NULL DEFAULT 0,
  MTD         REAL    NOT NULL DEFAULT 0,
  MBD         REAL    NOT NULL DEFAULT 0,
  mpd         REAL    NOT NULL DEFAULT 0,
  mta08       REAL    NOT NULL DEFAULT 0,
  mta09       REAL    NOT NULL DEFAULT 0,
  mta10       REAL    NOT NULL DEFAULT 0,
  mta11       REAL    NOT NULL DEFAULT 0,
  mta12       REAL    NOT NULL DEFAULT 0,
  mta13       REAL    NOT NULL DEFAULT 0,
  totcost     REAL    NOT NULL DEFAULT 0,
  pu          REAL    NOT NULL DEFAULT 0,
  mta03       REAL    NOT NULL DEFAULT 0,
  mta14       REAL    NOT NULL DEFAULT 0,
  cv          REAL    NOT NULL DEFAULT 0,
  fce         REAL    NOT NULL DEFAULT 0,
  fc          REAL    NOT NULL DEFAULT 0,
  mc          REAL    NOT NULL DEFAULT 0,
  tatc        REAL    NOT NULL DEFAULT 0,
  FCDet       TEXT    NOT NULL DEFAULT '',
  MCDet       TEXT    NOT NULL DEFAULT '',
  DateStart   TEXT    NOT NULL DEFAULT '',
  DateEnd     TEXT    NOT NULL DEFAULT ''
);
INSERT INTO traveldeduction DEFAULT VALUES;

-- Company car register: one record per car, refilled by every print. Each
-- record also carries the register's totals (Actual3802 and
-- TotAdjustTaxableInc), so the report can show them beside any car.
CREATE TABLE compcar (
  TPName             TEXT    NOT NULL DEFAULT '',
  CarNum             INTEGER NOT NULL DEFAULT 0,
  CMVMaxNum          INTEGER NOT NULL DEFAULT 0,
  CCRegNumber        TEXT    NOT NULL DEFAULT '',
  CCMake             TEXT    NOT NULL DEFAULT '',
  CCModel            TEXT    NOT NULL DEFAULT '',
  CCPrice            REAL    NOT NULL DEFAULT 0,
  MaintIncluded      TEXT    NOT NULL DEFAULT '',
  CCMonths           REAL    NOT NULL DEFAULT 0,
  EndMileage         REAL    NOT NULL DEFAULT 0,
  StartMileage       REAL    NOT NULL DEFAULT 0,
  TotalDistance      REAL    NOT NULL DEFAULT 0,
  BusDistance        REAL    NOT NULL DEFAULT 0,
  ActualExpEmployee  REAL    NOT NULL DEFAULT 0,
  SARSTable          TEXT    NOT NULL DEFAULT '',
  FuelReimbEmployer  REAL    NOT NULL DEFAULT 0,
  EmpPaidInsurance   REAL    NOT NULL DEFAULT 0,
  EmpPaidLicence     REAL    NOT NULL DEFAULT 0,
  EmpPaidMaintenance REAL    NOT NULL DEFAULT 0,
  Actual3802         REAL    NOT NULL DEFAULT 0,
  FB3802ThisCar      REAL    NOT NULL DEFAULT 0,
  AdjustTaxableInc   REAL    NOT NULL DEFAULT 0,
  PrivateDistance    REAL    NOT NULL DEFAULT 0,
  TrueInclusion      REAL    NOT NULL DEFAULT 0,
  FuelComponent      REAL    NOT NULL DEFAULT 0,
  Arr_FuelClaim      REAL    NOT NULL DEFAULT 0,
  TotAddExpense      REAL    NOT NULL DEFAULT 0,
  FuelExp            REAL    NOT NULL DEFAULT 0,
  BussMilage         TEXT    NOT NULL DEFAULT '',
  YearOfManfact      TEXT    NOT NULL DEFAULT '',
  CCStartDate        TEXT    NOT NULL DEFAULT '',
  CCEndDate          TEXT    NOT NULL DEFAULT '',
  TotAdjustTaxableInc REAL   NOT NULL DEFAULT 0
);

-- Loan calculator: the loan, and the rows of its schedule when one is
-- printed (emptied and refilled by that print).
CREATE TABLE Loans (
  Heading   TEXT NOT NULL DEFAULT '',
  Num1      REAL NOT NULL DEFAULT 0,
  Num2      REAL NOT NULL DEFAULT 0,
  Num3      REAL NOT NULL DEFAULT 0,
  Num4      REAL NOT NULL DEFAULT 0,
  FinText1  TEXT NOT NULL DEFAULT '',
  FinText1A TEXT NOT NULL DEFAULT '',
  FinNum1   REAL NOT NULL DEFAULT 0,
  FinText2  TEXT NOT NULL DEFAULT '',
  FinNum2   REAL NOT NULL DEFAULT 0,
  YearMon   TEXT NOT NULL DEFAULT ''
);
INSERT INTO Loans DEFAULT VALUES;

CREATE TABLE Amort (
  Year     INTEGER NOT NULL DEFAULT 0,
  Capital  REAL    NOT NULL DEFAULT 0,
  Interest REAL    NOT NULL DEFAULT 0,
  Required REAL    NOT NULL DEFAULT 0
);

-- Loan buster.
CREATE TABLE BondBust (
  PAmt        REAL    NOT NULL DEFAULT 0,
  Period      INTEGER NOT NULL DEFAULT 0,
  IntRate     REAL    NOT NULL DEFAULT 0,
  MonRep      REAL    NOT NULL DEFAULT 0,
  TotIntPaid  REAL    NOT NULL DEFAULT 0,
  TotRep      REAL    NOT NULL DEFAULT 0,
  XtraPay     REAL    NOT NULL DEFAULT 0,
  Xper        INTEGER NOT NULL DEFAULT 0,
  XMonRep     REAL    NOT NULL DEFAULT 0,
  XTotIntPaid REAL    NOT NULL DEFAULT 0,
  XTotRep     REAL    NOT NULL DEFAULT 0,
  XTotSavings REAL    NOT NULL DEFAULT 0
);
INSERT INTO BondBust DEFAULT VALUES;

-- Loan comparison: one amount and rate over terms of 5 to 30 years.
CREATE TABLE BondComp (
  PAmt     REAL NOT NULL DEFAULT 0,
  IntRate  REAL NOT NULL DEFAULT 0,
  MonRep1  REAL NOT NULL DEFAULT 0,
  IntPaid1 REAL NOT NULL DEFAULT 0,
  Total1   REAL NOT NULL DEFAULT 0,
  MonRep2  REAL NOT NULL DEFAULT 0,
  IntPaid2 REAL NOT NULL DEFAULT 0,
  Total2   REAL NOT NULL DEFAULT 0,
  MonRep3  REAL NOT NULL DEFAULT 0,
  IntPaid3 REAL NOT NULL DEFAULT 0,
  Total3   REAL NOT NULL DEFAULT 0,
  MonRep4  REAL NOT NULL DEFAULT 0,
  IntPaid4 REAL NOT NULL DEFAULT 0,
  Total4   REAL NOT NULL DEFAULT 0,
  MonRep5  REAL NOT NULL DEFAULT 0,
  IntPaid5 REAL NOT NULL DEFAULT 0,
  Total5   REAL NOT NULL DEFAULT 0,
  MonRep6  REAL NOT NULL DEFAULT 0,
  IntPaid6 REAL NOT NULL DEFAULT 0,
  Total6   REAL NOT NULL DEFAULT 0
);
INSERT INTO BondComp DEFAULT VALUES;

-- Inflation projection.
CREATE TABLE Inflation (
  PresCost  REAL NOT NULL DEFAULT 0,
  Period    REAL NOT NULL DEFAULT 0,
  InflaRate REAL NOT NULL DEFAULT 0,
  Ans1      REAL NOT NULL DEFAULT 0,
  ANS2      REAL NOT NULL DEFAULT 0
);
INSERT INTO Inflation DEFAULT VALUES;

-- Daily balance interest; the two dates are day serials.
CREATE TABLE DailyBal (
  CapAmount REAL    NOT NULL DEFAULT 0,
  StartDate INTEGER NOT NULL DEFAULT 0,
  EndDate   INTEGER NOT NULL DEFAULT 0,
  IntRate   REAL    NOT NULL DEFAULT 0,
  ANS1      REAL    NOT NULL DEFAULT 0,
  ANS2      INTEGER NOT NULL DEFAULT 0
);
INSERT INTO DailyBal DEFAULT VALUES;

-- Payroll run: the month's summary after every employee's monthly report
-- (each printed through IRP5Mon), its captions in the print language and
-- the run's totals; one row an employee in PayRunRows (emptied and refilled
-- by each print of a run).
CREATE TABLE PayRun (
  Title            TEXT    NOT NULL DEFAULT '',
  Month            TEXT    NOT NULL DEFAULT '',
  NumberCap        TEXT    NOT NULL DEFAULT '',
  NameCap          TEXT    NOT NULL DEFAULT '',
  LiabilityCap     TEXT    NOT NULL DEFAULT '',
  CreditCap        TEXT    NOT NULL DEFAULT '',
  TaxCap           TEXT    NOT NULL DEFAULT '',
  EmployeeUIFCap   TEXT    NOT NULL DEFAULT '',
  EmployerUIFCap   TEXT    NOT NULL DEFAULT '',
  SDLCap           TEXT    NOT NULL DEFAULT '',
  ToPayCap         TEXT    NOT NULL DEFAULT '',
  TotalCap         TEXT    NOT NULL DEFAULT '',
  EmployeesCap     TEXT    NOT NULL DEFAULT '',
  Employees        INTEGER NOT NULL DEFAULT 0,
  TotalLiability   REAL    NOT NULL DEFAULT 0,
  TotalCredit      REAL    NOT NULL DEFAULT 0,
  TotalTax         REAL    NOT NULL DEFAULT 0,
  TotalEmployeeUIF REAL    NOT NULL DEFAULT 0,
  TotalEmployerUIF REAL    NOT NULL DEFAULT 0,
  TotalSDL         REAL    NOT NULL DEFAULT 0,
  TotalToPay       REAL    NOT NULL DEFAULT 0,
  EOE              TEXT    NOT NULL DEFAULT ''
);
INSERT INTO PayRun DEFAULT VALUES;

CREATE TABLE PayRunRows (
  Number      TEXT NOT NULL DEFAULT '',
  Name        TEXT NOT NULL DEFAULT '',
  Liability   REAL NOT NULL DEFAULT 0,
  Credit      REAL NOT NULL DEFAULT 0,
  Tax         REAL NOT NULL DEFAULT 0,
  EmployeeUIF REAL NOT NULL DEFAULT 0,
  EmployerUIF REAL NOT NULL DEFAULT 0,
  SDL         REAL NOT NULL DEFAULT 0,
  ToPay       REAL NOT NULL DEFAULT 0
);

COMMIT;
