#pragma once
// The calculator settings: the one record of table Setup in Settings.mdb,
// under the names of its fields. The tax windows, the package windows, the
// payroll run and gu2013 all calculate from this record; the payroll
// calculations read five of its fields (EmployeeUIF, EmployerUIF, SkillLevy,
// UIFLimit, TAIncRate8020), the package calculations all eleven.
// Percentages are whole percents (1 means 1 %).

namespace gu {

struct SetupRecord {
    double PensionCont = 0;        // employee's pension contribution, % of salary
    double EmployerPenCont = 0;    // employer's pension contribution, % of salary
    double EmployeeUIF = 0;        // employee's UIF contribution, %
    double EmployerUIF = 0;        // employer's UIF contribution, %
    double SkillLevy = 0;          // skills development levy, %
    double ProvCont = 0;           // employee's provident contribution, % of salary
    double EmployerProvCont = 0;   // employer's provident contribution, % of salary
    double UIFLimit = 0;           // monthly remuneration ceiling for UIF, rand
    double TAIncRate8020 = 0;      // taxable part of the travel allowance, 0.8 or 0.2
    double CompCarFBRate8020 = 0;  // taxed part of the company car fringe benefit, 0.8 or 0.2
    bool CompCarMPYesNo = false;   // the company car has a maintenance plan
};

// The settings as the payroll calculations take them: the same record, of
// which they read the five payroll fields.
using PayrollSettings = SetupRecord;

}  // namespace gu
