// The company car register window: cars added, moved between, deleted,
// worked out and printed as a user would; the register outlives it.

#include "testclasses.h"
#include "payrollwindowtest.h"
#include "vehiclecases.h"
#include "windowfit.h"

#include "store/table.h"
#include "ui/controls/twips.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"
#include "ui/vehicle/frm2012compcar.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QTextEdit>

using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// Drives the company car register window through its widgets as a user would, and checks captions,
// enabled commands, worked-out figures, printed report records and the register kept in the shared
// state. Each test builds a fresh UiFixture and constructs frm2012CompCar on its context. It then
// acts through press, typeInto and mouse clicks. Results are read back from widget text, from
// fx.state.CompCars, from records in the report database or from the text of a printed PDF. The
// last three tests open the window through MDIForm1 to check the New menu command and main-window
// sizing. kTitle is the preview title expected after View/Export report.
constexpr auto kTitle = "Full use of Company Car - To export printout click on the suitcase button or goto Help";

// Expected window title for car number car of cars; the double space after the colon is part of
// the title, and an empty register gives "0 of 0".
QString Caption(int car, int cars) {
    return QStringLiteral("Full use of Company Car :  Vehicle number %1 of %2").arg(car).arg(cars);
}

// Which commands and fields are usable, in one string a failing comparison
// shows whole.
QString Usable(const QWidget* window) {
    // Builds one space-separated list in a fixed order, so a single QCOMPARE shows every enabled
    // control at once instead of failing on the first one.
    QStringList on;
    // Each of these eleven controls is listed only if it exists and is enabled; a name the window
    // lacks is skipped, so it drops out of the string instead of crashing the helper.
    for (const char* name : {"txtCCRegNumber", "txtCCMake", "numCCPrice", "numFB3802ThisCar", "cmdOk", "cmdBack",
                             "cmdAdd", "cmdDelete", "cmdForward", "cmdCalculate", "cmdPrint"})
        if (const QWidget* w = gu::test::need<QWidget>(window, name); w && w->isEnabled()) on << name;
    // The split box is tested for visibility, not enablement, because the window shows it only
    // from the second car on; isVisibleTo ignores whether the window itself is on screen.
    if (const QWidget* box = gu::test::need<QWidget>(window, "chkAutoCalc3802"); box && box->isVisibleTo(window))
        on << "chkAutoCalc3802";
    return on.join(' ');
}

// A car added through the window with a registration number and a price.
void AddCar(QWidget* window, const QString& reg, const QString& price) {
    // Add must come first so the typed registration and price land on the new car; typing the
    // registration also unlocks the price field.
    press(window, "cmdAdd");
    typeInto(window, "txtCCRegNumber", reg);
    typeInto(window, "numCCPrice", price);
}

// The lines the Working panel lists.
QStringList CompCarWorkingLines(const QWidget* window) {
    // need returns null when no txtWorking exists, and that case gives an empty list; blank lines
    // are dropped, so indices count only lines with text.
    const auto* text = gu::test::need<QTextEdit>(window, "txtWorking");
    return text ? text->toPlainText().split('\n', Qt::SkipEmptyParts) : QStringList();
}

// The figure whose steps the panel shows, with "Only the figure in focus".
QString FigureShown(const QWidget* window) {
    // The first line of the Working panel names the figure being explained, such as "Car 2
    // TrueInclusion:"; an empty panel gives an empty string.
    const QStringList lines = CompCarWorkingLines(window);
    return lines.isEmpty() ? QString() : lines.first();
}

}  // namespace

class tst_frm2012CompCar : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void emptyStartShowsCarNoneOfNone();
    void fitsAMaximisedMainWindow();
    void addThenRegistrationOpensTheCar();
    void workedExamples_data();
    void workedExamples();
    void sharedCasesPrintTheCommandLinesFigures();
    void splitBoxComesWithTheSecondCar();
    void splitOverDaysOfUse();
    void backAndForwardWrapRound();
    void deletingCarTwoOfThree();
    void fuelTableBox();
    void printsEveryCarAndNothingOfAnEarlierPrint();
    void printWithAnEmptyCarClearsTheFigures();
    void rejectedEndDateRefusesTheClose();
    void workingFollowsTheCarInView();
    void rejectedEndDateIsNotExplained();
    void printedWorkingIsThatOfThePrintedFigures();
    void reopeningShowsTheSameCars();
    void initialiseAllEmptiesTheRegister();
    void initialiseAllOverARejectedEndDate();
    void menuWidensANormalMainWindow();
};

// One row per control, keyed by its object name. The expected caption keeps the accelerator
// ampersands, the doubled && that shows a literal ampersand, embedded tabs and trailing spaces
// exactly as the window sets them.
void tst_frm2012CompCar::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<const char*, const char*> rows[] = {
        {"lblCCRegNumber", "Vehicle registration number"},
        {"lblCCMake", "Car Make"},
        {"lblCCModel", "Car Model"},
        {"lblYearOfManfact", "Year of manufacture"},
        {"chkBussMilage", "Did you keep a log book detailing business mileage?"},
        {"lblCCPrice", "Price of vehicle (incl VAT)"},
        {"chkMaintIncluded", "Maint. plan included?   "},
        {"lblCCStartDate", "Start date "},
        {"lblCCEndDate", "End date"},
        {"lblCCMonths", "No of days "},
        {"lblEndMileage", "End mileage"},
        {"lblStartMileage", "Start mileage"},
        {"lblTotalDistance", "Total distance"},
        {"lblBusDistance", "Business distance"},
        {"lblKmsBusDistance", "kms"},
        {"lblPrivateDistance", "Private distance"},
        {"lblTrueInclusion", "True inclusion amount"},
        {"lblTrueInclusionNote", "(adjusted for private mileage)"},
        {"lblActual3802", "Total code 3802 f/benefits on IRP5's"},
        {"lblFB3802ThisCar", "Code 3802 f/benefit for this car\t"},
        {"chkAutoCalc3802", "Auto-calculate f/benefit splits"},
        {"lblTrueInclusion_1", "True inclusion amount"},
        {"lblFuelExp", "Less fuel && expenses"},
        {"lblAdjustTaxableInc", "Adjustment to taxable income"},
        {"lblTotAdjustTaxableInc", "Total Adjustment to taxable income"},
        {"fraFuelExpenses", "Fuel expenses paid by employee"},
        {"lblActualExpEmployee", "Actual fuel expenses paid by the employee"},
        {"chkSARSTable", "Or use SARS's cents/km fuel table? "},
        {"lblFuelComponent", "Fuel component"},
        {"lblFuelReimbEmployer", "Fuel expenses reimbursement\t by employer"},
        {"lblFuelClaim", "Fuel claim (adjusted for mileage)"},
        {"fraAddExpenses", "Additional expenses paid by taxpayer"},
        {"lblEmpPaidInsurance", "Employee paid ALL insurance costs"},
        {"lblEmpPaidLicence", "Employee paid ALL licensing fees"},
        {"lblEmpPaidMaintenance", "Employee paid ALL maintenance costs"},
        {"lblTotAddExpense", "Total additional expenses (adjusted for mileage)"},
        {"cmdOk", "&Ok"},
        {"cmdBack", "&Back"},
        {"cmdAdd", "&Add"},
        {"cmdDelete", "&Delete"},
        {"cmdForward", "&Forward"},
        {"cmdCalculate", "&Calculate"},
        {"cmdPrint", "&Print"},
        {"cmdPD", "P&rint directly to printer"},
        {"cmdVR", "&View/Export report"},
        {"cmdCancel", "&Cancel"},
        {"lblName", "Taxpayer's name :(max50Chrs."},
    };
    // The object name doubles as the row tag, so a failing row is reported by the control's name.
    for (const auto& [name, caption] : rows) QTest::newRow(name) << name << caption;
}

void tst_frm2012CompCar::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    // The window is only constructed, not shown: captions must be set by the constructor alone.
    QCOMPARE(textOf(&window, name), caption);
}

void tst_frm2012CompCar::emptyStartShowsCarNoneOfNone() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.objectName(), QString("frm2012CompCar"));
    QCOMPARE(window.windowTitle(), Caption(0, 0));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // A fresh window defaults both dates to the tax year 01/03/2012 to 28/02/2013.
    QCOMPARE(textOf(&window, "dtCCStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&window, "dtCCEndDate"), QString("28/02/2013"));
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString());
    QCOMPARE(gu::test::need<QLineEdit>(&window, "txtCCRegNumber")->maxLength(), 10);
    QCOMPARE(gu::test::need<QLineEdit>(&window, "txtCCMake")->maxLength(), 25);
    QCOMPARE(gu::test::need<QLineEdit>(&window, "Text2")->maxLength(), 50);
    // Frame1 is hidden on an empty start; it is shown by Print and hidden again after View/Export
    // report.
    QVERIFY(gu::test::need<QWidget>(&window, "Frame1")->isHidden());
    // Add is the way on.
    QCOMPARE(Usable(&window), QString("cmdOk cmdAdd cmdCalculate"));
    // Calculate on an empty register must not fail and leaves the total adjustment at zero.
    press(&window, "cmdCalculate");  // nothing to work out
    QCOMPARE(textOf(&window, "numTotAdjustTaxableInc"), QString("0.00"));
}

void tst_frm2012CompCar::fitsAMaximisedMainWindow() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // WhatDoesNotFit returns an empty string when everything fits; the hidden Frame1 is passed,
    // presumably so that it is left out of the check.
    QCOMPARE(gu::test::WhatDoesNotFit(&window, gu::test::need<QWidget>(&window, "Frame1")), QString());
}

void tst_frm2012CompCar::addThenRegistrationOpensTheCar() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The first Add makes car 1 of 1 even before anything is typed, and the register count follows
    // at once.
    press(&window, "cmdAdd");
    QCOMPARE(window.windowTitle(), Caption(1, 1));
    QCOMPARE(fx.state.CompCars.CMVMaxNum(), std::int16_t(1));
    // Only the registration field, Add, OK and Delete until a number is typed.
    QCOMPARE(Usable(&window), QString("txtCCRegNumber cmdOk cmdAdd cmdDelete"));
    QVERIFY(gu::test::need<QWidget>(&window, "txtCCRegNumber")->hasFocus());
    // A second Add while the current car has no registration is ignored, so the register never
    // holds two unnamed cars in a row.
    press(&window, "cmdAdd");  // ignored: this car has no number
    QCOMPARE(fx.state.CompCars.CMVMaxNum(), std::int16_t(1));

    typeInto(&window, "txtCCRegNumber", "CA 123-456");
    // Typing goes straight into the register's current car, not only into the widget.
    QCOMPARE(fx.state.CompCars.Current().CCRegNumber, std::string("CA 123-456"));
    QCOMPARE(Usable(&window),
             QString("txtCCRegNumber txtCCMake numCCPrice numFB3802ThisCar cmdOk cmdAdd cmdDelete cmdCalculate "
                     "cmdPrint"));
    typeInto(&window, "txtCCMake", "Toyota");
    QCOMPARE(fx.state.CompCars.Current().CCMake, std::string("Toyota"));

    // Clearing the registration locks the other fields again and also takes Delete away, leaving
    // Add, which stays enabled here.
    gu::test::need<QLineEdit>(&window, "txtCCRegNumber")->clear();
    QCOMPARE(Usable(&window), QString("txtCCRegNumber cmdOk cmdAdd"));
}

// Each row starts from a 300000 car for the full 365 days with a code 3802 total of 120000. The
// adjustment is the inclusion less that 120000, e.g. 126000 - 120000 = 6000 and 117000 - 120000 =
// -3000. With the log book, 30000 of the 40000 km are private, so 126000 x 30000 / 40000 = 94500
// and 94500 - 120000 = -25500.
void tst_frm2012CompCar::workedExamples_data() {
    QTest::addColumn<bool>("maintenancePlan");
    QTest::addColumn<QString>("totalKm");   // with a log book when given
    QTest::addColumn<QString>("businessKm");
    QTest::addColumn<QString>("inclusion");
    QTest::addColumn<QString>("adjustment");

    QTest::newRow("no plan, no log book") << false << "" << "" << "126000.00" << "6000.00";
    QTest::newRow("maintenance plan") << true << "" << "" << "117000.00" << "-3000.00";
    QTest::newRow("log book") << false << "40000" << "10000" << "94500.00" << "-25500.00";
}

void tst_frm2012CompCar::workedExamples() {
    QFETCH(bool, maintenancePlan);
    QFETCH(QString, totalKm);
    QFETCH(QString, businessKm);
    QFETCH(QString, inclusion);
    QFETCH(QString, adjustment);

    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "CA 1", "300000");
    typeInto(&window, "numActual3802", "120000");
    // The check box toggles on a press; it starts unchecked.
    if (maintenancePlan) press(&window, "chkMaintIncluded");
    if (!totalKm.isEmpty()) {
        // The log book box is checked before the distances are typed, matching the order a user
        // would follow.
        press(&window, "chkBussMilage");
        typeInto(&window, "numTotalDistance", totalKm);
        typeInto(&window, "numBusDistance", businessKm);
    }
    press(&window, "cmdCalculate");

    // An untouched car runs from 01/03/2012 to 28/02/2013, which is 365 days.
    QCOMPARE(textOf(&window, "numCCMonths"), QString("365"));
    QCOMPARE(textOf(&window, "numTrueInclusion"), inclusion);
    // The inclusion appears twice on the form, and both fields must agree.
    QCOMPARE(textOf(&window, "numTrueInclusion_1"), inclusion);
    // One car takes the whole 3802 amount.
    QCOMPARE(textOf(&window, "numFB3802ThisCar"), QString("120000"));
    QCOMPARE(textOf(&window, "numAdjustTaxableInc"), adjustment);
    QCOMPARE(textOf(&window, "numTotAdjustTaxableInc"), adjustment);
    // None of these cases may raise a message box.
    QCOMPARE(fx.messages.count(), 0);
}

// The registers gu2013 compcar is tested with, typed in car by car,
// calculated and printed: every compcar record holds the same figures.
void tst_frm2012CompCar::sharedCasesPrintTheCommandLinesFigures() {
    // Mismatches are gathered across every case and car, then compared once at the end, so one run
    // lists all wrong figures instead of stopping at the first.
    QStringList mismatches;
    // Each case gets its own fixture and window, so no register or report database carries over
    // between cases.
    for (const gu::test::CompCarCase& c : gu::test::CompCarCases()) {
        gu::test::UiFixture fx;
        gu::frm2012CompCar window(fx.context);
        gu::test::ReportSetup reports(fx, &window);
        QVERIFY(gu::test::showActive(&window));
        for (const gu::test::CompCarCaseCar& car : c.cars) {
            press(&window, "cmdAdd");
            typeInto(&window, "txtCCRegNumber", QString::fromStdString(car.reg));
            // Dates are typed as digits only, so the slashes in the case data are stripped; an
            // empty date leaves the window's default.
            if (!car.start.empty()) typeInto(&window, "dtCCStartDate", QString::fromStdString(car.start).remove('/'));
            if (!car.end.empty()) typeInto(&window, "dtCCEndDate", QString::fromStdString(car.end).remove('/'));
            const std::pair<const char*, double> typed[] = {
                {"numCCPrice", car.price},           {"numEndMileage", car.endMileage},
                {"numStartMileage", car.startMileage}, {"numTotalDistance", car.totalDistance},
                {"numBusDistance", car.busDistance},   {"numActualExpEmployee", car.actualExp},
                {"numFuelReimbEmployer", car.fuelReimb}, {"numEmpPaidInsurance", car.insurance},
                {"numEmpPaidLicence", car.licence},    {"numEmpPaidMaintenance", car.maintenance}};
            // Zero values are not typed, leaving those fields at their defaults instead of
            // entering an explicit 0.
            for (const auto& [field, value] : typed)
                if (value != 0) typeInto(&window, field, QString::number(value, 'f', 0));
            // The boxes are pressed after the figures are typed, each toggling from unchecked.
            if (car.maintenancePlan) press(&window, "chkMaintIncluded");
            if (car.logBook) press(&window, "chkBussMilage");
            if (car.fuelTable) press(&window, "chkSARSTable");
        }
        // The code 3802 total is register-wide, so it is typed once after all cars are in.
        typeInto(&window, "numActual3802", QString::number(c.actual3802, 'f', 0));
        press(&window, "cmdCalculate");
        // Print opens the print choices and View/Export report writes the report records, one
        // compcar record per car.
        press(&window, "cmdPrint");
        press(&window, "cmdVR");

        std::vector<gu::Record> records;
        std::string error;
        QVERIFY2(gu::ReadAllRecords(fx.stores.reportDb().toStdString(), "compcar", records, error), error.c_str());
        // A count mismatch makes a per-car comparison meaningless, so that case is reported and
        // the next case starts.
        if (records.size() != c.cars.size()) {
            mismatches << QStringLiteral("%1: %2 records printed").arg(c.name).arg(records.size());
            continue;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const gu::test::CompCarPrinted& f = c.cars[i].figures;
            // TotAdjustTaxableInc is compared against the case-wide total, since every car's
            // record carries the register total.
            const std::pair<const char*, double> printed[] = {
                {"CCMonths", f.CarDays},           {"PrivateDistance", f.PrivateDistance},
                {"TrueInclusion", f.TrueInclusion}, {"FuelComponent", f.FuelComponent},
                {"Arr_FuelClaim", f.Arr_FuelClaim}, {"TotAddExpense", f.TotAddExpense},
                {"FuelExp", f.FuelExp},            {"FB3802ThisCar", f.FB3802ThisCar},
                {"AdjustTaxableInc", f.AdjustTaxableInc}, {"TotAdjustTaxableInc", c.TotAdjustTaxableInc}};
            // The stored number is passed through gu::AsShown before the exact comparison, so the
            // check is made on the figure as displayed, not on its raw stored value.
            for (const auto& [field, expected] : printed)
                if (const double held = gu::AsShown(gu::test::RecordNumber(records[i], field)); held != expected)
                    mismatches << QStringLiteral("%1, car %2: %3 printed %4, expected %5")
                                      .arg(c.name)
                                      .arg(i + 1)
                                      .arg(field)
                                      .arg(held, 0, 'f', 2)
                                      .arg(expected, 0, 'f', 2);
        }
    }
    QCOMPARE(mismatches.join(QLatin1Char('\n')), QString());
}

void tst_frm2012CompCar::splitBoxComesWithTheSecondCar() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // With a single car the split box stays hidden, since that car takes the whole code 3802
    // total.
    AddCar(&window, "A", "100000");
    QVERIFY(!Usable(&window).contains("chkAutoCalc3802"));
    AddCar(&window, "B", "200000");
    QCOMPARE(window.windowTitle(), Caption(2, 2));
    QVERIFY(Usable(&window).contains("chkAutoCalc3802"));
    // The second car turns the automatic split on, both in the box and in the register's
    // AutoCalc3802 flag.
    QVERIFY(gu::test::need<QCheckBox>(&window, "chkAutoCalc3802")->isChecked());
    QCOMPARE(fx.state.CompCars.AutoCalc3802, 1);
    // The split works the share out: its field stays closed until the box is cleared.
    QVERIFY(!Usable(&window).contains("numFB3802ThisCar"));
    // Clearing the box sets the flag to 0 and opens the car's own share for typing; pressing again
    // closes it.
    press(&window, "chkAutoCalc3802");
    QCOMPARE(fx.state.CompCars.AutoCalc3802, 0);
    QVERIFY(Usable(&window).contains("numFB3802ThisCar"));
    press(&window, "chkAutoCalc3802");
    QVERIFY(!Usable(&window).contains("numFB3802ThisCar"));

    // Deleting back to one car hides the split box again.
    press(&window, "cmdDelete");
    QCOMPARE(window.windowTitle(), Caption(1, 1));
    QVERIFY(!Usable(&window).contains("chkAutoCalc3802"));
}

void tst_frm2012CompCar::splitOverDaysOfUse() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 200 days and 165 days.
    AddCar(&window, "A", "100000");
    // The end date is typed on car A before B is added, so B keeps the default end date and only
    // its start moves.
    typeInto(&window, "dtCCEndDate", "16092012");
    AddCar(&window, "B", "100000");
    typeInto(&window, "dtCCStartDate", "17092012");
    typeInto(&window, "numActual3802", "36500");
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "numCCMonths"), QString("165"));
    QCOMPARE(textOf(&window, "numFB3802ThisCar"), QString("16500"));
    press(&window, "cmdBack");
    QCOMPARE(textOf(&window, "numCCMonths"), QString("200"));
    QCOMPARE(textOf(&window, "numFB3802ThisCar"), QString("20000"));
    // The share is stored on the second register entry (index 1), not just displayed.
    QCOMPARE(fx.state.CompCars.vehicles[1].FB3802ThisCar, 16500.0);
}

void tst_frm2012CompCar::backAndForwardWrapRound() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Three cars with distinct registrations and prices make it plain which car is in view after
    // each move.
    AddCar(&window, "A", "1");
    AddCar(&window, "B", "2");
    AddCar(&window, "C", "3");
    QCOMPARE(window.windowTitle(), Caption(3, 3));
    // With three cars the split box shows, so numFB3802ThisCar is closed while Back and Forward
    // are both usable.
    QCOMPARE(Usable(&window),
             QString("txtCCRegNumber txtCCMake numCCPrice cmdOk cmdBack cmdAdd cmdDelete cmdForward cmdCalculate "
                     "cmdPrint chkAutoCalc3802"));

    // Forward from the last car wraps to car 1, and Back from car 1 wraps to the last.
    press(&window, "cmdForward");
    QCOMPARE(window.windowTitle(), Caption(1, 3));
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString("A"));
    QCOMPARE(textOf(&window, "numCCPrice"), QString("1"));
    press(&window, "cmdBack");
    QCOMPARE(window.windowTitle(), Caption(3, 3));
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString("C"));
    press(&window, "cmdBack");
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString("B"));
    QCOMPARE(window.windowTitle(), Caption(2, 3));
}

void tst_frm2012CompCar::deletingCarTwoOfThree() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "A", "1");
    AddCar(&window, "B", "2");
    AddCar(&window, "C", "3");
    press(&window, "cmdBack");
    QCOMPARE(window.windowTitle(), Caption(2, 3));

    // Deleting car 2 of 3 shows car 1, not the car that moved into the freed place. Car C moves
    // down to index 1 and becomes car 2 of 2.
    press(&window, "cmdDelete");
    QCOMPARE(window.windowTitle(), Caption(1, 2));
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString("A"));
    QCOMPARE(fx.state.CompCars.vehicles[1].CCRegNumber, std::string("C"));
    press(&window, "cmdForward");
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString("C"));

    // Two further deletes empty the register: the title returns to 0 of 0 and the registration
    // field is cleared.
    press(&window, "cmdDelete");
    press(&window, "cmdDelete");
    QCOMPARE(window.windowTitle(), Caption(0, 0));
    QCOMPARE(textOf(&window, "txtCCRegNumber"), QString());
    // Unlike a fresh window, Print stays enabled after the register has been emptied by deletion.
    QCOMPARE(Usable(&window), QString("cmdOk cmdAdd cmdCalculate cmdPrint"));
}

void tst_frm2012CompCar::fuelTableBox() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "A", "100000");
    typeInto(&window, "numEndMileage", "52000");
    typeInto(&window, "numStartMileage", "12000");
    typeInto(&window, "numBusDistance", "10000");
    typeInto(&window, "numActualExpEmployee", "900");
    // Choosing the fuel table zeroes the actual fuel expenses both on screen and in the register,
    // since the two ways of counting fuel are exclusive.
    press(&window, "chkSARSTable");
    QCOMPARE(textOf(&window, "numActualExpEmployee"), QString("0"));
    QCOMPARE(fx.state.CompCars.Current().ActualExpEmployee, 0.0);
    press(&window, "cmdCalculate");
    // 40000 km at 0.680 a km; the total distance comes from the readings.
    QCOMPARE(textOf(&window, "numFuelComponent"), QString("27200.00"));
    QCOMPARE(textOf(&window, "numTotalDistance"), QString("40000"));
    QCOMPARE(textOf(&window, "numPrivateDistance"), QString("30000.00"));
    QCOMPARE(textOf(&window, "numFuelClaim"), QString("20400.00"));
    // Clearing the box zeroes the fuel component in the register too, not only on screen.
    press(&window, "chkSARSTable");
    QCOMPARE(textOf(&window, "numFuelComponent"), QString("0.00"));
    QCOMPARE(fx.state.CompCars.Current().FuelComponent, 0.0);
}

void tst_frm2012CompCar::printsEveryCarAndNothingOfAnEarlierPrint() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    // All four cars are added with the same price, so only the maintenance plan on car D
    // distinguishes them.
    for (const char* reg : {"A", "B", "C", "D"}) AddCar(&window, reg, "300000");
    press(&window, "chkMaintIncluded");  // car D
    press(&window, "cmdPrint");
    press(&window, "cmdVR");
    std::vector<gu::Record> records;
    std::string error;
    QVERIFY2(gu::ReadAllRecords(fx.stores.reportDb().toStdString(), "compcar", records, error), error.c_str());
    // The first print writes one record per car: four.
    QCOMPARE(records.size(), std::size_t(4));

    // The view is still on car D, so Delete removes it, leaving A, B and C.
    press(&window, "cmdDelete");  // car D goes
    typeInto(&window, "numActual3802", "30000");
    press(&window, "cmdPrint");
    // The taxpayer's name is empty, so Print puts the focus on the name field for it to be typed
    // before the report runs.
    QVERIFY(gu::test::need<QWidget>(&window, "Text2")->hasFocus());
    typeInto(&window, "Text2", "Jan Alleman");
    press(&window, "cmdVR");
    // View/Export report sets print destination 0, as opposed to Print directly to printer.
    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));
    QCOMPARE(QString::fromStdString(reports.engine.reportFile()), QString("\\compcar.rpt"));
    QCOMPARE(reports.previewTitle(), QString(kTitle));
    QVERIFY(gu::test::need<QWidget>(&window, "Frame1")->isHidden());

    // The records are read again into the same vector. Exactly three must be there, so the report
    // table is rewritten rather than appended to, and nothing of car D survives.
    QVERIFY2(gu::ReadAllRecords(fx.stores.reportDb().toStdString(), "compcar", records, error), error.c_str());
    QCOMPARE(records.size(), std::size_t(3));
    const QStringList regs{"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        const gu::Record& r = records[static_cast<std::size_t>(i)];
        auto field = [&r](const char* name) {
            for (const gu::RecordField& f : r)
                if (f.name == name) return f.value;
            return gu::FieldValue{};
        };
        // The field lambda returns a default FieldValue when a name is missing, which then fails
        // the comparison instead of throwing.
        QCOMPARE(field("CarNum"), gu::FieldValue(std::int16_t(i + 1)));
        QCOMPARE(field("CMVMaxNum"), gu::FieldValue(std::int16_t(3)));
        QCOMPARE(field("CCRegNumber"), gu::FieldValue(regs[i].toStdString()));
        QCOMPARE(field("TPName"), gu::FieldValue(std::string("Jan Alleman")));
        QCOMPARE(field("MaintIncluded"), gu::FieldValue(std::string("No")));
        QCOMPARE(field("BussMilage"), gu::FieldValue(std::string("No")));
        // 30000 over three full-year cars is 10000 each. The adjustment is 126000 - 10000 =
        // 116000, and the total is 3 x 116000 = 348000.
        QCOMPARE(field("Actual3802"), gu::FieldValue(30000.0));
        QCOMPARE(field("FB3802ThisCar"), gu::FieldValue(10000.0));
        QCOMPARE(field("TrueInclusion"), gu::FieldValue(126000.0));
        QCOMPARE(field("AdjustTaxableInc"), gu::FieldValue(116000.0));
        QCOMPARE(field("TotAdjustTaxableInc"), gu::FieldValue(348000.0));
    }
}

void tst_frm2012CompCar::printWithAnEmptyCarClearsTheFigures() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "A", "300000");
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "numTrueInclusion"), QString("126000.00"));
    // A second car without price or distance yet.
    press(&window, "cmdAdd");
    typeInto(&window, "txtCCRegNumber", "B");
    press(&window, "cmdBack");
    // Moving back to car A shows its earlier result unchanged.
    QCOMPARE(textOf(&window, "numTrueInclusion"), QString("126000.00"));
    press(&window, "cmdPrint");
    press(&window, "cmdPD");
    QVERIFY(reports.printed());
    // After printing directly to the printer, the inclusion field shows 0.00 while the total stays
    // at car A's 126000.
    QCOMPARE(textOf(&window, "numTrueInclusion"), QString("0.00"));
    QCOMPARE(textOf(&window, "numTotAdjustTaxableInc"), QString("126000.00"));
}

void tst_frm2012CompCar::rejectedEndDateRefusesTheClose() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "A", "300000");
    // A start of 01/06/2012 narrows the allowed end dates to 01/06/2012 through 28/02/2013.
    typeInto(&window, "dtCCStartDate", "01062012");

    // expect() is called before each step that must raise a message box. missing() is later
    // checked to be 0.
    fx.messages.expect();
    // Keys are typed without leaving the field, so the check runs on leave, which gives the
    // refusal and returns the focus to the end date.
    gu::test::typeKeys(gu::test::need<QWidget>(&window, "dtCCEndDate"), "31052012");
    gu::test::leave(&window, "dtCCEndDate");
    QCOMPARE(fx.messages.last().text,
             QString("The date entered is not correct please enter a date between 01/06/2012 and 28/02/2013"));
    QVERIFY(window.endDateRejected());
    QVERIFY(gu::test::need<QWidget>(&window, "dtCCEndDate")->hasFocus());
    // The register keeps the tax year end; the refused 31/05/2012 never reaches it.
    QCOMPARE(fx.state.CompCars.Current().CCEndDate, gu::kTaxYearEnd);  // the refused date is not kept

    // The close box: refused, with the focus on the start date.
    fx.messages.expect();
    // close() returns false: the window is still visible. The message names the whole tax year,
    // and the focus goes to the start date.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(fx.messages.last().text,
             QString("The dates entered are not correct please enter a dates between 01/03/2012 and 28/02/2013"));
    QCOMPARE(fx.messages.last().title, QString("Incorrect Date"));
    QCOMPARE(fx.messages.last().icon, QMessageBox::Critical);
    QVERIFY(gu::test::need<QWidget>(&window, "dtCCStartDate")->hasFocus());
    // Refusing the close also puts the end date back to 28/02/2013 and clears the rejected state,
    // so a later OK can close.
    QCOMPARE(textOf(&window, "dtCCEndDate"), QString("28/02/2013"));
    QVERIFY(!window.endDateRejected());
    QCOMPARE(fx.messages.missing(), 0);

    // Now OK closes the window, working the register out once more.
    press(&window, "cmdOk");
    QVERIFY(!window.isVisible());
    // From 01/06/2012 to 28/02/2013 is 273 days. 300000 x 3.5% x 12 = 126000 a year, and 126000 x
    // 273 / 365 = 94241.09, held as 94241. With no code 3802 total the adjustment equals the
    // inclusion.
    QCOMPARE(fx.state.CompCars.vehicles[0].AdjustTaxableInc, 94241.0);  // 3.5 x 12 / 36500 x 300000 x 273
}

// Each figure field of the car in view shows the steps of that car's
// figure; a move to another car shows the other car's, and the register's
// total is the total's.
void tst_frm2012CompCar::workingFollowsTheCarInView() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Opened on the empty register, the panel follows the cars added since.
    press(&window, "cmdWorking");
    QCOMPARE(CompCarWorkingLines(&window).first(), QString("TotAdjustTaxableInc:"));
    AddCar(&window, "A", "300000");
    AddCar(&window, "B", "100000");
    typeInto(&window, "numActual3802", "36500");
    press(&window, "cmdCalculate");
    // After Calculate with two cars the panel explains the total and lists TotCarDays:, the days
    // that the split divides by.
    QVERIFY(CompCarWorkingLines(&window).contains("TotCarDays:"));
    // The focus box narrows the panel to the figure of the field clicked, so the panel's first
    // line names that figure.
    press(&window, "chkWorkingFocus");

    // The car's share of the code 3802 total is greyed out while the split
    // is automatic: it takes no focus.
    const std::pair<const char*, const char*> fields[] = {
        {"numCCMonths", "CarDays"},           {"numPrivateDistance", "PrivateDistance"},
        {"numTrueInclusion", "TrueInclusion"}, {"numTrueInclusion_1", "TrueInclusion"},
        {"numFuelComponent", "FuelComponent"}, {"numFuelClaim", "Arr_FuelClaim"},
        {"numTotAddExpense", "TotAddExpense"}, {"numFuelExp", "FuelExp"},
        {"numAdjustTaxableInc", "AdjustTaxableInc"}};
    // Clicking each figure field of car 2 in view must make that field's figure the panel's first
    // line, prefixed with the car number.
    for (const auto& [field, figure] : fields) {
        QTest::mouseClick(gu::test::need<QWidget>(&window, field), Qt::LeftButton);
        QCOMPARE(FigureShown(&window), QStringLiteral("Car 2 %1:").arg(figure));
    }
    QTest::mouseClick(gu::test::need<QWidget>(&window, "numTrueInclusion"), Qt::LeftButton);
    // Car B's inclusion is 100000 x 3.5% x 12 = 42000 for the full year, shown with a space as the
    // thousands separator.
    QVERIFY(CompCarWorkingLines(&window).last().contains("R 42 000.00"));

    // Back to car 1: the field in focus follows it.
    press(&window, "cmdBack");
    // Events are processed so the focused field refreshes the panel for the car now in view.
    QCoreApplication::processEvents();
    QCOMPARE(FigureShown(&window), QString("Car 1 TrueInclusion:"));
    // Car 1's 300000 gives 126000.
    QVERIFY(CompCarWorkingLines(&window).last().contains("R 126 000.00"));
    QTest::mouseClick(gu::test::need<QWidget>(&window, "numTotAdjustTaxableInc"), Qt::LeftButton);
    QCOMPARE(FigureShown(&window), QString("TotAdjustTaxableInc:"));
    // Typed shares open the car's own.
    press(&window, "chkAutoCalc3802");
    QTest::mouseClick(gu::test::need<QWidget>(&window, "numFB3802ThisCar"), Qt::LeftButton);
    QCOMPARE(FigureShown(&window), QString("Car 1 FB3802ThisCar:"));
    QCOMPARE(fx.messages.count(), 0);
}

// An end date the window refused is not explained; once the close has put
// the car's date back, Calculate explains the car again.
void tst_frm2012CompCar::rejectedEndDateIsNotExplained() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "A", "300000");
    press(&window, "cmdCalculate");
    press(&window, "cmdWorking");
    // A narrowed start date, followed by an end date before it, is refused on leaving the field,
    // as in the close test above.
    typeInto(&window, "dtCCStartDate", "01062012");
    fx.messages.expect();
    gu::test::typeKeys(gu::test::need<QWidget>(&window, "dtCCEndDate"), "31052012");
    gu::test::leave(&window, "dtCCEndDate");
    QVERIFY(window.endDateRejected());
    // Leaving the field for the panel's box tells the refusal again.
    fx.messages.expect();
    // Pressing the focus box leaves the end date field, which repeats the refusal message. The
    // panel then states that the calculation was refused instead of explaining stale figures.
    press(&window, "chkWorkingFocus");
    QVERIFY2(CompCarWorkingLines(&window).join(' ').startsWith("The calculation was refused"),
             qPrintable(CompCarWorkingLines(&window).join('\n')));

    fx.messages.expect();
    // The refused close restores the end date; missing() of 0 shows that both expected messages
    // appeared.
    QVERIFY(!window.close());
    QCOMPARE(fx.messages.missing(), 0);
    press(&window, "chkWorkingFocus");
    press(&window, "cmdCalculate");
    // Recalculated, the panel explains the car again with its restored dates: 01/06/2012 to
    // 28/02/2013 is 273 days.
    QVERIFY2(CompCarWorkingLines(&window).contains("  From 01/06/2012 to 28/02/2013: 273 days of use"),
             qPrintable(CompCarWorkingLines(&window).join('\n')));
    press(&window, "cmdOk");
    QVERIFY(!window.isVisible());
}

// The print gives each car with a typed share the whole code 3802 total
// once its adjustment is worked out: the working printed after the report
// is that of the figures printed, not of the register the print left.
void tst_frm2012CompCar::printedWorkingIsThatOfThePrintedFigures() {
    gu::test::UiFixture fx;
    gu::frm2012CompCar window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    AddCar(&window, "A", "300000");
    AddCar(&window, "B", "300000");
    typeInto(&window, "numActual3802", "30000");
    // Two full-year cars share 30000 by days, so each gets 15000 before the split is turned off.
    press(&window, "cmdCalculate");  // 15000 each, by their days
    // Turning the split off keeps each car's typed share, so the report treats the shares as
    // typed.
    press(&window, "chkAutoCalc3802");
    press(&window, "cmdPrint");
    // The working is added to the print, so the PDF holds the report followed by the steps.
    press(&window, "chkIncludeWorking");
    press(&window, "cmdPD");
    QVERIFY(reports.printed());

    QPdfDocument pdf;
    QCOMPARE(pdf.load(reports.pdf), QPdfDocument::Error::None);
    QString text;
    // Text from all pages is joined, since the working can run onto a later page.
    for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + '\n';
    // simplified() collapses line breaks and runs of spaces, so the sentence matches however the
    // PDF wrapped it.
    const QString working = text.mid(text.indexOf("Car 1 AdjustTaxableInc")).simplified();
    // Car 1's 126000 less its 15000 share gives 111000. The working then says the report gives the
    // car the whole 30000 total, in line with the figures printed.
    QVERIFY2(working.contains("The inclusion less fuel and expenses and the code 3802 share: R 111 000.00"),
             qPrintable(working));
    QVERIFY2(working.contains("The report then gives the car the whole code 3802 total: R 30 000.00"),
             qPrintable(working));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frm2012CompCar::reopeningShowsTheSameCars() {
    gu::test::UiFixture fx;
    {
        gu::frm2012CompCar window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        AddCar(&window, "A", "300000");
        AddCar(&window, "B", "100000");
        typeInto(&window, "numActual3802", "5000");
        press(&window, "cmdOk");
    }
    gu::frm2012CompCar again(fx.context);
    QVERIFY(gu::test::showActive(&again));
    // Reopening starts on car 1 of 2 with the total and inclusion already worked out, and the
    // split box shown for two cars.
    QCOMPARE(again.windowTitle(), Caption(1, 2));
    QCOMPARE(textOf(&again, "txtCCRegNumber"), QString("A"));
    QCOMPARE(textOf(&again, "numActual3802"), QString("5000"));
    QCOMPARE(textOf(&again, "numTrueInclusion"), QString("126000.00"));
    QVERIFY(Usable(&again).contains("chkAutoCalc3802"));
    // The taxpayer's name is not kept between openings.
    QCOMPARE(textOf(&again, "Text2"), QString());
}

void tst_frm2012CompCar::initialiseAllEmptiesTheRegister() {
    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    main.show();
    QWidget* window = main.openWindow("frm2012CompCar");
    QVERIFY(window != nullptr);
    AddCar(window, "A", "300000");
    // The New command empties the register and closes the window.
    gu::test::trigger(&main, "mnuNew");
    // Posted deferred deletions are run so the closed window is destroyed before findWindow looks
    // for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(main.findWindow("frm2012CompCar") == nullptr);
    QCOMPARE(fx.state.CompCars.CMVMaxNum(), std::int16_t(0));

    // The Company car menu then opens a fresh window on the emptied register.
    gu::test::trigger(&main, "mnuCompCar");
    window = main.findWindow("frm2012CompCar");
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), Caption(0, 0));
}

void tst_frm2012CompCar::initialiseAllOverARejectedEndDate() {
    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    main.show();
    QWidget* window = main.openWindow("frm2012CompCar");
    AddCar(window, "A", "300000");
    AddCar(window, "B", "100000");
    fx.messages.expect();
    // 01/03/2013 lies after the tax year end, so typing it is refused with a message.
    typeInto(window, "dtCCEndDate", "01032013");

    // The register is emptied first; the window then refuses to close and
    // shows the register as it now stands.
    fx.messages.expect();
    // New meets the refused date: the register is emptied, but the close is refused with the
    // Incorrect Date message and the same window stays open.
    gu::test::trigger(&main, "mnuNew");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fx.messages.last().title, QString("Incorrect Date"));
    QCOMPARE(main.findWindow("frm2012CompCar"), window);
    QCOMPARE(fx.state.CompCars.CMVMaxNum(), std::int16_t(0));
    // The window left open must show the emptied register, not its two cars.
    QCOMPARE(window->windowTitle(), Caption(0, 0));
    QCOMPARE(textOf(window, "txtCCRegNumber"), QString());
    QCOMPARE(textOf(window, "numTotAdjustTaxableInc"), QString("0.00"));
    QCOMPARE(Usable(window), QString("cmdOk cmdAdd cmdCalculate"));
    // Calculate and Add work as on a fresh window, so nothing of the refused state lingers.
    press(window, "cmdCalculate");
    AddCar(window, "C", "100000");
    QCOMPARE(window->windowTitle(), Caption(1, 1));
    QCOMPARE(fx.messages.missing(), 0);
}

void tst_frm2012CompCar::menuWidensANormalMainWindow() {
    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    QCOMPARE(gu::test::action(&main, "mnuCompCar")->text(), QString("&Company car"));
    QVERIFY(gu::test::action(&main, "mnuCompCar")->isEnabled());

    // Maximised: the width stays and nothing cascades.
    main.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // A second child window is moved to a known place so any cascading can be seen.
    QWidget* carAllowance = main.openWindow("frmCarAll1");
    auto* carAllowanceFrame = qobject_cast<QMdiSubWindow*>(carAllowance->parentWidget());
    carAllowanceFrame->move(120, 80);
    // Opening the window on a maximised main window keeps that width and leaves the other child
    // where it was.
    const int maximisedWidth = main.frameGeometry().width();
    gu::test::trigger(&main, "mnuCompCar");
    QWidget* window = main.findWindow("frm2012CompCar");
    QVERIFY(qobject_cast<gu::frm2012CompCar*>(window) != nullptr);
    QCOMPARE(main.frameGeometry().width(), maximisedWidth);
    QCOMPARE(carAllowanceFrame->pos(), QPoint(120, 80));
    // Neither minimise nor maximise.
    const Qt::WindowFlags flags = window->parentWidget()->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    window->close();
    // The window is destroyed before the main window is restored, so the next menu command opens a
    // new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Normal: 13405 twips wide, the children cascaded.
    main.showNormal();
    // A small normal size gives the menu room to widen the main window.
    main.resize(600, 500);
    gu::test::trigger(&main, "mnuCompCar");
    // The main window's frame is widened to 13405 twips, converted to pixels for this screen, and
    // the existing child is cascaded to the origin.
    QCOMPARE(main.frameGeometry().width(), gu::TwipsToPixelsX(main, 13405));
    QCOMPARE(carAllowanceFrame->pos(), QPoint(0, 0));
    QVERIFY(main.findWindow("frm2012CompCar") != nullptr);
}

GU_TEST_CLASS(tst_frm2012CompCar)
#include "tst_frm2012compcar.moc"
