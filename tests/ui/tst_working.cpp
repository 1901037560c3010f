// The Working command and panel of the calculator windows, and the working
// on paper: the steps of the worked examples as the window lists them, the
// figure in focus alone, the panel following each Calculate, its closing,
// and "Include the working" adding its pages to the printed PDF.

#include "testclasses.h"
#include "inmainwindow.h"
#include "payrollwindowtest.h"
#include "windowfit.h"

#include "ui/calculator/calculatorwindow.h"
#include "ui/calculator/workingpanel.h"
#include "ui/payroll/frmdaily.h"
#include "ui/payroll/frmmonthly.h"
#include "ui/payroll/frmweekly.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QPushButton>

#include <memory>

using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// Drives the calculator windows through the Working command and checks the panel's text, wrapping,
// focus option, refreshing, closing and layout, and the pages it adds to a printed PDF. Each
// payroll test looks up an Example by window name, builds and calculates it with Opened, then
// reads the panel through PanelText and cuts one figure's steps out with FigureLines.
// CalculatorWithoutWorking is a minimal calculator that records nothing, so the panel's fallback
// text kNoWorking can be compared. Each test makes its own UiFixture and window, so nothing
// carries from one row to the next. Tests call fx.messages.expect() before a calculation they
// expect refused, and otherwise check that the message count stays zero.
const QString kNoWorking = "No working is recorded for this calculator.";

// Lets the Example table hold one plain function pointer per window type; each call builds a fresh
// window bound to the given context and hands its ownership to the caller.
template <class Window>
std::unique_ptr<QWidget> Make(gu::AppContext& context) {
    return std::make_unique<Window>(context);
}

// A payroll window of the worked examples, made afresh for each test.
struct Example {
    QString window;
    std::unique_ptr<QWidget> (*make)(gu::AppContext&);
    // Opened and includeTheWorkingAddsPages type these pairs in order, stepping by two; their i +
    // 1 < size guard would skip an odd trailing entry.
    QStringList typed;  // field, text, ...
    // Must also be one of the names in typed: followsEachCalculate finds the example's own salary
    // as the entry after it.
    QString salaryField;
    QString tax;          // the Tax figure the example gives, as the working writes it
    QString otherSalary;  // typed for the refresh, and the Tax it gives
    QString otherTax;
};

// Finds an example by a linear scan of a function-local static table, built once on the first
// call. An unknown name returns the monthly example rather than failing. The reference stays valid
// for the whole run; the tests copy it.
const Example& ExampleOf(const QString& window) {
    // Each row gives the window, its maker, the typed inputs, the salary field, the Tax the worked
    // example gives, and a second salary with its Tax; the last Tax step of the panel must end
    // with these amounts.
    static const Example examples[] = {
        {"frmMonthly", Make<gu::frmMonthly>,
         {"silgEdit9", "40", "silgEdit10", "20000", "dtMStartDate", "01032012", "dtMEndDate", "31032012"},
         "silgEdit10", "R 3 113.33", "10000", "R 846.67"},
        {"frmWeekly", Make<gu::frmWeekly>, {"silgEdit14", "40", "silgEdit21", "5", "silgEdit22", "5", "sidbEdit2", "5000"},
         "sidbEdit2", "R 824.23", "3000", "R 320.00"},
        {"frmDaily", Make<gu::frmDaily>, {"silgEdit23", "40", "sidbEdit1", "1000"}, "sidbEdit1", "R 165.36", "500",
         "R 46.17"},
    };
    for (const Example& example : examples)
        if (example.window == window) return example;
    return examples[0];
}

// Gives a payroll test one row per window, each named after the window's object name and carrying
// it for QFETCH and ExampleOf.
void AddPayrollRows() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"frmMonthly", "frmWeekly", "frmDaily"}) QTest::newRow(name) << QString(name);
}

// The window of the example shown, with its example typed and calculated.
std::unique_ptr<QWidget> Opened(gu::test::UiFixture& fx, const Example& example) {
    std::unique_ptr<QWidget> window = example.make(fx.context);
    // Null when the window cannot be shown active, so every caller QVERIFYs the result before
    // touching it.
    if (!gu::test::showActive(window.get())) return nullptr;
    for (int i = 0; i + 1 < example.typed.size(); i += 2) typeInto(window.get(), example.typed[i], example.typed[i + 1]);
    // Calculates once, so the panel has figures to explain when Working is pressed.
    press(window.get(), "cmdCalculate");
    return window;
}

QString PanelText(const QWidget* window) {
    const auto* text = gu::test::need<QTextEdit>(window, "txtWorking");
    // An empty string when the window has no txtWorking edit, so a comparison fails with a visible
    // difference instead of dereferencing null.
    return text ? text->toPlainText() : QString();
}

// The lines of a figure's steps as the panel lists them, its name first.
QStringList FigureLines(const QString& text, const QString& figure) {
    QStringList lines;
    bool in = false;
    for (const QString& line : text.split('\n')) {
        // A line without a leading space is a heading: collecting starts only when it is exactly
        // the figure name and a colon, and any other heading stops it; indented lines follow the
        // last heading's choice. An empty line, such as the one a trailing newline leaves after
        // split, also ends the section. For "Tax:\n  a\nSDLAmount:\n  b" and "Tax" the result is
        // "Tax:" and "  a". An absent figure gives an empty list.
        if (!line.startsWith(' ')) in = line == figure + ':';
        if (in) lines << line;
    }
    return lines;
}

// The first two lines the view shows one above the other that split an
// amount ("R 20" over "000.00") or a percentage, or nothing.
QString AmountBrokenAcrossLines(QTextEdit* view) {
    // Matches a line ending in R followed only by groups of one to three digits, such as "R 20" or
    // a bare "R": the front of an amount cut off by a wrap.
    static const QRegularExpression kAmountStart(QStringLiteral(R"((^|\s)R(\s\d{1,3})*$)"));
    // A trailing digit, so that a next line starting with % means a percentage was cut from its
    // number.
    static const QRegularExpression kNumberEnd(QStringLiteral(R"(\d$)"));
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // Compares each pair of consecutive visual lines within one block; lines in different
        // blocks are separate paragraphs and are never paired.
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QTextLine next = layout->lineAt(i + 1);
            // The upper line is trimmed so a space left at the wrap point does not defeat the $
            // anchors; the lower line is left untrimmed, so only one whose very first character is
            // a digit counts as the rest of an amount.
            const QString above = block.text().mid(line.textStart(), line.textLength()).trimmed();
            const QString below = block.text().mid(next.textStart(), next.textLength());
            const bool splitsAmount = kAmountStart.match(above).hasMatch() && !below.isEmpty() && below[0].isDigit();
            const bool splitsPercent = kNumberEnd.match(above).hasMatch() && below.startsWith('%');
            // For example "The rebate at the age of 40: R 11" over "440.00" returns "The rebate at
            // the age of 40: R 11 | 440.00", which the caller prints on failure.
            if (splitsAmount || splitsPercent) return above + " | " + below;
        }
    }
    return {};
}

// A calculator that records no working of its own: OK and Calculate in a
// row, nothing to print.
class CalculatorWithoutWorking : public gu::CalculatorWindow {
public:
    // Passes a null second argument to CalculatorWindow and lays out just OK and Calculate in one
    // row, handing both to setUpCalculator; the object names are the ones
    // windowWithoutWorkingSaysSo presses.
    explicit CalculatorWithoutWorking(gu::AppContext& context) : CalculatorWindow(context, nullptr) {
        auto* row = new QHBoxLayout(this);
        auto* okButton = new QPushButton("&OK", this);
        okButton->setObjectName("cmdOk");
        auto* calculateButton = new QPushButton("&Calculate", this);
        calculateButton->setObjectName("cmdCalculate");
        row->addWidget(okButton);
        row->addWidget(calculateButton);
        setUpCalculator({.ok = okButton, .calculate = calculateButton});
    }
    // Calculating changes nothing, so after Calculate there is still no working to show.
    void calculate() override {}

protected:
    // Gives no print request for any argument.
    std::optional<gu::PrintRequest> printRequest(int) override { return std::nullopt; }
};

// Joins the text of every page from the given index to the end, a newline after each; passing
// plain.pageCount() yields only the pages added after the report's own.
QString AllPdfText(QPdfDocument& pdf, int from = 0) {
    QString text;
    for (int page = from; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + '\n';
    return text;
}

}  // namespace

// Qt Test class whose private slots are the test functions; each slot ending in _data builds the
// rows its namesake reads with QFETCH.
class tst_Working : public QObject {
    Q_OBJECT

private slots:
    void listsTheStepsOfTheWorkedExample_data() { AddPayrollRows(); }
    void listsTheStepsOfTheWorkedExample();
    void onlyTheFigureInFocus_data() { AddPayrollRows(); }
    void onlyTheFigureInFocus();
    void followsEachCalculate_data() { AddPayrollRows(); }
    void followsEachCalculate();
    void closesWithEscapeAndItsButton();
    void windowClosesFromAnyState_data();
    void windowClosesFromAnyState();
    void refusedCalculationIsSaid();
    void windowWithoutWorkingSaysSo();
    void aFrameThatResizesTheWindowTakesItsPlace();
    void aMaximisedWindowMakesRoomWithin();
    void includeTheWorkingAddsPages_data() { AddPayrollRows(); }
    void includeTheWorkingAddsPages();
    // Rows come from the shared calculator list, and each calculator is opened inside the main
    // window rather than through ExampleOf.
    void everyCalculatorOpensItBesideItsResults_data() { gu::test::AddCalculatorRows(); }
    void everyCalculatorOpensItBesideItsResults();
};

void tst_Working::listsTheStepsOfTheWorkedExample() {
    QFETCH(QString, window);
    const Example example = ExampleOf(window);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = Opened(fx, example);
    QVERIFY(w);
    GU_CHILD(gu::WorkingPanel, panel, w.get(), "fraWorking");
    // Calculate alone leaves the panel hidden; only Working opens it.
    QVERIFY(panel->isHidden());
    const int width = w->width();

    QCOMPARE(textOf(w.get(), "cmdWorking"), QString("Wor&king"));
    press(w.get(), "cmdWorking");
    QVERIFY(panel->isVisible());
    // Opening widens the window by exactly the panel's width plus 4 pixels, instead of squeezing
    // the controls already there.
    QCOMPARE(w->width(), width + panel->width() + 4);
    // Beside the results, not over them.
    GU_CHILD(QWidget, tax, w.get(), "numMAns");
    // numMAns is the Tax result field, as onlyTheFigureInFocus pairs it.
    QVERIFY(panel->geometry().left() > tax->geometry().right());
    QVERIFY(gu::test::need<QTextEdit>(w.get(), "txtWorking")->hasFocus());

    const QString text = PanelText(w.get());
    // The bracket step is checked only for the monthly window; for the other two the || lets this
    // pass.
    QVERIFY2(text.contains("R 240 000.00 lies in the scale's bracket from R 160 000.00") || window != "frmMonthly",
             qPrintable(text));
    // The age 40 here is the value each example types into its first field.
    QVERIFY2(text.contains("The rebate at the age of 40: R 11 440.00"), qPrintable(text));
    const QStringList taxLines = FigureLines(text, "Tax");
    // More than five lines: the heading and at least five steps.
    QVERIFY2(taxLines.size() > 5, qPrintable(text));
    // For the monthly window the last line must end with "R 3 113.33", the example's tax.
    QVERIFY2(taxLines.last().startsWith("  The period's tax, not below nil: ") && taxLines.last().endsWith(example.tax),
             qPrintable(taxLines.join('\n')));
    // Each figure the window shows has its steps.
    for (const char* figure : {"MedicalDeduction", "EmployeeUIFAmount", "EmployerUIFAmount", "SDLAmount", "TaxCredit",
                               "TotalTaxDeduction"})
        QVERIFY2(FigureLines(text, figure).size() > 1, figure);
    // Neither Calculate nor opening the panel raised a message.
    QCOMPARE(fx.messages.count(), 0);

    // Read-only text that can be selected and copied.
    auto* view = gu::test::need<QTextEdit>(w.get(), "txtWorking");
    QVERIFY(view->isReadOnly());
    view->selectAll();
    view->copy();
    // Copying everything gives back exactly the plain text, so the selection and clipboard carry
    // the steps unchanged.
    QCOMPARE(QApplication::clipboard()->text(), text);

    // The panel is narrower than many steps: they wrap, but never inside an
    // amount or a percentage.
    const QString broken = AmountBrokenAcrossLines(view);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void tst_Working::onlyTheFigureInFocus() {
    QFETCH(QString, window);
    const Example example = ExampleOf(window);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = Opened(fx, example);
    QVERIFY(w);
    press(w.get(), "cmdWorking");
    GU_CHILD(QCheckBox, only, w.get(), "chkWorkingFocus");
    QCOMPARE(only->text(), QString("On&ly the figure in focus"));
    // The option starts unchecked, so the whole working shows first.
    QVERIFY(!only->isChecked());

    // No result field has had the focus yet.
    press(only);
    // Before any result field has had the focus, the panel shows a prompt instead of a figure.
    QCOMPARE(PanelText(w.get()), QString("Click a result field: the working of its figure shows here."));

    const struct {
        const char* field;
        const char* figure;
    } figures[] = {{"numMAns", "Tax"},
                   {"numMAns3", "SDLAmount"},
                   {"numMAns1", "EmployeeUIFAmount"},
                   {"numTaxLiability", "TotalTaxDeduction"}};
    for (const auto& f : figures) {
        GU_CHILD(QWidget, field, w.get(), f.field);
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        const QString text = PanelText(w.get());
        QVERIFY2(text.startsWith(QString(f.figure) + ":\n"), qPrintable(text));
        // text.count('\n') equals the number of lines when each, the last included, ends with a
        // newline, so equality means every line belongs to the one figure.
        QCOMPARE(FigureLines(text, f.figure).size(), text.count('\n'));  // that figure's steps alone
    }
    // The last field clicked is numTaxLiability, whose TotalTaxDeduction steps end with the
    // example's tax amount.
    QVERIFY(PanelText(w.get()).endsWith(example.tax + "\n"));

    // The focus in the panel keeps the figure that had it before.
    press(only);
    QVERIFY(PanelText(w.get()).startsWith("MedicalDeduction:\n"));
    gu::test::focus(only);
    press(only);
    // With the checkbox itself focused, checking it again shows the figure of the last result
    // field focused, TotalTaxDeduction, not the prompt.
    QVERIFY(PanelText(w.get()).startsWith("TotalTaxDeduction:\n"));
}

void tst_Working::followsEachCalculate() {
    QFETCH(QString, window);
    const Example example = ExampleOf(window);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = Opened(fx, example);
    QVERIFY(w);
    press(w.get(), "cmdWorking");
    QVERIFY(FigureLines(PanelText(w.get()), "Tax").last().endsWith(example.tax));

    // Typed, not yet calculated: the working is that of the figures shown.
    typeInto(w.get(), example.salaryField, example.otherSalary);
    // Typing alone leaves the working of the figures last calculated.
    QVERIFY(FigureLines(PanelText(w.get()), "Tax").last().endsWith(example.tax));
    press(w.get(), "cmdCalculate");
    QVERIFY2(FigureLines(PanelText(w.get()), "Tax").last().endsWith(example.otherTax), qPrintable(PanelText(w.get())));
    // Recalculating keeps the panel open and refreshes it in place.
    QVERIFY(gu::test::need<QWidget>(w.get(), "fraWorking")->isVisible());

    // Enter calculates too.
    GU_CHILD(QWidget, salary, w.get(), example.salaryField);
    // Types the example's own salary, taken from the entry after salaryField in typed, such as
    // "20000" after "silgEdit10".
    gu::test::typeKeys(salary, example.typed[example.typed.indexOf(example.salaryField) + 1]);
    QTest::keyClick(salary, Qt::Key_Return);
    // Return in the field recalculates, so the last Tax step ends with the example's tax again.
    QVERIFY(FigureLines(PanelText(w.get()), "Tax").last().endsWith(example.tax));

    // Working works the case out first, as Calculate does.
    typeInto(w.get(), example.salaryField, example.otherSalary);
    // Pressing Working with uncalculated input calculates first, so the steps end with otherTax.
    press(w.get(), "cmdWorking");
    QVERIFY(FigureLines(PanelText(w.get()), "Tax").last().endsWith(example.otherTax));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_Working::closesWithEscapeAndItsButton() {
    const Example example = ExampleOf("frmMonthly");
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = Opened(fx, example);
    QVERIFY(w);
    const int width = w->width();
    GU_CHILD(QWidget, panel, w.get(), "fraWorking");
    GU_CHILD(QPushButton, command, w.get(), "cmdWorking");

    press(command);
    // Escape goes to whichever widget holds the focus, here the one Working gave it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(panel->isHidden());
    QCOMPARE(w->width(), width);
    // Closing hands the focus back to the Working command.
    QVERIFY(command->hasFocus());

    // In a field Escape first puts back what it held; then it closes the panel.
    press(command);
    GU_CHILD(QWidget, salary, w.get(), "silgEdit10");
    gu::test::typeKeys(salary, "123");
    // The first Escape puts back "20000" in place of the typed "123" and leaves the panel open;
    // only the second one closes it.
    QTest::keyClick(salary, Qt::Key_Escape);
    QVERIFY(panel->isVisible());
    QCOMPARE(textOf(salary), QString("20000"));
    QTest::keyClick(salary, Qt::Key_Escape);
    QVERIFY(panel->isHidden());
    QCOMPARE(w->width(), width);

    press(command);
    press(w.get(), "cmdWorkingClose");
    QVERIFY(panel->isHidden());
    QCOMPARE(w->width(), width);

    // Print brings its panel in front: the Working panel goes.
    press(command);
    // Print hides the Working panel and disables the command until Cancel closes the print panel.
    press(w.get(), "cmdPrint");
    QVERIFY(panel->isHidden());
    QVERIFY(gu::test::need<QWidget>(w.get(), "fraPrint")->isVisible());
    QVERIFY(!command->isEnabled());
    press(w.get(), "cmdCancel");
    QVERIFY(command->isEnabled());
    // Neither panel leaves any width behind.
    QCOMPARE(w->width(), width);
}

// Four states times two ways of closing: eight rows, each named by its state and its way.
void tst_Working::windowClosesFromAnyState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("byOk");
    for (const char* state : {"panel open", "focus in the panel", "figure in focus", "refused"}) {
        QTest::newRow(qPrintable(QString(state) + ", OK")) << QString(state) << true;
        QTest::newRow(qPrintable(QString(state) + ", close box")) << QString(state) << false;
    }
}

void tst_Working::windowClosesFromAnyState() {
    QFETCH(QString, state);
    QFETCH(bool, byOk);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = Opened(fx, ExampleOf("frmMonthly"));
    QVERIFY(w);
    press(w.get(), "cmdWorking");
    // "focus in the panel" needs no step, since pressing Working has already put the focus in
    // txtWorking, as listsTheStepsOfTheWorkedExample checks.
    if (state == "figure in focus") {
        press(w.get(), "chkWorkingFocus");
        QTest::mouseClick(gu::test::need<QWidget>(w.get(), "numMAns"), Qt::LeftButton);
    } else if (state == "refused") {
        // The same dates refusedCalculationIsSaid shows refused, so the window closes with the
        // refusal text in its panel.
        typeInto(w.get(), "dtMStartDate", "15032012");
        typeInto(w.get(), "dtMEndDate", "10042012");
        // Expecting the message first keeps the refusal from counting against the test.
        fx.messages.expect();
        press(w.get(), "cmdCalculate");
    } else if (state == "panel open") {
        gu::test::focus(gu::test::need<QWidget>(w.get(), "silgEdit9"));
    }
    if (byOk) press(w.get(), "cmdOk");
    else QVERIFY(w->close());
    QVERIFY(!w->isVisible());
}

void tst_Working::refusedCalculationIsSaid() {
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = Opened(fx, ExampleOf("frmMonthly"));
    QVERIFY(w);
    press(w.get(), "cmdWorking");
    typeInto(w.get(), "dtMStartDate", "15032012");
    typeInto(w.get(), "dtMEndDate", "10042012");
    fx.messages.expect();
    press(w.get(), "cmdCalculate");
    // Exactly one message, the refusal.
    QCOMPARE(fx.messages.count(), 1);
    // The figures stay as they were; the panel says why it explains none.
    QCOMPARE(textOf(w.get(), "numMAns"), QString("3113.33"));
    const QString refused = "The calculation was refused, so there are no figures to explain: put right the value "
                            "its message named and calculate again.";
    QCOMPARE(PanelText(w.get()), refused);

    // Only the end date is put right; 15 to 31 March, both days counted, gives 31 - 15 + 1 = 17
    // days.
    typeInto(w.get(), "dtMEndDate", "31032012");
    press(w.get(), "cmdCalculate");
    QVERIFY(PanelText(w.get()).contains("From 15/03/2012 to 31/03/2012: 17 days"));
}

void tst_Working::windowWithoutWorkingSaysSo() {
    gu::test::UiFixture fx;
    CalculatorWithoutWorking window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    press(&window, "cmdWorking");
    QVERIFY(gu::test::need<QWidget>(&window, "fraWorking")->isVisible());
    // The same fallback text holds through the focus option and Calculate, and OK still closes the
    // window.
    QCOMPARE(PanelText(&window), kNoWorking);
    press(&window, "chkWorkingFocus");
    QCOMPARE(PanelText(&window), kNoWorking);
    press(&window, "cmdCalculate");
    QCOMPARE(PanelText(&window), kNoWorking);
    press(&window, "cmdOk");
    QVERIFY(!window.isVisible());
}

// The loan schedule widens the window for its grid and comes in front: the
// panel goes, and the window takes the schedule's size and then its own
// back, with nothing of the panel's width left over.
void tst_Working::aFrameThatResizesTheWindowTakesItsPlace() {
    gu::test::CalculatorInMain open("frmLoans");
    QWidget* loans = open.window;
    QVERIFY(loans);
    typeInto(loans, "numPrinAmount", "100000");
    typeInto(loans, "numPeriod", "240");
    typeInto(loans, "numIntRate", "10");
    press(loans, "cmdCalculate");
    // The size before the panel opens, which the window must return to at the end.
    const QSize size = loans->size();
    press(loans, "cmdWorking");
    GU_CHILD(QWidget, panel, loans, "fraWorking");
    QVERIFY(panel->isVisible());
    QVERIFY(loans->width() > size.width());

    press(loans, "cmdMonAmort");
    GU_CHILD(QWidget, grid, loans, "fraGrid");
    QVERIFY(grid->isVisible());
    QVERIFY(panel->isHidden());
    // The grid lies wholly inside the window, so the window grew to fit it.
    QVERIFY(loans->rect().contains(grid->geometry()));
    press(loans, "cmdGridClose");
    // After the grid closes the size equals the one measured before Working, so neither the
    // panel's width nor the grid's remains.
    QCOMPARE(loans->size(), size);
}

// A window maximised in the main window keeps its frame's size: the panel
// takes the room beside the window's controls.
void tst_Working::aMaximisedWindowMakesRoomWithin() {
    gu::test::CalculatorInMain open("frmMonthly");
    QWidget* monthly = open.window;
    QVERIFY(monthly);
    auto* frame = qobject_cast<QMdiSubWindow*>(monthly->parentWidget());
    QVERIFY(frame);
    frame->showMaximized();
    // Lets the maximise take effect before any size is read.
    QApplication::processEvents();
    const QSize frameSize = frame->size();
    const int width = monthly->width();
    press(monthly, "cmdWorking");
    GU_CHILD(QWidget, panel, monthly, "fraWorking");
    QVERIFY(panel->isVisible());
    // Maximised, the frame keeps its size, and the window fits in its contents.
    QCOMPARE(frame->size(), frameSize);
    QVERIFY(frame->contentsRect().contains(monthly->geometry()));
    QVERIFY(panel->geometry().left() > gu::test::need<QWidget>(monthly, "numMAns")->geometry().right());
    press(monthly, "cmdWorkingClose");
    QCOMPARE(monthly->width(), width);
    QCOMPARE(frame->size(), frameSize);
}

void tst_Working::includeTheWorkingAddsPages() {
    QFETCH(QString, window);
    const Example example = ExampleOf(window);
    gu::test::UiFixture fx;
    std::unique_ptr<QWidget> w = example.make(fx.context);
    // Made before the window is shown; reports.pdf is the first output file, and reports.printer
    // is pointed at a second file below so the two can be compared.
    gu::test::ReportSetup reports(fx, w.get());
    QVERIFY(gu::test::showActive(w.get()));
    for (int i = 0; i + 1 < example.typed.size(); i += 2) typeInto(w.get(), example.typed[i], example.typed[i + 1]);
    press(w.get(), "cmdCalculate");

    press(w.get(), "cmdPrint");
    GU_CHILD(QCheckBox, include, w.get(), "chkIncludeWorking");
    QCOMPARE(include->text(), QString("Include the &working"));
    QVERIFY(!include->isChecked());
    press(w.get(), "cmdPD");
    QVERIFY(reports.printed());
    QPdfDocument plain;
    QCOMPARE(plain.load(reports.pdf), QPdfDocument::Error::None);
    // Unchecked, no page carries the word "Working".
    QVERIFY(!AllPdfText(plain).contains("Working"));

    const QString withWorking = fx.stores.path("with working.pdf");
    // A second file, so the plain PDF stays loaded for the comparisons below.
    reports.printer.setOutputFileName(withWorking);
    press(w.get(), "cmdPrint");
    // Checks the option in the reopened print panel.
    press(include);
    press(w.get(), "cmdPD");
    QPdfDocument pdf;
    QCOMPARE(pdf.load(withWorking), QPdfDocument::Error::None);
    QVERIFY2(pdf.pageCount() > plain.pageCount(), qPrintable(QString::number(pdf.pageCount())));
    // The report's pages as they were, then the working on its own pages.
    const QString report = pdf.getAllText(plain.pageCount() - 1).text();
    QVERIFY2(report.contains(plain.getAllText(plain.pageCount() - 1).text().section('\n', 0, 3)), qPrintable(report));
    QVERIFY2(!report.contains("Working") && !report.contains("The rebate"), qPrintable(report));
    const QString working = AllPdfText(pdf, plain.pageCount());
    QVERIFY2(working.startsWith("Working"), qPrintable(working));
    QVERIFY2(working.contains(w->windowTitle()), qPrintable(working));
    for (const QString& shown :
         {QString("MedicalDeduction"), QString("TotalTaxDeduction"), QString("The rebate at the age of 40: R 11 440.00"),
          "The period's tax, not below nil: " + example.tax})
        QVERIFY2(working.simplified().contains(shown), qPrintable(shown + "\n" + working));
    QCOMPARE(fx.messages.count(), 0);

    // The preview shows the same pages.
    press(w.get(), "cmdPrint");
    // The preview goes through reports.presenter instead of writing a file.
    press(w.get(), "cmdVR");
    QVERIFY(reports.presenter.lastWindow());
}

void tst_Working::everyCalculatorOpensItBesideItsResults() {
    QFETCH(QString, window);
    gu::test::CalculatorInMain open(window);
    QWidget* calculator = open.window;
    QVERIFY(calculator);
    auto* frame = qobject_cast<QMdiSubWindow*>(calculator->parentWidget());
    QVERIFY(frame);
    const QSize size = frame->size();
    GU_CHILD(QPushButton, command, calculator, "cmdWorking");
    QVERIFY2(command->isVisible(), "no Working command");
    // Skipped when the command is disabled, which the skip message ties to an empty register.
    if (!command->isEnabled()) QSKIP("nothing to explain yet (an empty register)");
    // Allowed before pressing, since a window that refuses its empty case raises a message.
    open.fx.messages.allowAll();  // a window that refuses its empty case says so
    press(command);
    GU_CHILD(gu::WorkingPanel, panel, calculator, "fraWorking");
    QVERIFY(panel->isVisible());
    QVERIFY(!PanelText(calculator).isEmpty());
    // Every calculator records its working.
    QVERIFY2(PanelText(calculator) != kNoWorking, qPrintable(window));
    // Beside the window's controls, in the main window's room.
    QVERIFY2(gu::test::WhatDoesNotFit(calculator, panel).isEmpty(), qPrintable(gu::test::WhatDoesNotFit(calculator, panel)));
    QVERIFY2(frame->contentsRect().contains(calculator->geometry()), "the frame cuts the window off");
    // MDI frames are children of the area's viewport, so the viewport's rect and the frame's
    // geometry share coordinates.
    const QRect room = open.main.mdiArea()->viewport()->rect();
    QVERIFY2(room.contains(frame->geometry()),
             qPrintable(QString("%1 x %2 at %3 in %4 x %5")
                            .arg(frame->width())
                            .arg(frame->height())
                            .arg(frame->x())
                            .arg(room.width())
                            .arg(room.height())));
    // Only direct children are checked, and each visible one must keep clear of the panel.
    for (const QWidget* other : calculator->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != panel && other->isVisible())
            QVERIFY2(!other->geometry().intersects(panel->geometry()), qPrintable(other->objectName()));
    QCOMPARE(QAccessible::queryAccessibleInterface(gu::test::need<QWidget>(calculator, "txtWorking"))
                 ->text(QAccessible::Name),
             QString("Working"));

    // Escape closes the panel and the frame returns to its size before Working.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(panel->isHidden());
    QCOMPARE(frame->size(), size);
}

GU_TEST_CLASS(tst_Working)
#include "tst_working.moc"
