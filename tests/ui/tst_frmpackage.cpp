// The four salary package windows, opened through the window registry as
// the menu opens them: typed into, pressed and read back by control name.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "store/reportengine.h"
#include "store/settingsstore.h"
#include "store/table.h"
#include "core/common/numformat.h"
#include "ui/controls/numberfield.h"
#include "ui/package/packagewindow.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/windowregistry.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <memory>

using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// Exercises the four salary package windows, each created by the registry's factory just as the
// menu creates it. The helpers write and read settings through SaveSettings and LoadSettings on
// the fixture's settings path, open and show a window by name, and find children by object name. A
// missing child yields false or a far-out number, so a check fails instead of crashing.
// RecordingPreview captures what the report engine would put on screen, and StoredRecord reads
// back the SalPackage record that printing leaves in the report store. kWindows lists the four
// registry names for the data rows and the main-window test.
const QStringList kWindows = {"frmGrossupAnn", "frmGrossupMon", "frmNTaxAnn", "frmNTaxMon"};

// The settings of the worked examples: pension 7.5 %, no other fund, UIF
// 1 % each side up to R 10 000 a month, skills levy 1 %.
gu::SetupRecord ExampleSettings() {
    gu::SetupRecord r;
    r.PensionCont = 7.5;
    r.EmployeeUIF = 1;
    r.EmployerUIF = 1;
    r.UIFLimit = 10000;
    r.SkillLevy = 1;
    // These rates are stored as fractions. Pressing the 20 % option later stores 0.2, and 0.8
    // corresponds to the 80 % options.
    r.TAIncRate8020 = 0.8;
    r.CompCarFBRate8020 = 0.8;
    r.CompCarMPYesNo = false;
    return r;
}

// Writes only the Package set of fields. On failure it prints the store's error and returns false,
// and callers wrap it in QVERIFY so the test stops before opening a window on the wrong settings.
bool Store(gu::test::UiFixture& fx, const gu::SetupRecord& record) {
    std::string error;
    const bool saved = gu::SaveSettings(fx.state.SettingsDbPath, gu::SetupFields::Package, record, error);
    if (!saved) qWarning("%s", error.c_str());
    return saved;
}

// Reads the chosen field set back. A failed load only warns, and the record is returned as the
// load left it.
gu::SetupRecord Stored(gu::test::UiFixture& fx, gu::SetupFields which) {
    gu::SetupRecord record;
    std::string error;
    if (!gu::LoadSettings(fx.state.SettingsDbPath, which, record, error)) qWarning("%s", error.c_str());
    return record;
}

// The window as its menu entry makes it, shown and active.
std::unique_ptr<QWidget> Open(gu::test::UiFixture& fx, const QString& name) {
    // Returns null when the name has no entry or the entry has no factory, so that OPEN can report
    // the name. The returned pointer owns the window; showActive's result is not checked here.
    const auto entries = gu::CalculatorWindows();
    const gu::WindowEntry* entry = gu::FindWindowEntry(entries, name);
    if (entry == nullptr || !entry->create) return nullptr;
    std::unique_ptr<QWidget> window(entry->create(fx.context));
    gu::test::showActive(window.get());
    return window;
}

// QVERIFY2 returns from the enclosing function when it fails. OPEN therefore works only inside a
// test slot returning void, and the pointer it declares is never used while null.
#define OPEN(var, fx, name)                                                  \
    std::unique_ptr<QWidget> var = Open((fx), (name));                       \
    QVERIFY2(var != nullptr, qPrintable(QStringLiteral("no factory for ") + (name)))

// A missing child counts as disabled.
bool Enabled(const QWidget* w, const char* name) {
    const auto* button = w->findChild<QWidget*>(QString::fromLatin1(name));
    return button != nullptr && button->isEnabled();
}

// isVisibleTo asks whether the child would be visible whenever the window is, so the answer does
// not depend on the window being on screen. A missing child counts as not shown.
bool Shown(const QWidget* w, const QString& name) {
    const auto* child = w->findChild<QWidget*>(name);
    return child != nullptr && child->isVisibleTo(w);
}

// -1e300 for a missing or non-NumberField child lies below any real figure, so a greater-than
// check on it fails.
double Value(const QWidget* w, const QString& name) {
    const auto* field = w->findChild<gu::NumberField*>(name);
    return field ? field->value() : -1e300;
}

// The report engine's way to the screen, kept for the test to read.
struct RecordingPreview : gu::ReportPreview {
    QStringList titles;
    QStringList texts;
    void showReport(std::unique_ptr<QTextDocument> document, const QString& title) override {
        titles << title;
        texts << document->toPlainText();
    }
};

// The SalPackage record as the report store holds it, by field name.
struct StoredRecord {
    gu::Record fields;
    // Opens the report database, then the SalPackage table, then reads one record into fields. The
    // short-circuiting runs each step only if the one before succeeded, and error holds the
    // failing step's message.
    bool read(const QString& reportDb) {
        gu::Database db;
        gu::Table table;
        std::string error;
        if (!db.open(reportDb.toStdString(), error) || !table.open(db, "SalPackage", error) ||
            !table.readRecord(fields, error)) {
            qWarning("%s", error.c_str());
            return false;
        }
        return true;
    }
    // Exact-name linear search over the record; null when no field has that name.
    const gu::FieldValue* find(const char* name) const {
        for (const gu::RecordField& f : fields)
            if (f.name == name) return &f.value;
        return nullptr;
    }
    // Returns -1e300 for a missing field and -2e300 for a field that is neither double nor int16.
    // An int16 count is widened so it compares with doubles.
    double number(const char* name) const {
        const gu::FieldValue* v = find(name);
        if (v == nullptr) return -1e300;
        if (const auto* d = std::get_if<double>(v)) return *d;
        if (const auto* i = std::get_if<std::int16_t>(v)) return *i;
        return -2e300;
    }
    // "<not text>" is returned for a missing or non-string field, and no expected caption equals
    // it.
    QString text(const char* name) const {
        const gu::FieldValue* v = find(name);
        const auto* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? QString::fromStdString(*s) : QStringLiteral("<not text>");
    }
};

}  // namespace

// Every slot constructs its own UiFixture, so stores, settings and the message log start afresh in
// each test.
class tst_FrmPackage : public QObject {
    Q_OBJECT

private slots:
    void opensAsItsMenuEntry_data();
    void opensAsItsMenuEntry();
    void workedExamples_data();
    void workedExamples();
    void enterRunsCalculate();
    void mirrorFieldsFollowTheirSource();
    void otherExpenses_data();
    void otherExpenses();
    void fringeBenefitsAboveNetIsRefusedWithItsMessage();
    void failedSearchLeavesTheLastGoodResults();
    void zeroAmountIsRefusedSilently_data();
    void zeroAmountIsRefusedSilently();
    void onceOffCarCost_data();
    void onceOffCarCost();
    void ageRulesRewriteTheMedicalFields();
    void raFieldCarriesTheAllowedDeduction();
    void raExplained_data();
    void raExplained();
    void settingsFrameSavesWhatOtherWindowsLoad();
    void storedRateOutsideTheOptionsIsKept();
    void missingSettingsStoreIsToldAndTheWindowOpens();
    void printPanelDisablesUntilCancel();
    void printWritesTheSalPackageRecord();
    void printReachesEachWindowsTemplate_data();
    void printReachesEachWindowsTemplate();
    void openInTheMainWindowAndCloseWithOk();
};

// Each row gives a window's captions and which optional controls it shows. Medical deductions
// appear only in the Grossup windows, and the package cost mirror only in the Netplan windows.
// Grossup monthly alone offers no minimise button.
void tst_FrmPackage::opensAsItsMenuEntry_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("amountLabel");
    QTest::addColumn<QString>("resultLabel");
    QTest::addColumn<bool>("medicalDeductions");
    QTest::addColumn<bool>("packageCost");
    QTest::addColumn<bool>("minimise");
    QTest::newRow("grossup annual") << "frmGrossupAnn" << "Grossup : Annual Calculation"
                                    << "Net annual salary required" << "Gross salary" << true << false << true;
    QTest::newRow("grossup monthly") << "frmGrossupMon" << "Grossup : Monthly Calculation"
                                     << "Net monthly salary required" << "Gross salary" << true << false << false;
    QTest::newRow("netplan annual") << "frmNTaxAnn" << "Netplan : Annual Calculation" << "Total package amount"
                                    << "Net salary(take-home)" << false << true << true;
    QTest::newRow("netplan monthly") << "frmNTaxMon" << "Netplan : Monthly Calculation" << "Total package amount"
                                     << "Net salary(take-home)" << false << true << true;
}

void tst_FrmPackage::opensAsItsMenuEntry() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, amountLabel);
    QFETCH(QString, resultLabel);
    QFETCH(bool, medicalDeductions);
    QFETCH(bool, packageCost);
    QFETCH(bool, minimise);
    gu::test::UiFixture fx;
    OPEN(w, fx, window);

    QCOMPARE(w->objectName(), window);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(textOf(w.get(), "lblNetMonSalReq"), amountLabel);
    QCOMPARE(textOf(w.get(), "lblGrossSal"), resultLabel);
    QCOMPARE(Shown(w.get(), "numMedDeduct"), medicalDeductions);
    QCOMPARE(Shown(w.get(), "lblMedDeduct"), medicalDeductions);
    QCOMPARE(Shown(w.get(), "numCCNetMonSalReq"), packageCost);
    // A fixed frame: the main window gives such a window no maximise button.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // A window without a minimise button must set CustomizeWindowHint and clear both the minimise
    // and maximise hints. The others leave CustomizeWindowHint unset.
    if (!minimise) {
        QVERIFY(w->windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    } else {
        QVERIFY(!w->windowFlags().testFlag(Qt::CustomizeWindowHint));
    }

    // Zero inputs and results, the directive on No, the delivered settings.
    for (const char* name : {"numNetMonSalReq", "numCompCar", "numCCCompCar", "numTravAll", "numCCTravAll",
                             "numMedAidCont", "numCCMedAidCont", "numOTaxFB", "numCCOTaxFB", "numRADeduct",
                             "numPenDeduct", "numCCPenDeduct", "numProvFund", "numCCProvFund", "numUIFCont",
                             "numCCUIFCont", "numCCSkillLev", "numMAns", "numTaxCredit", "numTaxDeduct",
                             "numGrossSal", "numTotCostComp", "numOtherDet(0)", "numOtherDetCC(3)"})
        QCOMPARE(textOf(w.get(), name), QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "numAge"), QStringLiteral("0"));
    QCOMPARE(textOf(w.get(), "numPMems"), QStringLiteral("0"));
    GU_CHILD(QRadioButton, yes, w.get(), "Option3(0)");
    GU_CHILD(QRadioButton, no, w.get(), "Option3(1)");
    QCOMPARE(yes->text(), QStringLiteral("&Yes"));
    QCOMPARE(no->text(), QStringLiteral("&No"));
    QVERIFY(no->isChecked());
    // The 7.500 pension rate and the 14872 limit come from the fixture's delivered settings, since
    // no Store runs in this test.
    QCOMPARE(textOf(w.get(), "numPenContPerc"), QStringLiteral("7.500"));
    QCOMPARE(textOf(w.get(), "numUIFLimit"), QStringLiteral("14872"));

    // The once-off car note, the added beneficiaries field and the three frames all start hidden.
    for (const char* hidden : {"numOnceOff", "lblOnceOff1", "lblOnceOff2", "numAddBens", "Frame1", "Frame3", "Frame4"})
        QVERIFY2(!Shown(w.get(), hidden), hidden);
    // Captions keep their & mnemonics, so the text compared includes the ampersand.
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"cmdCalculate", "&Calculate"},
             {"cmdSettings", "&Settings"},
             {"cmdRAExpl", "&R/A Explained"},
             {"cmdPrint", "&Print"},
             {"cmdOk", "&OK"},
             {"cmdRAOK", "&OK"},
             {"cmdSetupOK", "O&K"},
             {"cmdVR", "&View/Export report"},
             {"cmdPD", "P&rint directly to printer"},
             {"cmdCancel", "&Cancel"},
             {"lblOtherExpenses", "Other Expenses :"},
             {"lblTotCostComp", "Total cost to company R"},
             {"lblRADeduct", "R/A ded. (directive?)"},
             {"Frame3", "Setup"},
             {"Frame4", "R/A Explained(Annual Figures Shown)"}})
        QCOMPARE(textOf(w.get(), name), QString::fromLatin1(text));
}

// Each row gives a window, the amount typed and the results expected. The figures agree: cost
// equals result plus employer UIF plus levy, as in 26519.97 + 100.00 + 245.31 = 26865.28. The levy
// 245.31 is 1 % of 26519.97 less the 1989.00 pension. In Netplan monthly, 25000 - 1875 - 100 -
// 4009.17 = 19015.83.
void tst_FrmPackage::workedExamples_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("pension");
    QTest::addColumn<QString>("uif");
    QTest::addColumn<QString>("levy");
    QTest::addColumn<QString>("taxDue");
    QTest::newRow("grossup monthly, net 20000")
        << "frmGrossupMon" << "20000" << "26519.97" << "26865.28" << "1989.00" << "100.00" << "245.31" << "4430.97";
    QTest::newRow("netplan annual, package 300000")
        << "frmNTaxAnn" << "300000" << "228190.00" << "303975.00" << "22500.00" << "1200.00" << "2775.00"
        << "48110.00";
    QTest::newRow("netplan monthly, package 25000")
        << "frmNTaxMon" << "25000" << "19015.83" << "25331.25" << "1875.00" << "100.00" << "231.25" << "4009.17";
    // The two directions agree to the cent.
    QTest::newRow("grossup monthly, net 19015.83")
        << "frmGrossupMon" << "19015.83" << "25000.00" << "25331.25" << "1875.00" << "100.00" << "231.25"
        << "4009.17";
}

void tst_FrmPackage::workedExamples() {
    QFETCH(QString, window);
    QFETCH(QString, amount);
    QFETCH(QString, result);
    QFETCH(QString, cost);
    QFETCH(QString, pension);
    QFETCH(QString, uif);
    QFETCH(QString, levy);
    QFETCH(QString, taxDue);
    gu::test::UiFixture fx;
    // Store must run before OPEN, because a window loads its settings only when it is constructed.
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, window);

    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", amount);
    press(w.get(), "cmdCalculate");

    QCOMPARE(textOf(w.get(), "numGrossSal"), result);
    QCOMPARE(textOf(w.get(), "numTotCostComp"), cost);
    QCOMPARE(textOf(w.get(), "numPenDeduct"), pension);
    QCOMPARE(textOf(w.get(), "numUIFCont"), uif);
    QCOMPARE(textOf(w.get(), "numCCUIFCont"), uif);
    QCOMPARE(textOf(w.get(), "numCCSkillLev"), levy);
    QCOMPARE(textOf(w.get(), "numMAns"), taxDue);
    // With the credit at 0.00, the tax deducted equals the tax due.
    QCOMPARE(textOf(w.get(), "numTaxDeduct"), taxDue);
    QCOMPARE(textOf(w.get(), "numTaxCredit"), QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "numCCPenDeduct"), QStringLiteral("0.00"));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_FrmPackage::enterRunsCalculate() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmNTaxMon");
    typeInto(w.get(), "numAge", "40");
    // typeKeys keeps focus in the amount field, so Return there runs Calculate. 25000 gives the
    // 19015.83 of the worked example.
    GU_CHILD(QLineEdit, amount, w.get(), "numNetMonSalReq");
    gu::test::typeKeys(amount, "25000");
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(textOf(w.get(), "numGrossSal"), QStringLiteral("19015.83"));
}

void tst_FrmPackage::mirrorFieldsFollowTheirSource() {
    gu::test::UiFixture fx;
    OPEN(w, fx, "frmNTaxMon");
    const struct {
        const char* source;
        const char* mirror;
        const char* typed;
        const char* shown;
    } mirrors[] = {
        {"numNetMonSalReq", "numCCNetMonSalReq", "12345.6", "12345.60"},
        {"numTravAll", "numCCTravAll", "1000", "1000.00"},
        {"numOTaxFB", "numCCOTaxFB", "50.25", "50.25"},
        {"numOtherDet(1)", "numOtherDetCC(1)", "75", "75.00"},
    };
    // For each pair, the mirror's value follows every keystroke and is checked before the source
    // is left. The mirror's text takes its two-decimal form only once the source has been left.
    for (const auto& m : mirrors) {
        // Each keystroke is a change of the source.
        GU_CHILD(QLineEdit, source, w.get(), m.source);
        gu::test::typeKeys(source, QString::fromLatin1(m.typed));
        QCOMPARE(Value(w.get(), m.mirror), QString::fromLatin1(m.typed).toDouble());
        gu::test::leave(source);
        QCOMPARE(textOf(w.get(), m.mirror), QString::fromLatin1(m.shown));
    }
    // Only the other expenses' cost column can be overtyped; the amount stays.
    for (const char* readOnly : {"numCCNetMonSalReq", "numCCTravAll", "numCCOTaxFB"}) {
        GU_CHILD(QLineEdit, mirror, w.get(), readOnly);
        QVERIFY2(mirror->isReadOnly(), readOnly);
    }
    // Overtyping another expense's cost column changes only that column.
    typeInto(w.get(), "numOtherDetCC(1)", "99");
    QCOMPARE(textOf(w.get(), "numOtherDetCC(1)"), QStringLiteral("99.00"));
    QCOMPARE(textOf(w.get(), "numOtherDet(1)"), QStringLiteral("75.00"));
}

// The rows split by direction. In the Netplan windows the expenses change neither gross nor cost.
// In the Grossup windows the gross must rise by more than the 750 typed.
void tst_FrmPackage::otherExpenses_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("counted");
    QTest::newRow("netplan annual") << "frmNTaxAnn" << "300000" << false;
    QTest::newRow("netplan monthly") << "frmNTaxMon" << "25000" << false;
    QTest::newRow("grossup annual") << "frmGrossupAnn" << "200000" << true;
    QTest::newRow("grossup monthly") << "frmGrossupMon" << "20000" << true;
}

void tst_FrmPackage::otherExpenses() {
    QFETCH(QString, window);
    QFETCH(QString, amount);
    QFETCH(bool, counted);
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, window);
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", amount);
    press(w.get(), "cmdCalculate");
    const QString result = textOf(w.get(), "numGrossSal");
    const QString cost = textOf(w.get(), "numTotCostComp");

    typeInto(w.get(), "txtOtherDet(0)", "Cellphone");
    typeInto(w.get(), "numOtherDet(0)", "500");
    typeInto(w.get(), "numOtherDet(3)", "250");
    press(w.get(), "cmdCalculate");
    if (counted) {
        // Net-to-gross: the expenses are taxable and part of the gross salary.
        QVERIFY2(Value(w.get(), "numGrossSal") > result.toDouble() + 750, qPrintable(textOf(w.get(), "numGrossSal")));
    } else {
        QCOMPARE(textOf(w.get(), "numGrossSal"), result);
        QCOMPARE(textOf(w.get(), "numTotCostComp"), cost);
    }
    const QString withExpenses = textOf(w.get(), "numGrossSal");
    const QString costWithExpenses = textOf(w.get(), "numTotCostComp");

    // The company's figure beside an expense is printed only.
    typeInto(w.get(), "numOtherDetCC(0)", "900");
    // The gross and cost must match the figures from before the company cost was typed.
    press(w.get(), "cmdCalculate");
    QCOMPARE(textOf(w.get(), "numGrossSal"), withExpenses);
    QCOMPARE(textOf(w.get(), "numTotCostComp"), costWithExpenses);
}

// A net no salary reaches (every rand of salary goes to the pension fund)
// brings its message while the window keeps showing the last calculation
// that ran, never a mix of the new inputs with old results.
void tst_FrmPackage::failedSearchLeavesTheLastGoodResults() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmGrossupAnn");
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "240000");
    press(w.get(), "cmdCalculate");
    // The results are compared as displayed text, so "unchanged" holds to the cent as shown.
    const QStringList results = {"numGrossSal", "numTotCostComp", "numPenDeduct", "numMAns", "numUIFCont"};
    QStringList before;
    for (const QString& name : results) before << textOf(w.get(), name);
    QVERIFY2(before[0] != "0.00", qPrintable(before.join(' ')));

    // The new 300000 is typed but never calculated successfully. The 100 % pension rate saved next
    // leaves no salary to reach any net.
    typeInto(w.get(), "numNetMonSalReq", "300000");
    press(w.get(), "cmdSettings");
    typeInto(w.get(), "numPenContPerc", "100");
    fx.messages.expect();
    press(w.get(), "cmdSetupOK");  // saves and calculates
    QCOMPARE(fx.messages.last().text, QStringLiteral("The required net salary cannot be reached with these settings."));
    QStringList after;
    for (const QString& name : results) after << textOf(w.get(), name);
    // Equal lists show that neither the new amount nor any partial result of the failed search
    // reached the fields.
    QCOMPARE(after, before);
}

void tst_FrmPackage::fringeBenefitsAboveNetIsRefusedWithItsMessage() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmGrossupMon");
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "1000");
    // Travel 800 plus the other expense 300 makes 1100, more than the 1000 net required, and that
    // raises the message.
    typeInto(w.get(), "numTravAll", "800");
    typeInto(w.get(), "numOtherDet(0)", "300");
    fx.messages.expect();
    press(w.get(), "cmdCalculate");
    QCOMPARE(fx.messages.count(), 1);
    const gu::Message m = fx.messages.last();
    QCOMPARE(m.text, QStringLiteral("Fringe benefits more than salary required!"));
    // A plain box with the application title and only an OK button.
    QCOMPARE(m.title, gu::ApplicationTitle());
    QCOMPARE(m.icon, QMessageBox::NoIcon);
    QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // No calculation ran: the results stay 0 and the totals are built from
    // the inputs alone (N + E).
    QCOMPARE(textOf(w.get(), "numPenDeduct"), QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "numMAns"), QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "numGrossSal"), QStringLiteral("1300.00"));

    // The R/A amount counts against the benefits; the window goes on working.
    typeInto(w.get(), "numRADeduct", "200");
    press(w.get(), "cmdCalculate");
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY(Value(w.get(), "numGrossSal") > 1000);

    // Gross-to-net has no such check.
    OPEN(n, fx, "frmNTaxMon");
    typeInto(n.get(), "numNetMonSalReq", "1000");
    typeInto(n.get(), "numTravAll", "2000");
    press(n.get(), "cmdCalculate");
    QCOMPARE(fx.messages.count(), 1);
}

void tst_FrmPackage::zeroAmountIsRefusedSilently_data() {
    QTest::addColumn<QString>("window");
    // One row per window, named after it.
    for (const QString& name : kWindows) QTest::newRow(qPrintable(name)) << name;
}

// A car value with no amount gives no message and no result, and the once-off note stays hidden
// even though a car was typed.
void tst_FrmPackage::zeroAmountIsRefusedSilently() {
    QFETCH(QString, window);
    gu::test::UiFixture fx;
    OPEN(w, fx, window);
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numCompCar", "250000");
    press(w.get(), "cmdCalculate");
    QCOMPARE(fx.messages.count(), 0);
    QVERIFY(!Shown(w.get(), "numOnceOff"));
    QCOMPARE(textOf(w.get(), "numUIFCont"), QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "numMAns"), QStringLiteral("0.00"));
}

void tst_FrmPackage::onceOffCarCost_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("carCost");
    QTest::addColumn<bool>("onceOff");
    QTest::newRow("grossup, no company cost") << "frmGrossupAnn" << "200000" << "0" << true;
    QTest::newRow("grossup, company cost") << "frmGrossupAnn" << "200000" << "1000" << false;
    QTest::newRow("netplan, no company cost") << "frmNTaxMon" << "25000" << "0" << true;
    QTest::newRow("netplan, company cost") << "frmNTaxMon" << "25000" << "1000" << false;
}

void tst_FrmPackage::onceOffCarCost() {
    QFETCH(QString, window);
    QFETCH(QString, amount);
    QFETCH(QString, carCost);
    QFETCH(bool, onceOff);
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, window);
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", amount);
    typeInto(w.get(), "numCompCar", "250000");
    typeInto(w.get(), "numCCCompCar", carCost);
    press(w.get(), "cmdCalculate");

    // The note's three parts show only when the company cost is 0, and then numOnceOff holds the
    // car's value. The captions are set in both cases.
    for (const char* part : {"numOnceOff", "lblOnceOff1", "lblOnceOff2"}) QCOMPARE(Shown(w.get(), part), onceOff);
    QCOMPARE(textOf(w.get(), "numOnceOff"), onceOff ? QStringLiteral("250000.00") : QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "lblOnceOff1"), QStringLiteral("(plus a \"once-off\" cost of R "));
    QCOMPARE(textOf(w.get(), "lblOnceOff2"),
             QStringLiteral("for the company car and this does not include fuel, maintenance etc)."));
    // The car's value is never in the total; its company cost always is.
    QVERIFY(Value(w.get(), "numTotCostComp") < 250000 + Value(w.get(), "numGrossSal"));
}

void tst_FrmPackage::ageRulesRewriteTheMedicalFields() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmGrossupAnn");
    GU_CHILD(QLineEdit, members, w.get(), "numPMems");
    typeInto(w.get(), "numNetMonSalReq", "200000");
    // Medical on both sides, 36 members and a 500 deduction are typed before the age, so the age
    // rule acts on values already present.
    typeInto(w.get(), "numMedAidCont", "12000");
    typeInto(w.get(), "numCCMedAidCont", "12000");
    typeInto(w.get(), "numPMems", "36");
    typeInto(w.get(), "numMedDeduct", "500");

    // From 65: no credit, the members field 0 and disabled, deductions count.
    typeInto(w.get(), "numAge", "65");
    press(w.get(), "cmdCalculate");
    QCOMPARE(textOf(w.get(), "numPMems"), QStringLiteral("0"));
    QVERIFY(!members->isEnabled());
    QCOMPARE(textOf(w.get(), "numMedDeduct"), QStringLiteral("500.00"));
    QCOMPARE(textOf(w.get(), "numTaxCredit"), QStringLiteral("0.00"));

    // Below 65: the field is enabled again, deductions go to 0, the credit
    // of 36 member-months is 5520 + 154 x 12.
    typeInto(w.get(), "numAge", "40");
    // Calculating at 40 enables the members field again but leaves it at 0. 36 is typed again
    // before the credit can be checked.
    press(w.get(), "cmdCalculate");
    QVERIFY(members->isEnabled());
    typeInto(w.get(), "numPMems", "36");
    press(w.get(), "cmdCalculate");
    // Below 65 the medical deduction is cleared to 0.00.
    QCOMPARE(textOf(w.get(), "numMedDeduct"), QStringLiteral("0.00"));
    QCOMPARE(textOf(w.get(), "numTaxCredit"), QStringLiteral("7368.00"));
    QCOMPARE(textOf(w.get(), "numPMems"), QStringLiteral("36"));
}

// With no directive, the calculation writes the allowed R/A amount back into the field it read,
// replacing the 5000 typed.
void tst_FrmPackage::raFieldCarriesTheAllowedDeduction() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmNTaxAnn");
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "300000");
    typeInto(w.get(), "numRADeduct", "5000");
    press(w.get(), "cmdCalculate");
    // A is below 0 and C is 0 with a fund, so B = 1750 is the limit.
    QCOMPARE(textOf(w.get(), "numRADeduct"), QStringLiteral("1750.00"));

    // The shown deduction is the amount of the next calculation: with a
    // directive it is now allowed as it stands, not the 5000 first typed.
    press(w.get(), "Option3(0)");
    press(w.get(), "cmdCalculate");
    QCOMPARE(textOf(w.get(), "numRADeduct"), QStringLiteral("1750.00"));

    // With a directive an amount above every limit is allowed in full.
    typeInto(w.get(), "numRADeduct", "50000");
    press(w.get(), "cmdCalculate");
    QCOMPARE(textOf(w.get(), "numRADeduct"), QStringLiteral("50000.00"));
}

// Each row gives a window, the amount typed, the stored pension rate, and the expected A and C
// lines. A uses annual pension: 1875 x 12 = 22500 and 1989 x 12 = 23868, both above 3500 and so
// negative. C is 15 % of non-retirement income: 0.00 with a pension fund, and 300000 x 15 % =
// 45000 with the pension rate at 0.
void tst_FrmPackage::raExplained_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("pension");
    QTest::addColumn<QString>("lineA");
    QTest::addColumn<QString>("lineC");
    QTest::newRow("netplan monthly, pension 1875 a month")
        << "frmNTaxMon" << "25000" << 7.5 << "ie: R 3 500 - R22 500.00 = - R19 000.00" << "ie: R 0.00 X 15% = R0.00";
    QTest::newRow("netplan annual, no fund")
        << "frmNTaxAnn" << "300000" << 0.0 << "ie: R 3 500 - R0.00 = R3 500.00"
        << "ie: R 300 000.00 X 15% = R45 000.00";
    QTest::newRow("grossup monthly") << "frmGrossupMon" << "20000" << 7.5 << "ie: R 3 500 - R23 868.00 = - R20 368.00"
                                     << "ie: R 0.00 X 15% = R0.00";
}

void tst_FrmPackage::raExplained() {
    QFETCH(QString, window);
    QFETCH(QString, amount);
    QFETCH(double, pension);
    QFETCH(QString, lineA);
    QFETCH(QString, lineC);
    gu::test::UiFixture fx;
    // The pension rate is set per row, and the settings are stored before the window is opened so
    // that it loads them.
    gu::SetupRecord settings = ExampleSettings();
    settings.PensionCont = pension;
    QVERIFY(Store(fx, settings));
    OPEN(w, fx, window);
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", amount);
    press(w.get(), "cmdCalculate");

    press(w.get(), "cmdRAExpl");
    QVERIFY(Shown(w.get(), "Frame4"));
    QCOMPARE(textOf(w.get(), "Label2(0)"),
             QStringLiteral("The maximum R/A contribution allowed is the greater between A, B or C."));
    QCOMPARE(textOf(w.get(), "Label2(1)"), QStringLiteral("A:  R 3 500 less employee pension contributions "));
    QCOMPARE(textOf(w.get(), "Label2(4)"), lineA);
    QCOMPARE(textOf(w.get(), "Label2(2)"), QStringLiteral("B: R 1 750"));
    QCOMPARE(textOf(w.get(), "Label2(3)"), QStringLiteral("C: 15% of non-retirement funding income. "));
    QCOMPARE(textOf(w.get(), "Label2(5)"), lineC);
    // The lines lie top to bottom in that order.
    const char* order[] = {"Label2(0)", "Label2(1)", "Label2(4)", "Label2(2)", "Label2(3)", "Label2(5)"};
    for (int i = 1; i < 6; ++i)
        QVERIFY2(gu::test::need<QLabel>(w.get(), order[i - 1])->y() < gu::test::need<QLabel>(w.get(), order[i])->y(),
                 order[i]);

    // The frame disables nothing and recalculates nothing.
    for (const char* cmd : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdPrint", "cmdRAExpl"})
        QVERIFY2(Enabled(w.get(), cmd), cmd);
    // cmdRAOK closes the explanation frame.
    press(w.get(), "cmdRAOK");
    QVERIFY(!Shown(w.get(), "Frame4"));
}

void tst_FrmPackage::settingsFrameSavesWhatOtherWindowsLoad() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmNTaxAnn");
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "300000");
    // Travel of 100000 makes the travel allowance rate affect the tax.
    typeInto(w.get(), "numTravAll", "100000");

    press(w.get(), "cmdSettings");
    QVERIFY(Shown(w.get(), "Frame3"));
    // While Frame3 is open, these five commands are disabled.
    for (const char* cmd : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdPrint", "cmdRAExpl"})
        QVERIFY2(!Enabled(w.get(), cmd), cmd);

    typeInto(w.get(), "numPenContPerc", "5");
    typeInto(w.get(), "numEmpEUIF", "2");
    typeInto(w.get(), "numUIFLimit", "12478");
    typeInto(w.get(), "numProvContPerc", "1.5");
    press(w.get(), "optTAIncRate20");
    press(w.get(), "optCompCarFBRate20");
    press(w.get(), "optCompCarMPYes");
    press(w.get(), "cmdSetupOK");

    QVERIFY(!Shown(w.get(), "Frame3"));
    for (const char* cmd : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdPrint", "cmdRAExpl"})
        QVERIFY2(Enabled(w.get(), cmd), cmd);
    // Recalculated with the new values without Calculate: G = 200000,
    // pension 10000, TI = 300000 - 100000 + 20000 - 10000 = 210000:
    // 28800 + 25 % of 50000, less 11440.
    QCOMPARE(textOf(w.get(), "numPenDeduct"), QStringLiteral("10000.00"));
    // Provident 3000 is 1.5 % of the 200000 used for the pension.
    QCOMPARE(textOf(w.get(), "numProvFund"), QStringLiteral("3000.00"));
    QCOMPARE(textOf(w.get(), "numMAns"), QStringLiteral("29860.00"));

    // A payroll window reads its five settings from what was saved here.
    const gu::SetupRecord payroll = Stored(fx, gu::SetupFields::Payroll);
    QCOMPARE(payroll.EmployeeUIF, 2.0);
    QCOMPARE(payroll.EmployerUIF, 1.0);
    QCOMPARE(payroll.UIFLimit, 12478.0);
    QCOMPARE(payroll.SkillLevy, 1.0);
    QCOMPARE(payroll.TAIncRate8020, 0.2);
    const gu::SetupRecord package = Stored(fx, gu::SetupFields::Package);
    QCOMPARE(package.PensionCont, 5.0);
    QCOMPARE(package.ProvCont, 1.5);
    QCOMPARE(package.CompCarFBRate8020, 0.2);
    QCOMPARE(package.CompCarMPYesNo, true);

    // A package window opened afterwards starts with them.
    OPEN(m, fx, "frmGrossupMon");
    QCOMPARE(textOf(m.get(), "numPenContPerc"), QStringLiteral("5.000"));
    QCOMPARE(textOf(m.get(), "numEmpEUIF"), QStringLiteral("2.000"));
    QCOMPARE(textOf(m.get(), "numUIFLimit"), QStringLiteral("12478"));
    QVERIFY(gu::test::need<QRadioButton>(m.get(), "optTAIncRate20")->isChecked());
    QVERIFY(gu::test::need<QRadioButton>(m.get(), "optCompCarFBRate20")->isChecked());
    QVERIFY(gu::test::need<QRadioButton>(m.get(), "optCompCarMPYes")->isChecked());
}

void tst_FrmPackage::storedRateOutsideTheOptionsIsKept() {
    gu::test::UiFixture fx;
    gu::SetupRecord settings = ExampleSettings();
    settings.TAIncRate8020 = 0.5;
    QVERIFY(Store(fx, settings));
    OPEN(w, fx, "frmNTaxAnn");
    // 0.5 matches neither option, so the 80 % button shows as checked, yet the stored 0.5 is what
    // the calculation uses.
    QVERIFY(gu::test::need<QRadioButton>(w.get(), "optTAIncRate80")->isChecked());
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "300000");
    typeInto(w.get(), "numTravAll", "100000");
    press(w.get(), "cmdCalculate");
    // TI = 300000 - 100000 + 0.5 x 100000 - 15000 = 235000: 47550 - 11440.
    QCOMPARE(textOf(w.get(), "numMAns"), QStringLiteral("36110.00"));

    press(w.get(), "cmdSettings");
    // Choosing the 20 % option and pressing OK replaces the 0.5 with 0.2, and the window
    // recalculates with it.
    press(w.get(), "optTAIncRate20");
    press(w.get(), "cmdSetupOK");
    QCOMPARE(Stored(fx, gu::SetupFields::Package).TAIncRate8020, 0.2);
    // 205000: 28800 + 25 % of 45000, less 11440.
    QCOMPARE(textOf(w.get(), "numMAns"), QStringLiteral("28610.00"));
}

void tst_FrmPackage::missingSettingsStoreIsToldAndTheWindowOpens() {
    gu::test::UiFixture fx;
    // With the settings store missing, opening the window raises one critical message that names
    // the file. The settings read as zero, and a later Calculate adds no further message.
    fx.stores.remove("Settings.mdb");
    fx.messages.expect();
    OPEN(w, fx, "frmGrossupAnn");
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().icon, QMessageBox::Critical);
    QVERIFY2(fx.messages.last().text.contains("Settings.mdb"), qPrintable(fx.messages.last().text));
    QCOMPARE(textOf(w.get(), "numEmpEUIF"), QStringLiteral("0.000"));
    typeInto(w.get(), "numNetMonSalReq", "1000");
    press(w.get(), "cmdCalculate");
    QCOMPARE(fx.messages.count(), 1);
}

void tst_FrmPackage::printPanelDisablesUntilCancel() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    OPEN(w, fx, "frmGrossupMon");
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "20000");

    // Print calculates first.
    press(w.get(), "cmdPrint");
    QCOMPARE(textOf(w.get(), "numGrossSal"), QStringLiteral("26519.97"));
    QVERIFY(Shown(w.get(), "Frame1"));
    for (const char* cmd : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl"}) QVERIFY2(!Enabled(w.get(), cmd), cmd);
    QVERIFY(Enabled(w.get(), "cmdPrint"));
    GU_CHILD(QLineEdit, name, w.get(), "Text1");
    QCOMPARE(name->maxLength(), 50);
    QVERIFY(Shown(w.get(), "Text1"));
    // In the package windows the print panel shows the name field but not Option1.
    QVERIFY(!Shown(w.get(), "Option1"));
    QCOMPARE(textOf(w.get(), "lblName"), QStringLiteral("Taxpayer's name :(max50Chrs."));
    QCOMPARE(textOf(w.get(), "lblNameMax"), QStringLiteral("(max.50 chrs.)"));
    // Enter does not calculate while Calculate is disabled.
    typeInto(w.get(), "numNetMonSalReq", "30000");
    // Return in the name field while Calculate is disabled does nothing, so the gross keeps the
    // figure for 20000.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(textOf(w.get(), "numGrossSal"), QStringLiteral("26519.97"));

    // Cancel closes the panel and re-enables every command.
    press(w.get(), "cmdCancel");
    QVERIFY(!Shown(w.get(), "Frame1"));
    for (const char* cmd : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint"})
        QVERIFY2(Enabled(w.get(), cmd), cmd);
}

void tst_FrmPackage::printWritesTheSalPackageRecord() {
    gu::test::UiFixture fx;
    QVERIFY(Store(fx, ExampleSettings()));
    // The engine writes to the fixture's report store. The preview goes to RecordingPreview and
    // direct printing to a PDF file, whose size shows that something was printed. The context
    // takes both so the window finds them.
    gu::ReportEngine engine(fx.stores.folder().toStdString(), fx.state.ReportDbPath);
    RecordingPreview preview;
    engine.setPreview(&preview);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fx.stores.path("printed.pdf"));
    engine.setPrinter(&printer);
    fx.context.reports = &engine;
    fx.context.printer = &printer;

    OPEN(w, fx, "frmGrossupAnn");
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "200000");
    typeInto(w.get(), "numCompCar", "250000");
    typeInto(w.get(), "numTravAll", "12000");
    typeInto(w.get(), "numMedAidCont", "6000");
    typeInto(w.get(), "numCCMedAidCont", "9000");
    typeInto(w.get(), "numPMems", "24");
    typeInto(w.get(), "txtOtherDet(0)", "Cellphone");
    typeInto(w.get(), "numOtherDet(0)", "100");
    typeInto(w.get(), "txtOtherDet(1)", "Not counted");
    typeInto(w.get(), "txtOtherDet(2)", "Parking");
    typeInto(w.get(), "numOtherDet(2)", "250");
    typeInto(w.get(), "numOtherDetCC(2)", "300");
    // Option3(0) is the Yes button of the R/A directive.
    press(w.get(), "Option3(0)");

    press(w.get(), "cmdPrint");
    // The name contains angle brackets, and the report text must later contain it exactly as
    // typed.
    typeInto(w.get(), "Text1", "Jane <Doe>");
    press(w.get(), "cmdVR");
    QCOMPARE(fx.messages.count(), 0);
    QCOMPARE(fx.state.PrintDestination, std::int16_t{0});
    QCOMPARE(preview.titles,
             QStringList{"Grossup2013 Annual - To export printout click on the suitcase button or goto Help"});
    QVERIFY(!Shown(w.get(), "Frame1"));
    for (const char* cmd : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint"})
        QVERIFY2(Enabled(w.get(), cmd), cmd);

    StoredRecord r;
    QVERIFY(r.read(fx.stores.reportDb()));
    QCOMPARE(r.text("MonAnn"), QStringLiteral("Grossup Salary Package Calculation : Annual"));
    QCOMPARE(r.text("TPName"), QStringLiteral("Jane <Doe>"));
    QCOMPARE(r.number("TPAge"), 40.0);
    QCOMPARE(r.text("MonAnnSal"), QStringLiteral("Net annual salary required"));
    QCOMPARE(r.number("NetMonSal"), 200000.0);
    QCOMPARE(r.number("CostToComp"), 0.0);  // not written by the Grossup windows
    QCOMPARE(r.number("CompCar"), 250000.0);
    QCOMPARE(r.number("CompCarCC"), 0.0);
    QCOMPARE(r.number("TravAll"), 12000.0);
    QCOMPARE(r.number("TravAllCC"), 12000.0);
    QCOMPARE(r.number("MedAidCont"), 6000.0);
    QCOMPARE(r.number("MedAidContCC"), 9000.0);
    QCOMPARE(r.number("PMems"), 24.0);
    QCOMPARE(r.number("AddBens"), 0.0);
    QCOMPARE(r.text("RADirective"), QStringLiteral("Yes"));
    QCOMPARE(r.text("PrinMembers"), QStringLiteral("(R 720pm each)"));
    QCOMPARE(r.text("BenMembers"), QStringLiteral("(R 440pm each)"));
    // Every result as the window shows it.
    const struct {
        const char* field;
        const char* control;
    } results[] = {{"PenDeduct", "numPenDeduct"},   {"PenDeductCC", "numCCPenDeduct"}, {"ProvDeduct", "numProvFund"},
                   {"ProvDeductCC", "numCCProvFund"}, {"RADeduct", "numRADeduct"},     {"MedDeduct", "numMedDeduct"},
                   {"UIFCont", "numUIFCont"},       {"UIFContCC", "numCCUIFCont"},     {"SkillLevy", "numCCSkillLev"},
                   {"TaxDue", "numMAns"},           {"TaxCredit", "numTaxCredit"},     {"TaxDeduct", "numTaxDeduct"},
                   {"GSal", "numGrossSal"},         {"TotCostComp", "numTotCostComp"}};
    // Every result field must equal its control's value exactly.
    for (const auto& res : results) QCOMPARE(r.number(res.field), Value(w.get(), res.control));
    QVERIFY(r.number("GSal") > 200000);
    // With 24 member-months, the stored credit is 5520.
    QCOMPARE(r.number("TaxCredit"), 5520.0);
    // The other expenses: only lines with an amount, blank lines as zeros.
    QCOMPARE(r.text("OEXPTXT"), QStringLiteral("Other Expenses :"));
    QCOMPARE(r.text("ODedTxt0"), QStringLiteral("Cellphone"));
    QCOMPARE(r.text("ODedR0"), QStringLiteral("R"));
    QCOMPARE(r.number("ODedNum0"), 100.0);
    QCOMPARE(r.number("ODedNumCC0"), 100.0);
    // A line with a description but no amount is written blank, with amount 0.
    QCOMPARE(r.text("ODedTxt1"), QString());
    QCOMPARE(r.text("ODedR1"), QString());
    QCOMPARE(r.number("ODedNum1"), 0.0);
    QCOMPARE(r.text("ODedTxt2"), QStringLiteral("Parking"));
    QCOMPARE(r.number("ODedNum2"), 250.0);
    QCOMPARE(r.number("ODedNumCC2"), 300.0);
    QCOMPARE(r.text("ODedTxt3"), QString());
    QCOMPARE(r.text("PlusCompCar1"), QStringLiteral("(plus a 'once-off' cost of R 250 000.00"));
    QCOMPARE(r.text("PlusCompCar2"),
             QStringLiteral("for the company car and this does not include fuel, maintenance etc)."));

    // The report shows the record: the name as typed, the expense lines
    // present and not the blank one, the once-off note.
    const QString report = preview.texts.value(0);
    for (const char* expected : {"Jane <Doe>", "Cellphone", "Parking", "(plus a 'once-off' cost of R 250 000.00",
                                 "Other Expenses :", "E.& O.E."})
        QVERIFY2(report.contains(QString::fromLatin1(expected)), expected);
    QVERIFY(!report.contains("Not counted"));
    // GSal is formatted with the report's grouping pattern before being searched for in the report
    // text.
    QVERIFY2(report.contains(QString::fromStdString(gu::FormatNumber(r.number("GSal"), "### ### ##0.00"))),
             qPrintable(report));

    // Straight to the printer: the same record again, no new preview.
    press(w.get(), "cmdPrint");
    press(w.get(), "cmdPD");
    QCOMPARE(fx.messages.count(), 0);
    QCOMPARE(fx.state.PrintDestination, std::int16_t{1});
    QCOMPARE(preview.titles.size(), 1);
    QVERIFY(QFileInfo(fx.stores.path("printed.pdf")).size() > 0);
    QVERIFY(!Shown(w.get(), "Frame1"));
}

// Each row gives the preview title, heading and amount caption of one window. Only the Netplan
// windows write the typed package, 12345, as CostToComp.
void tst_FrmPackage::printReachesEachWindowsTemplate_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("amountLabel");
    QTest::addColumn<double>("packageCost");
    QTest::newRow("grossup annual") << "frmGrossupAnn"
                                    << "Grossup2013 Annual - To export printout click on the suitcase button or goto Help"
                                    << "Grossup Salary Package Calculation : Annual" << "Net annual salary required"
                                    << 0.0;
    QTest::newRow("grossup monthly") << "frmGrossupMon"
                                     << "Grossup2013 Monthly - To export printout click on the suitcase button or goto Help"
                                     << "Grossup Salary Package Calculation : Monthly" << "Net monthly salary required"
                                     << 0.0;
    // The gross-to-net windows print the net-to-gross label too, and the
    // package amount again as its cost to the company.
    QTest::newRow("netplan annual") << "frmNTaxAnn"
                                    << "Netplan2011 Annual - To export printout click on the suitcase button or goto Help"
                                    << "Netplan Salary Package Calculation : Annual" << "Net annual salary required"
                                    << 12345.0;
    QTest::newRow("netplan monthly") << "frmNTaxMon"
                                     << "Netplan2011 Monthly - To export printout click on the suitcase button or goto Help"
                                     << "Netplan Salary Package Calculation : Monthly" << "Net monthly salary required"
                                     << 12345.0;
}

void tst_FrmPackage::printReachesEachWindowsTemplate() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QString, amountLabel);
    QFETCH(double, packageCost);
    gu::test::UiFixture fx;
    // Only a preview is attached here, since View/Export is the only action used.
    gu::ReportEngine engine(fx.stores.folder().toStdString(), fx.state.ReportDbPath);
    RecordingPreview preview;
    engine.setPreview(&preview);
    fx.context.reports = &engine;

    OPEN(w, fx, window);
    typeInto(w.get(), "numAge", "40");
    typeInto(w.get(), "numNetMonSalReq", "12345");
    press(w.get(), "cmdPrint");
    press(w.get(), "cmdVR");
    QCOMPARE(fx.messages.count(), 0);
    QCOMPARE(preview.titles, QStringList{title});
    QVERIFY2(preview.texts.value(0).contains(heading), qPrintable(preview.texts.value(0)));
    // The amount appears in the report grouped as "12 345.00".
    QVERIFY(preview.texts.value(0).contains("12 345.00"));

    StoredRecord r;
    QVERIFY(r.read(fx.stores.reportDb()));
    QCOMPARE(r.text("MonAnn"), heading);
    QCOMPARE(r.text("MonAnnSal"), amountLabel);
    QCOMPARE(r.number("NetMonSal"), 12345.0);
    QCOMPARE(r.number("CostToComp"), packageCost);
    // With no name, no directive, no expenses and no car, these fields are written empty or "No".
    QCOMPARE(r.text("TPName"), QString());
    QCOMPARE(r.text("RADirective"), QStringLiteral("No"));
    QCOMPARE(r.text("OEXPTXT"), QString());
    QCOMPARE(r.text("PlusCompCar1"), QString());
}

void tst_FrmPackage::openInTheMainWindowAndCloseWithOk() {
    gu::test::UiFixture fx;
    // The main window is built from the registry's entries with empty hooks, and opens each
    // calculator by name.
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    main.resize(1400, 1100);
    main.show();
    for (const QString& name : kWindows) {
        QWidget* w = main.openWindow(name);
        QVERIFY2(w != nullptr, qPrintable(name));
        // A fixed frame; the monthly Grossup window has no minimise button either.
        const Qt::WindowFlags frame = w->parentWidget()->windowFlags();
        QVERIFY2(!frame.testFlag(Qt::WindowMaximizeButtonHint), qPrintable(name));
        QCOMPARE(frame.testFlag(Qt::WindowMinimizeButtonHint), name != "frmGrossupMon");
        QVERIFY2(frame.testFlag(Qt::WindowCloseButtonHint), qPrintable(name));
    }
    QCOMPARE(main.mdiArea()->subWindowList().size(), 4);

    typeInto(main.findWindow("frmNTaxMon"), "numNetMonSalReq", "123");
    // After OK, findWindow returns null at once, but the subwindow count drops only later, so
    // QTRY_COMPARE polls for it.
    press(main.findWindow("frmNTaxMon"), "cmdOk");
    QVERIFY(main.findWindow("frmNTaxMon") == nullptr);
    QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 3);
    // Opened again it starts afresh.
    QWidget* again = main.openWindow("frmNTaxMon");
    QCOMPARE(textOf(again, "numNetMonSalReq"), QStringLiteral("0.00"));
}

GU_TEST_CLASS(tst_FrmPackage)
#include "tst_frmpackage.moc"
