// Every delivered report, filled from a record as its window writes it:
// each money figure to the cent, and one rule for a name left empty.

#include "printroutines.h"
#include "storetest.h"

#include "core/finance/financerecords.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loanrecords.h"
#include "core/package/packagereport.h"
#include "core/package/packageresults.h"
#include "core/payroll/payrollrecords.h"
#include "core/payroll/payrollrun.h"
#include "core/vehicle/vehiclereports.h"
#include "store/payrollrunparts.h"
#include "store/reportengine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTextDocument>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

constexpr DaySerial kYearStart = 40969;  // 01/03/2012
constexpr DaySerial kYearEnd = 41333;    // 28/02/2013

// One print: what goes into the store, and the template it runs.
struct Sample {
    std::string templateName;
    std::vector<TableWrite> writes;
};

// Wraps one record in a single EditOne write to the named table, which is the shape of every
// sample except the company car register, the payroll run summary and the loan samples with a
// schedule.
Sample SampleOf(std::string_view table, Record record, std::string_view templateName) {
    return {std::string(templateName), {{std::string(table), TableWrite::Kind::EditOne, {std::move(record)}}}};
}

// Shared by every payroll sample and the payroll run. TAIncRate8020 of 0.8 is the rate that turns
// the monthly sample's travel allowance of 1 001 into 800.80.
SetupRecord SampleSettings() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// The four payroll reports, with medical aid (a deduction of whole rand)
// and a monthly travel allowance (its taxable part of whole rand).
std::vector<Sample> PayrollSamples(const std::string& name) {
    // The annual case is printed as sample [0]. The later tests depend on the order built at the
    // return: annual, monthly, weekly, daily.
    AnnualCase annual;
    annual.Age = 70;
    annual.Salary = 300000.5;
    annual.EmployerMedical = 30000;
    annual.EmployeeMedical = 12000;
    annual.MonthBeneficiaries[7] = 2;
    // AnnualCalc runs only after every field is set, and its result is passed with the case to
    // AnnualRecord. The record therefore carries both the inputs and the shown figures.
    const AnnualDisplay annualShown = AnnualCalc(annual, SampleSettings());

    MonthlyCase monthly;
    monthly.Age = 40;
    monthly.Salary = 12345.5;
    // Taxed at 0.8 from SampleSettings, this gives the "(R 801.00)" that
    // WholeRandFiguresPrintToTheCent looks for.
    monthly.TravelAllowance = 1001;
    monthly.EmployerMedical = 1500;
    monthly.Beneficiaries = 3;
    const PeriodDisplay monthlyShown = MonthlyCalc(monthly, SampleSettings());

    WeeklyCase weekly;
    weekly.Age = 40;
    weekly.Salary = 3000;
    weekly.NormalDays = 5;
    weekly.ThisDays = 3;
    const PeriodDisplay weeklyShown = WeeklyCalc(weekly, SampleSettings());

    DailyCase daily;
    daily.Age = 66;
    daily.Salary = 1000;
    daily.EmployeeMedical = 20.5;
    const PeriodDisplay dailyShown = DailyCalc(daily, SampleSettings());

    const Language en = Language::English;
    // The order here fixes the indices [0] annual and [1] monthly used by the later tests. Every
    // sample is printed in English, so the tests can match fixed English labels.
    return {SampleOf(kAnnualReport.table, AnnualRecord(annual, annualShown, name, en), kAnnualReport.templateName),
            SampleOf(kMonthlyReport.table, MonthlyRecord(monthly, monthlyShown, name, en),
                      kMonthlyReport.templateName),
            SampleOf(kWeeklyReport.table, WeeklyRecord(weekly, weeklyShown, name, en), kWeeklyReport.templateName),
            SampleOf(kDailyReport.table, DailyRecord(daily, dailyShown, name, en), kDailyReport.templateName)};
}

// The payroll run's summary of two employees, one with medical aid.
Sample PayrollRunSample() {
    std::vector<Employee> staff(2);
    // The trailing {} clears Pay, which the lines after fill field by field. Only the first
    // employee gets medical aid and beneficiaries.
    staff[0] = {"1", "Jan Alleman", 25000, {}};  // born 1968
    staff[0].Pay.Salary = 12345.5;
    staff[0].Pay.EmployerMedical = 1500;
    staff[0].Pay.Beneficiaries = 3;
    staff[1] = {"2", "Sarie Marais", 30000, {}};
    staff[1].Pay.Salary = 30000;
    const PayrollRun run = RunPayroll({2012, 3}, staff, SampleSettings());
    // Only the last part PayrollRunParts returns is sampled. Its writes are kept as they are, so
    // this sample may fill more than one table.
    const ReportPart summary = PayrollRunParts(run, Language::English).back();
    return {summary.templateName, summary.writes};
}

// Both package reports, with a company car whose cost is once-off.
std::vector<Sample> PackageSamples(const std::string& name) {
    std::vector<Sample> samples;
    // NetToGross comes first, so PackageSamples(...)[0] is the grossup report and [1] the netplan
    // report. Each pass builds a fresh PackageCase, so no field carries over between the two.
    for (PackageDirection direction : {PackageDirection::NetToGross, PackageDirection::GrossToNet}) {
        PackageCase c;
        c.direction = direction;
        c.period = PackagePeriod::Monthly;
        c.settings.PensionCont = 7.5;
        c.settings.EmployeeUIF = 1;
        c.settings.EmployerUIF = 1;
        c.settings.UIFLimit = 10000;
        c.settings.SkillLevy = 1;
        c.settings.TAIncRate8020 = 0.8;
        c.settings.CompCarFBRate8020 = 0.8;
        c.age = 40;
        c.amount = 20000;
        c.carValue = 250000;
        c.TPName = name;
        // ShowPackageResults must run before SalPackageRecord, which takes its results. The
        // template comes from PackageReport(c), so it follows the direction.
        const PackageResults shown = ShowPackageResults(c);
        samples.push_back(SampleOf("SalPackage", SalPackageRecord(c, shown), PackageReport(c).file));
    }
    return samples;
}

// The odometer readings give 52 000 − 32 000 = 20 000 km travelled, of which BusinessKmKept counts
// 15 000.
CarAllowanceCase AllowanceSample(int recordsKept) {
    CarAllowanceCase c;
    c.RecordsKept = recordsKept;
    c.CarName = "VW Polo CA 123";
    c.VehicleValue = 100000;
    c.AllowanceReceived = 60000;
    c.CloseKm = 52000;
    c.OpenKm = 32000;
    c.BusinessKmKept = 15000;
    c.FuelOil = 12345;
    c.WearAndTear = 5678;
    return c;
}

// The three vehicle reports.
std::vector<Sample> VehicleSamples(const std::string& name) {
    std::vector<Sample> samples;
    // With RecordsKept at 0 and then 1, CarAllowanceReport(c) chooses the report. This yields the
    // first two of the three vehicle samples, so the company car is always index [2].
    for (int recordsKept : {0, 1}) {
        CarAllowanceCase c = AllowanceSample(recordsKept);
        // CarAllCalc fills the case in place before the report is chosen and the record written,
        // so this call must come first.
        CarAllCalc(c, kYearStart, kYearEnd);
        const VehicleReport& report = CarAllowanceReport(c);
        samples.push_back(
            SampleOf(report.table, TravelDeductionRecord(c, name, kYearStart, kYearEnd), report.templateName));
    }
    CompCarRegister r;
    // A single car with CurrentCar 1 is what the nameless test's "Vehicle 1 of 1" expects.
    r.vehicles = {{.CCRegNumber = "CA 111", .CCPrice = 300000, .TotalDistance = 40000, .BusDistance = 10000}};
    r.CurrentCar = 1;
    const CompCarPrintout printout = CompCarPrint(r, name);
    // The register may print several records, so they replace the whole table rather than editing
    // one row.
    samples.push_back(
        {std::string(kCompCarReport.templateName),
         {{std::string(kCompCarReport.table), TableWrite::Kind::ReplaceAll, printout.records}}});
    return samples;
}

// The business calculators' reports: the loan calculator's eight, the loan
// buster's, the comparison, inflation and daily balance.
std::vector<Sample> FinanceSamples() {
    std::vector<Sample> samples;
    // Four modes times two schedule choices (none, or annual) give the calculator's eight samples.
    for (LoanMode mode : {LoanMode::MonthlyRepayment, LoanMode::PrincipalAmount, LoanMode::RepaymentPeriod,
                          LoanMode::InterestRate})
        for (std::optional<AmortKind> schedule : {std::optional<AmortKind>(), std::optional(AmortKind::Annual)}) {
            LoanSection loan;
            LoanShared shared;
            loan.LoanPrincipal = 100000;
            loan.LoanPeriod = 30;
            loan.LoanRate = 10;
            // The mode is set only after LoanCalc, so all eight samples start from the same
            // calculated loan, and the mode reaches only LoanPrint.
            LoanCalc(loan, shared);
            loan.LoanCalcMode = mode;
            loan.LoanTotalsState = TotalsState::Down;
            const LoanPrintout out = LoanPrint(loan, shared, schedule);
            Sample sample = SampleOf(kLoansTable, out.loans, out.report.templateName);
            // When LoanPrint returns a schedule, it is written as a second table, replacing all
            // its rows, before the template is built.
            if (out.amort)
                sample.writes.push_back({std::string(kAmortTable), TableWrite::Kind::ReplaceAll, *out.amort});
            samples.push_back(sample);
        }

    BustSection bust;
    BustWindow window;
    LoanShared shared;
    bust.BustPrincipal = 100000;
    bust.BustRate = 10;
    bust.BustExtraPayment = 100;
    window.BustPeriod = 240;
    BBCalc(bust, window, shared);
    samples.push_back(SampleOf(kBondBustTable, BondBustRecord(bust, window), kLoanBusterTemplate));

    LoanCompSection comp{500000, 11.5f};
    LoanComparison comparison;
    CompareTerms(comp, comparison);
    samples.push_back(SampleOf(kLoanComparisonReport.table, BondCompRecord(comp, comparison),
                                kLoanComparisonReport.templateName));

    InflationSection inflation;
    inflation.InflPresentCost = 1000;
    inflation.InflPeriod = 10;
    inflation.InflRate = 6.125;
    InflationCalc(inflation);
    samples.push_back(SampleOf(kInflationReport.table, InflationRecord(inflation), kInflationReport.templateName));

    DayBalSection day;
    day.DayBalCapital = 10000;
    day.DayBalRate = 12.3f;
    // The start equals kYearStart, and the end lies 40 999 − 40 969 = 30 days later.
    day.DayBalStart = 40969;
    day.DayBalEnd = 40999;
    samples.push_back(
        SampleOf(kDailyBalanceReport.table, DailyBalRecord(day, DayBalCalc(day)), kDailyBalanceReport.templateName));
    return samples;
}

class ReportFigures : public ::testing::Test {
protected:
    // The report as a reader sees it, one space between words.
    QString Text(const Sample& sample) {
        // The writes reach the store first; the document is then built from the same template, so
        // it shows what was just written. On failure both checks record it, and an empty string is
        // returned, so the caller's contains-checks fail rather than crash.
        const ReportOutcome written = PrintWrites(engine, sample.writes, sample.templateName, "T", 2);
        EXPECT_TRUE(written.ok()) << written.error;
        ReportOutcome outcome;
        const std::unique_ptr<QTextDocument> document = engine.buildDocument(sample.templateName, outcome);
        EXPECT_TRUE(document) << outcome.error;
        // simplified() folds line breaks and runs of spaces into single spaces. This lets the
        // tests match text that spans several report lines, such as "Travel allowance (R 801.00) R
        // 1 001.00".
        return document ? document->toPlainText().simplified() : QString();
    }

    TempStores stores;
    // The engine is declared after stores, so it is built from the temporary folder and report
    // database that already exist. Each test gets its own pair.
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
};

// A figure of rand, "R 1 234.56", and its decimals (if any).
const QRegularExpression& RandFigure() {
    // Group 1 is the rand amount with space-separated thousands, and group 2 is the dot and its
    // decimals. For "R 1 234.56", group 2 is ".56", of size 3. The lookbehind skips an R that
    // follows a letter, digit or slash, and (?!\d) stops a match inside a longer number.
    static const QRegularExpression figure(QStringLiteral("(?<![\\w/])R (-?\\d+(?: \\d{3})*)(\\.\\d+)?(?!\\d)"));
    return figure;
}

TEST_F(ReportFigures, EveryMoneyFigureHasTwoDecimals) {
    std::vector<Sample> samples = PayrollSamples("Jan Alleman");
    samples.push_back(PayrollRunSample());
    for (std::vector<Sample> more : {PackageSamples("Jan Alleman"), VehicleSamples("Jan Alleman"), FinanceSamples()})
        samples.insert(samples.end(), more.begin(), more.end());

    std::set<QString> covered;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.templateName);
        const QString text = Text(sample);
        int figures = 0;
        for (auto it = RandFigure().globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            ++figures;
            // A size of 3 means a dot and exactly two digits. "R 801" has an empty group 2 of size
            // 0 and fails, and so does "R 1.5" of size 2.
            EXPECT_EQ(m.captured(2).size(), 3) << Std(m.captured(0)) << " in\n" << Std(text);
        }
        // The test counts only figures; a report that printed no rand figure at all would
        // otherwise pass unchecked.
        EXPECT_GT(figures, 0) << Std(text);
        // The backslash is dropped and the name lowercased so that it compares with the folder's
        // .rpt names, which are lowercased the same way below.
        covered.insert(QString::fromStdString(sample.templateName).remove('\\').toLower());
    }
    // A sample of every delivered report.
    for (const QString& file : QDir(stores.folder()).entryList({"*.rpt"}, QDir::Files))
        EXPECT_TRUE(covered.count(file.toLower())) << "no sample of " << Std(file);
}

// The figures the windows show in whole rand (the medical deduction, the
// taxable part of the travel allowance) print that whole rand to the cent,
// and the company car's once-off cost to the cent as its field shows it,
// like every figure around them.
TEST_F(ReportFigures, WholeRandFiguresPrintToTheCent) {
    const std::vector<Sample> payroll = PayrollSamples("Jan Alleman");
    const QString annual = Text(payroll[0]);
    // A nonzero leading digit and ".00" demand a whole rand deduction printed to the cent. The
    // trailing space makes sure the figure ends there.
    EXPECT_TRUE(annual.contains(QRegularExpression("Med Aid contribution deduction R [1-9][\\d ]*\\.00 ")))
        << Std(annual);
    // 80 % of 1 001 is 800.80, shown as 801.
    const QString monthly = Text(payroll[1]);
    EXPECT_TRUE(monthly.contains("Travel allowance (R 801.00) R 1 001.00")) << Std(monthly);
    EXPECT_TRUE(monthly.contains("Med Aid contribution deduction R 0.00 ")) << Std(monthly);
    // front() is the NetToGross sample, whose case sets carValue to 250 000.
    const QString package = Text(PackageSamples("Jan Alleman").front());
    EXPECT_TRUE(package.contains("(plus a 'once-off' cost of R 250 000.00 for the company car")) << Std(package);
}

// A name left empty leaves its whole line out, in every report that has
// one: no "For :" over a tax report, no "Taxpayer's name : -" in a package
// report, no empty "Employee" line in a vehicle report.
TEST_F(ReportFigures, AnEmptyNameLeavesItsLineOut) {
    using Print = std::function<Sample(const std::string& name)>;
    // Each lambda rebuilds all its module's samples for the given name and keeps one by the
    // indices fixed above.
    const Print monthly = [](const std::string& n) { return PayrollSamples(n)[1]; };
    const Print annual = [](const std::string& n) { return PayrollSamples(n)[0]; };
    const Print grossup = [](const std::string& n) { return PackageSamples(n)[0]; };
    const Print netplan = [](const std::string& n) { return PackageSamples(n)[1]; };
    const Print allowance = [](const std::string& n) { return VehicleSamples(n)[0]; };
    const Print cars = [](const std::string& n) { return VehicleSamples(n)[2]; };
    const struct {
        const char* report;
        Print sample;
        QString named;     // the name line, with the lines around it
        QString nameless;  // the same without a name
        QString label;     // what of the name line never shows without a name
    } cases[] = {
        {"monthly tax", monthly, "Monthly Check 2012/13 For : Thandi Nkosi Age : 40", "Monthly Check 2012/13 Age : 40",
         "For :"},
        {"annual tax", annual, "Annual Check 2012/13 For : Thandi Nkosi Age : 70", "Annual Check 2012/13 Age : 70",
         "For :"},
        {"grossup package", grossup, "2013 Taxpayer's name : Thandi Nkosi Taxpayer's age : 40",
         "2013 Taxpayer's age : 40", "Taxpayer's name"},
        {"netplan package", netplan, "2013 Taxpayer's name : Thandi Nkosi Taxpayer's age : 40",
         "2013 Taxpayer's age : 40", "Taxpayer's name"},
        {"car allowance", allowance, "scale Employee Thandi Nkosi Vehicle 1 VW Polo CA 123",
         "scale Vehicle 1 VW Polo CA 123", "Employee"},
        {"company car", cars, "Full use of Company Car 2012/13 Thandi Nkosi Vehicle 1 of 1",
         "Full use of Company Car 2012/13 Vehicle 1 of 1", "Thandi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // Every print writes its record again before building, so each check reads the report for
        // the name just passed.
        const QString named = Text(c.sample("Thandi Nkosi"));
        EXPECT_TRUE(named.contains(c.named)) << Std(named);
        // A name of blanks must be treated like an empty one.
        for (const char* none : {"", "  "}) {
            const QString nameless = Text(c.sample(none));
            EXPECT_TRUE(nameless.contains(c.nameless)) << Std(nameless);
            EXPECT_FALSE(nameless.contains(c.label)) << Std(nameless);
            // No dash may stand in for a missing name anywhere in the report.
            EXPECT_FALSE(nameless.contains(" - ")) << Std(nameless);
        }
    }
}

}  // namespace
}  // namespace gu
