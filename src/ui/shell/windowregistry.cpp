/*
 * Supplies the shell's fixed data: the table of calculator windows, a lookup into it by window
 * name, the order Initialise All closes windows in, and the default About and help hooks. Each
 * factory is Create<frmX>(), which allocates the window with the given AppContext and no parent.
 * FindWindowEntry does a linear scan and returns the first entry whose windowName matches, or null
 * when none does.
 */
#include "ui/shell/windowregistry.h"

#include "ui/about/frmabout.h"
#include "ui/about/frmbrowser.h"
#include "ui/finance/frmdaybal.h"
#include "ui/finance/frminflation.h"
#include "ui/finance/frmloanbuster.h"
#include "ui/finance/frmloancomp.h"
#include "ui/finance/frmloans.h"
#include "ui/package/packagewindow.h"
#include "ui/payroll/frmannual.h"
#include "ui/payroll/frmdaily.h"
#include "ui/payroll/frmmonthly.h"
#include "ui/payroll/frmpayrollrun.h"
#include "ui/payroll/frmweekly.h"
#include "ui/context/appcontext.h"
#include "ui/vehicle/frm2012compcar.h"
#include "ui/vehicle/frmcarall1.h"

namespace gu {

std::vector<WindowEntry> CalculatorWindows() {
    using C = CascadeRule;
    // Window names must differ: a lookup finds only the first entry with a given name. Only
    // frm2012CompCar uses CompanyCarWidth; the tax calculators and business calculators open with
    // None.
    return {
        {"mnuGTax", "mnuGTaxMon", "&Monthly", "frmGrossupMon", C::Cascade, Create<frmGrossupMon>()},
        {"mnuGTax", "mnuGTaxAnn", "&Annual", "frmGrossupAnn", C::Cascade, Create<frmGrossupAnn>()},
        {"mnuNTax", "mnuNTaxMon", "&Monthly", "frmNTaxMon", C::Cascade, Create<frmNTaxMon>()},
        {"mnuNTax", "mnuNTaxAnn", "&Annual", "frmNTaxAnn", C::Cascade, Create<frmNTaxAnn>()},
        {"mnuTaxCalc", "mnuAnnual", "&Annual", "frmAnnual", C::None, Create<frmAnnual>()},
        {"mnuTaxCalc", "mnuMonthly", "&Monthly", "frmMonthly", C::None, Create<frmMonthly>()},
        {"mnuTaxCalc", "mnuWeekly", "&Weekly", "frmWeekly", C::None, Create<frmWeekly>()},
        {"mnuTaxCalc", "mnuDaily", "&Daily", "frmDaily", C::None, Create<frmDaily>()},
        {"mnuTaxCalc", "mnuPayrollRun", "&Payroll run", "frmPayrollRun", C::None, Create<frmPayrollRun>()},
        {"mnuCarCalcs", "mnuCompCar", "&Company car", "frm2012CompCar", C::CompanyCarWidth, Create<frm2012CompCar>()},
        {"mnuCarCalcs", "mnuCarAll1", "Car Allowance", "frmCarAll1", C::Cascade, Create<frmCarAll1>()},
        {"mnuBusinessCalcs", "mnuInflationProject", "Inflation Projections", "frmInflation", C::None,
         Create<frmInflation>()},
        {"mnuBusinessCalcs", "mnuLoans", "Loans", "frmLoans", C::None, Create<frmLoans>()},
        {"mnuBusinessCalcs", "mnuLoansBuster", "Loan buster", "frmLoanBuster", C::None, Create<frmLoanBuster>()},
        {"mnuBusinessCalcs", "mnuLoansComparison", "Loan comparison", "frmLoanComp", C::None, Create<frmLoanComp>()},
        {"mnuBusinessCalcs", "mnuDailyBalance", "Daily balance", "frmDayBal", C::None, Create<frmDayBal>()},
    };
}

// The pointer points into `entries`, so it is valid only while that vector lives unchanged.
const WindowEntry* FindWindowEntry(const std::vector<WindowEntry>& entries, const QString& windowName) {
    for (const WindowEntry& entry : entries)
        if (entry.windowName == windowName) return &entry;
    return nullptr;
}

QStringList InitialiseAllOrder() {
    // Not menu order: the tax calculators come first and the grossup windows last, and frmBrowser
    // appears here though it has no entry in CalculatorWindows.
    return {"frmAnnual",  "frmMonthly",    "frmWeekly",   "frmDaily",  "frmPayrollRun", "frm2012CompCar", "frmCarAll1",
            "frmBrowser", "frmInflation",  "frmLoans",    "frmLoanBuster", "frmLoanComp", "frmDayBal",
            "frmGrossupMon", "frmGrossupAnn", "frmNTaxMon", "frmNTaxAnn"};
}

ShellHooks DefaultShellHooks() {
    ShellHooks hooks;
    // The About check is the ViewAboutCheck function; the About box and help viewer are factories
    // called when each is opened.
    hooks.viewAboutCheck = &ViewAboutCheck;
    hooks.about = Create<frmAbout>();
    hooks.helpViewer = Create<frmBrowser>();
    return hooks;
}

}  // namespace gu
