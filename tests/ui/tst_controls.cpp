// The controls layer on its own: each control's notifications as the
// windows rely on them.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "store/reportengine.h"
#include "ui/charts/chartpicture.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/datefield.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/textfield.h"
#include "ui/controls/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QValueAxis>

using gu::test::leave;
using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;
using gu::test::typeKeys;

namespace {

// A window holding one control and a button to take the focus.
template <class Control>
struct Host {
    QWidget window;
    Control* control;
    QPushButton* other;

    // The control and the button are children of window, which owns and deletes them; the window
    // stays hidden unless a test shows it or focus() activates it.
    Host() {
        auto* layout = new QVBoxLayout(&window);
        control = new Control(&window);
        control->setObjectName(QStringLiteral("control"));
        other = new QPushButton(QStringLiteral("Other"), &window);
        layout->addWidget(control);
        layout->addWidget(other);
        // Shown so the control is visible to its window once the window is shown.
        control->show();
    }
};

}  // namespace

class tst_Controls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void messageServiceGivesTitleAndFocus();
    void busyGuardAndNormalPointer();
    void twipsFollowTheScreen();

    void numberFieldNotifiesEachChange();
    void numberFieldRereadsOnLeaving_data();
    void numberFieldRereadsOnLeaving();
    void numberFieldLeavingTakesTheShownValue();
    void numberFieldShowsValuesWithoutLocale_data();
    void numberFieldShowsValuesWithoutLocale();
    void numberFieldAcceptsOnlyNumbers_data();
    void numberFieldAcceptsOnlyNumbers();
    void numberFieldTakesPastedAmounts_data();
    void numberFieldTakesPastedAmounts();
    void numberFieldTellsOfAMinus();
    void numberFieldReadsAsTheCommandLine_data();
    void numberFieldReadsAsTheCommandLine();
    void numberFieldOutOfRange_data();
    void numberFieldOutOfRange();
    void numberFieldOutOfRangeMessageReturnsFocus();
    void resultFieldKeepsItsValue();
    void resultFieldShowsEveryDigitOnTheWindowsColour();
    void chartPictureDrawsTheSeries();
    void chartPictureLabelsPrintNoSmallerThanSmallPrint_data();
    void chartPictureLabelsPrintNoSmallerThanSmallPrint();

    void dateFieldBlank();
    void dateFieldTyping();
    void dateFieldChecks_data();
    void dateFieldChecks();
    void dateFieldSetSerial();

    void textFieldMaxLength();
    void spinButtonHalves();

    void printPanelDefault();
    void printPanelSignals();
    void printPanelFinanceVariant();

    void setupFramePayrollVariant();
    void setupFramePackageVariant();
    void setupFrameOptionRule_data();
    void setupFrameOptionRule();
    void setupFrameMaintenancePlan();
    void setupFrameFieldChangesAtOnce();
    void setupFrameRecordToSave();
    void setupFrameOk();
};

// Set once for the whole test case, so every shown text below with a point and no grouping also
// proves the fields ignore the default locale.
void tst_Controls::initTestCase() {
    // Fields must not follow the locale: a German one would show "3.113,33".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void tst_Controls::messageServiceGivesTitleAndFocus() {
    gu::test::RecordingMessageService messages;
    Host<gu::NumberField> host;
    QVERIFY(gu::test::showActive(&host.window));
    host.other->setFocus();

    QCOMPARE(gu::ApplicationTitle(), QString("Grossup 2013"));
    // Two messages are announced before they are shown.
    messages.expect(2);
    gu::Message untitled;
    untitled.text = QStringLiteral("text");
    // The untitled message gets the application title; passing the control asks for the focus to
    // go back to it afterwards, which is why it holds the focus though other had it.
    messages.show(&host.window, untitled, host.control);
    QCOMPARE(messages.last().title, QString("Grossup 2013"));
    QVERIFY(host.control->hasFocus());

    // Fields in order: text, title, icon, buttons.
    gu::Message titled{QStringLiteral("other"), QStringLiteral("Incorrect Date"), QMessageBox::Critical,
                       QMessageBox::Ok};
    messages.show(&host.window, titled);
    QCOMPARE(messages.last().title, QString("Incorrect Date"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(messages.count(), 2);
}

void tst_Controls::busyGuardAndNormalPointer() {
    QVERIFY(QApplication::overrideCursor() == nullptr);
    {
        // The guard sets the wait cursor for as long as it lives and removes it when destroyed.
        gu::BusyGuard busy;
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Two stacked override cursors, both removed by one RestoreNormalPointer call, where
    // QApplication::restoreOverrideCursor would pop only one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gu::RestoreNormalPointer();
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void tst_Controls::twipsFollowTheScreen() {
    QWidget widget;
    // 1440 twips make one inch, so they come to the logical DPI; 720 are half an inch, rounded, so
    // 96 DPI gives 48.
    QCOMPARE(gu::TwipsToPixelsX(widget, 1440), widget.logicalDpiX());
    QCOMPARE(gu::TwipsToPixelsY(widget, 720), qRound(widget.logicalDpiY() / 2.0));
    QCOMPARE(gu::TwipsToPixels(widget, QSize(2880, 1440)), QSize(2 * widget.logicalDpiX(), widget.logicalDpiY()));
}

void tst_Controls::numberFieldNotifiesEachChange() {
    Host<gu::NumberField> host;
    QSignalSpy changes(host.control, &gu::NumberField::valueChanged);
    typeKeys(host.control, QStringLiteral("12.5"));
    // Four keys, four signals: "1" gives 1, "12" 12, "12." still 12 and "12.5" 12.5; typing
    // notifies on every key even when the number stays, while setValue below skips an equal value.
    QCOMPARE(changes.count(), 4);
    const QList<double> seen{changes[0][0].toDouble(), changes[1][0].toDouble(), changes[2][0].toDouble(),
                             changes[3][0].toDouble()};
    QCOMPARE(seen, (QList<double>{1, 12, 12, 12.5}));
    QCOMPARE(host.control->value(), 12.5);

    changes.clear();
    host.control->setValue(7);
    QCOMPARE(changes.count(), 1);
    host.control->setValue(7);
    QCOMPARE(changes.count(), 1);  // the same value is no change
    host.control->setText(QStringLiteral("8"));
    // setText notifies like typing and sets the value from the new text.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(host.control->value(), 8.0);
}

void tst_Controls::numberFieldRereadsOnLeaving_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    QTest::newRow("empty text gives 0") << 2 << false << "" << "0.00" << 0.0;
    QTest::newRow("zero text gives 0") << 2 << false << "0" << "0.00" << 0.0;
    QTest::newRow("point only gives 0") << 2 << false << "." << "0.00" << 0.0;
    // The value keeps every typed digit while the text shows the set decimals: 3113.333 shows
    // 3113.33.
    QTest::newRow("two decimals") << 2 << false << "3113.333" << "3113.33" << 3113.333;
    QTest::newRow("three decimals") << 3 << false << "7.5" << "7.500" << 7.5;
    QTest::newRow("no decimals") << 0 << false << "14872" << "14872" << 14872.0;
    QTest::newRow("whole number") << 0 << true << "45" << "45" << 45.0;
    // A whole-number field drops the cents on leaving rather than rounding them: 20000.55 becomes
    // 20000 and .99 becomes 0.
    QTest::newRow("cents typed into whole rand") << 0 << true << "20000.55" << "20000" << 20000.0;
    QTest::newRow("cents only into whole rand") << 0 << true << ".99" << "0" << 0.0;
}

void tst_Controls::numberFieldRereadsOnLeaving() {
    QFETCH(int, decimals);
    QFETCH(bool, whole);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);

    Host<gu::NumberField> host;
    host.control->setDecimals(decimals);
    host.control->setWholeNumber(whole);
    host.control->setValue(99);
    QSignalSpy lost(host.control, &gu::NumberField::focusLost);
    typeKeys(host.control, typed);
    // typeKeys with empty text types nothing, so Backspace deletes the selected 99.00 to give the
    // field an empty text.
    if (typed.isEmpty()) QTest::keyClick(host.control, Qt::Key_Backspace);
    leave(host.control);
    QCOMPARE(host.control->text(), shown);
    QCOMPARE(host.control->value(), value);
    // Each of these rows is in range, so focusLost comes exactly once.
    QCOMPARE(lost.count(), 1);
}

void tst_Controls::numberFieldLeavingTakesTheShownValue() {
    Host<gu::NumberField> host;
    // setValue keeps full precision although the text is rounded to two decimals.
    host.control->setValue(965.021645);
    QCOMPARE(host.control->text(), QString("965.02"));
    QCOMPARE(host.control->value(), 965.021645);
    gu::test::focus(host.control);
    leave(host.control);
    // Leaving rereads the text, so the value becomes the shown 965.02.
    QCOMPARE(host.control->value(), 965.02);
}

void tst_Controls::numberFieldShowsValuesWithoutLocale_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("grouping never") << 2 << 1234567.5 << "1234567.50";
    QTest::newRow("rounded to the decimals") << 2 << 3113.333 << "3113.33";
    QTest::newRow("negative result") << 2 << -12.5 << "-12.50";
    QTest::newRow("three decimals") << 3 << 10.52 << "10.520";
    QTest::newRow("no decimals") << 0 << 14872.0 << "14872";
    QTest::newRow("zero") << 2 << 0.0 << "0.00";
}

void tst_Controls::numberFieldShowsValuesWithoutLocale() {
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, shown);
    gu::NumberField field;
    field.setDecimals(decimals);
    field.setValue(value);
    QCOMPARE(field.text(), shown);
    QCOMPARE(field.value(), value);
}

void tst_Controls::numberFieldAcceptsOnlyNumbers_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("no sign without negative minimum") << 0.0 << false << "-5" << "5";
    QTest::newRow("sign with negative minimum") << -5.0 << false << "-2.5" << "-2.5";
    // The minus is refused once a digit stands before it: "2-5" keeps 25.
    QTest::newRow("sign only in front") << -5.0 << false << "2-5" << "25";
    // A second point is dropped and the digits after it kept: 1.2.3 gives 1.23.
    QTest::newRow("one decimal point") << 0.0 << false << "1.2.3" << "1.23";
    // Digits after a point must never join the rand.
    QTest::newRow("point kept in whole numbers") << 0.0 << true << "1.5" << "1.5";
    // Thirteen digits typed, eleven kept; the extra keys are ignored.
    QTest::newRow("at most eleven whole digits") << 0.0 << false << "1234567890123" << "12345678901";
    // Letters never; spaces between digits are dropped, a lone comma is the
    // decimal point.
    QTest::newRow("no letters") << 0.0 << false << "1a 2,3" << "12.3";
    QTest::newRow("comma beside a point is no digit") << 0.0 << false << "1.2,3" << "1.23";
}

// A paste goes in as the amount it stands for, or is refused with a word
// (the field's text stays as it was).
void tst_Controls::numberFieldTakesPastedAmounts_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");  // empty: refused
    QTest::newRow("rand sign, spaces, decimal comma") << "R 20 000,00" << "20000.00";
    QTest::newRow("spaces between groups") << "20 000" << "20000";
    QTest::newRow("spaces and a point") << "1 234 567.89" << "1234567.89";
    QTest::newRow("no-break spaces") << QString::fromUtf8("R\u00a01\u00a0500") << "1500";
    QTest::newRow("a minus") << "-5000" << "";
    QTest::newRow("thousands commas") << "1,234,567.89" << "";
    QTest::newRow("words") << "twenty" << "";
    // Twelve whole digits are one more than the field takes, so the paste is refused.
    QTest::newRow("twelve whole digits") << "123 456 789 012" << "";
}

void tst_Controls::numberFieldTakesPastedAmounts() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    Host<gu::NumberField> host;
    host.control->setValue(7);
    QSignalSpy refused(host.control, &gu::NumberField::inputRefused);
    // With everything selected, an accepted paste replaces 7.00 entirely.
    QApplication::clipboard()->setText(pasted);
    host.control->setFocus();
    host.control->selectAll();
    host.control->paste();
    // Pending events run before the checks, in case the field reacts to the paste later in the
    // event loop.
    QCoreApplication::processEvents();
    if (kept.isEmpty()) {
        QCOMPARE(host.control->text(), QString("7.00"));
        QCOMPARE(refused.count(), 1);
        // The refusal quotes the accepted range; with the default settings it reads 0.00 to
        // 99999999999.99, eleven whole digits and two decimals.
        QVERIFY(refused.first().first().toString().contains("0.00 to 99999999999.99"));
    } else {
        QCOMPARE(host.control->text(), kept);
        QCOMPARE(refused.count(), 0);
    }
}

// The field's reading of its text, once its own cleaning has made it plain,
// is the parser of gu2013's options: no exponent, plus sign, hex, infinity
// or separator is read as a number.
void tst_Controls::numberFieldReadsAsTheCommandLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("digits and a point") << "1234.56" << 1234.56;
    QTest::newRow("a point first") << ".5" << 0.5;
    QTest::newRow("a point last") << "12." << 12.0;
    QTest::newRow("a minus") << "-5" << -5.0;
    QTest::newRow("an exponent") << "1e3" << 0.0;
    QTest::newRow("a plus sign") << "+5" << 0.0;
    QTest::newRow("hex") << "0x10" << 0.0;
    QTest::newRow("infinity") << "inf" << 0.0;
    QTest::newRow("a group comma") << "1,000" << 0.0;
    QTest::newRow("a point alone") << "." << 0.0;
}

void tst_Controls::numberFieldReadsAsTheCommandLine() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // ParseNumber gives 0 for any text holding more than digits, one point and a leading minus.
    QCOMPARE(gu::ParseNumber(text), value);
    // A field given the text holds what it reads, or keeps the text out.
    Host<gu::NumberField> host;
    // A minimum of -100 lets the minus row past the field's own filter.
    host.control->setMinimum(-100);
    host.control->setText(text);
    // Comparing with the parse of the field's own text allows for whatever the field's cleaning
    // dropped from the input.
    QCOMPARE(host.control->value(), gu::ParseNumber(host.control->text()));
}

// A minus typed where the field takes none is refused with a word.
void tst_Controls::numberFieldTellsOfAMinus() {
    Host<gu::NumberField> host;
    QSignalSpy refused(host.control, &gu::NumberField::inputRefused);
    typeKeys(host.control, "-5000");
    QCoreApplication::processEvents();
    // One refusal for the minus; the digits after it are still typed in.
    QCOMPARE(refused.count(), 1);
}

void tst_Controls::numberFieldAcceptsOnlyNumbers() {
    QFETCH(double, minimum);
    QFETCH(bool, whole);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Host<gu::NumberField> host;
    host.control->setMinimum(minimum);
    host.control->setWholeNumber(whole);
    typeKeys(host.control, typed);
    QCOMPARE(host.control->text(), kept);
}

void tst_Controls::numberFieldOutOfRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("outside");
    QTest::newRow("above the maximum") << "50.001" << true;
    QTest::newRow("the maximum") << "50" << false;
    QTest::newRow("below the minimum") << "-1" << true;
    QTest::newRow("the minimum") << "-0.5" << false;
}

void tst_Controls::numberFieldOutOfRange() {
    QFETCH(QString, typed);
    QFETCH(bool, outside);
    Host<gu::NumberField> host;
    host.control->setDecimals(3);
    // Three decimals let 50.001 be shown, one thousandth over the maximum of 50.
    host.control->setRange(-0.5, 50);
    QSignalSpy outOfRange(host.control, &gu::NumberField::outOfRange);
    QSignalSpy lost(host.control, &gu::NumberField::focusLost);
    typeInto(host.control, typed);
    QCOMPARE(outOfRange.count(), outside ? 1 : 0);
    // An entry outside the range emits outOfRange instead of focusLost, never both.
    QCOMPARE(lost.count(), outside ? 0 : 1);
    // outOfRange carries the value as typed.
    if (outside) QCOMPARE(outOfRange[0][0].toDouble(), typed.toDouble());
    // The value stays as typed; the window decides what to do with it.
    QCOMPARE(host.control->value(), typed.toDouble());
}

void tst_Controls::numberFieldOutOfRangeMessageReturnsFocus() {
    gu::test::RecordingMessageService messages;
    Host<gu::NumberField> host;
    host.control->setRange(0, 50);
    // The window's part: a message that gives the focus back to the field.
    QObject::connect(host.control, &gu::NumberField::outOfRange, host.control, [&] {
        messages.show(&host.window,
                      {QStringLiteral("The maximum interest rate allowed is 50%"),
                       QStringLiteral("Incorrect Interest Rate!"), QMessageBox::Critical, QMessageBox::Ok},
                      host.control);
    });
    messages.expect();
    typeKeys(host.control, QStringLiteral("55"));
    // Moving the focus runs the field's leaving check; the message must pull the focus back, so
    // the user cannot tab away with 55 in a field limited to 50.
    host.other->setFocus(Qt::TabFocusReason);  // the user tabs away
    QCOMPARE(messages.count(), 1);
    QVERIFY(host.control->hasFocus());
    QVERIFY(!host.other->hasFocus());
}

void tst_Controls::resultFieldKeepsItsValue() {
    Host<gu::NumberField> host;
    // A result field ignores typing on leaving: the text and full-precision value stay, and the
    // range is not checked, though -965.02 lies outside 0 to 10.
    host.control->setResultField(true);
    host.control->setRange(0, 10);
    QSignalSpy outOfRange(host.control, &gu::NumberField::outOfRange);
    host.control->setValue(-965.021645);
    QCOMPARE(host.control->text(), QString("-965.02"));
    typeKeys(host.control, QStringLiteral("1"));
    leave(host.control);
    QCOMPARE(host.control->text(), QString("-965.02"));
    QCOMPARE(host.control->value(), -965.021645);
    QCOMPARE(outOfRange.count(), 0);
}

void tst_Controls::resultFieldShowsEveryDigitOnTheWindowsColour() {
    Host<gu::NumberField> host;
    host.control->setMaxLength(12);
    // An input field starts on the edit base colour of the application palette.
    QCOMPARE(host.control->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    host.control->setResultField(true);
    // A result field switches to the window colour.
    QCOMPARE(host.control->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
    // The shown text has 15 characters, more than the maxLength of 12, and twelve whole digits,
    // yet it appears in full.
    host.control->setValue(399999993391.004);
    QCOMPARE(host.control->text(), QString("399999993391.00"));
}

// The report shows a chart at the size its template gives (in the report's
// pixels, ReportPixelsPerInch to the inch of paper); its picture holds 300
// dots to each printed inch, unencoded and opaque, and says so.
void tst_Controls::chartPictureDrawsTheSeries() {
    auto chart = std::make_unique<QChart>();
    auto* line = new QLineSeries;
    line->append({{0, 0}, {1, 10}, {2, 5}});
    chart->addSeries(line);
    chart->createDefaultAxes();
    const QImage picture = gu::ChartPicture(std::move(chart), QSize(300, 200));
    // A shown width of 300 report pixels is 300 / ReportPixelsPerInch inches of paper, and at 300
    // dots to the inch the picture is that many inches times 300 dots wide.
    const qreal inches = 300.0 / gu::ReportPixelsPerInch();
    QCOMPARE(picture.size(), QSize(qRound(inches * 300), qRound(inches * 200)));
    QCOMPARE(picture.size(), gu::ChartPrintSize(QSize(300, 200)));
    // dotsPerMeter times 0.0254 converts to dots per inch.
    QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 300);
    QCOMPARE(qRound(picture.dotsPerMeterY() * 0.0254), 300);
    QVERIFY(!picture.hasAlphaChannel());
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY2(drawn > 5000, qPrintable(QString::number(drawn)));

    // With no argument, the print size is that of kChartReportSize.
    QCOMPARE(gu::ChartPrintSize(), gu::ChartPrintSize(gu::kChartReportSize));
}

void tst_Controls::chartPictureLabelsPrintNoSmallerThanSmallPrint_data() {
    QTest::addColumn<qreal>("points");  // the labels' font; 0: the chart's own
    QTest::newRow("the chart's own labels") << 0.0;
    QTest::newRow("labels set at 5 pt") << 5.0;
    QTest::newRow("labels set at 12 pt") << 12.0;
}

// A chart showing nothing but the labels "0" and "10" below its plot area:
// on paper their digits stand as tall as digits of the report's small print
// (8 pt) at least, digits being about 0.7 of the font's size.
void tst_Controls::chartPictureLabelsPrintNoSmallerThanSmallPrint() {
    QFETCH(qreal, points);
    auto chart = std::make_unique<QChart>();
    // Background, shadow, legend, y axis, x axis line and grid are hidden and the series is drawn
    // white, so the only dark pixels are the label digits.
    chart->setBackgroundVisible(false);
    chart->setDropShadowEnabled(false);
    chart->legend()->hide();
    auto* line = new QLineSeries;
    line->append({{0, 0}, {10, 0}});
    line->setPen(QPen(Qt::white));
    chart->addSeries(line);
    auto* x = new QValueAxis;
    x->setRange(0, 10);
    // A dynamic tick interval of 10 over 0 to 10 gives two labels, 0 and 10.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickInterval(10);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setLineVisible(false);
    x->setGridLineVisible(false);
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    y->setVisible(false);
    if (points > 0) {
        QFont font = x->labelsFont();
        font.setPointSizeF(points);
        x->setLabelsFont(font);
    }
    const QSize shown(300, 150);
    const QImage picture = gu::ChartPicture(std::move(chart), shown);

    // top and bottom bound the rows with any pixel darker than grey 160; their span is the digits'
    // height in picture dots.
    int top = picture.height();
    int bottom = -1;
    for (int row = 0; row < picture.height(); ++row)
        for (int column = 0; column < picture.width(); ++column)
            if (qGray(picture.pixel(column, row)) < 160) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    QVERIFY2(bottom >= top, "no label drawn");
    // Picture dots per printed inch: the picture's height over the shown height in inches.
    const qreal dotsPerPrintedInch = picture.height() / (qreal(shown.height()) / gu::ReportPixelsPerInch());
    // Dots over dots per inch give inches; times 72 gives points.
    const qreal digitPoints = (bottom - top + 1) / dotsPerPrintedInch * 72;
    // The larger of the labels' own size and small print sets the floor: 5 pt labels need digits
    // at least 5.6 pt tall (0.7 of 8 pt), 12 pt labels at least 8.4 pt.
    const qreal least = 0.7 * std::max<qreal>(points, gu::kReportSmallPrint);
    QVERIFY2(digitPoints >= least, qPrintable(QString("digits %1 pt tall").arg(digitPoints)));
    // The picture is a label's row, not a smear of the whole chart.
    QVERIFY2(digitPoints < 2 * least, qPrintable(QString("digits %1 pt tall").arg(digitPoints)));
}

void tst_Controls::dateFieldBlank() {
    Host<gu::DateField> host;
    QCOMPARE(textOf(host.control), QString("__/__/____"));
    QVERIFY(host.control->isBlank());
    // A blank field has serial 0 and no date.
    QCOMPARE(host.control->serial(), 0);
    QVERIFY(!host.control->date().has_value());

    QSignalSpy invalid(host.control, &gu::DateField::invalidEntry);
    QSignalSpy lost(host.control, &gu::DateField::focusLost);
    gu::test::focus(host.control);
    // Leaving a blank field is no invalid entry; it counts as a plain leave.
    leave(host.control);
    QCOMPARE(invalid.count(), 0);
    QCOMPARE(lost.count(), 1);

    host.control->setSerial(40969);
    // clearDate takes a set date back to the blank mask.
    host.control->clearDate();
    QCOMPARE(textOf(host.control), QString("__/__/____"));
}

void tst_Controls::dateFieldTyping() {
    Host<gu::DateField> host;
    QSignalSpy changed(host.control, &gu::DateField::dateChanged);
    // Only digits are typed; the mask supplies the slashes.
    typeKeys(host.control, QStringLiteral("01032012"));
    QCOMPARE(textOf(host.control), QString("01/03/2012"));
    // 01/03/2012 is serial 40969, the lower bound used by dateFieldChecks.
    QCOMPARE(host.control->serial(), 40969);
    QCOMPARE(changed.count(), 1);  // only the complete date is a date
    QCOMPARE(changed[0][0].toInt(), 40969);

    // typeKeys selects all first, so the second date replaces the first: 28/02/2013 is 41333.
    typeKeys(host.control, QStringLiteral("28022013"));
    QCOMPARE(host.control->serial(), 41333);
    QCOMPARE(changed.last()[0].toInt(), 41333);
}

void tst_Controls::dateFieldChecks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<int>("outOfRange");
    QTest::addColumn<int>("outSerial");
    QTest::newRow("first day") << "01032012" << 0 << 0 << 0;
    QTest::newRow("last day") << "28022013" << 0 << 0 << 0;
    // 31 February and month 13 are invalid entries, not out of range.
    QTest::newRow("no such day") << "31022012" << 1 << 0 << 0;
    QTest::newRow("no such month") << "01132012" << 1 << 0 << 0;
    // An incomplete date counts as invalid, not blank.
    QTest::newRow("incomplete") << "0103" << 1 << 0 << 0;
    // With the range 40969 to 41333, the day before and the day after report their own serials
    // with outOfRange.
    QTest::newRow("day before") << "29022012" << 0 << 1 << 40968;
    QTest::newRow("day after") << "01032013" << 0 << 1 << 41334;
}

void tst_Controls::dateFieldChecks() {
    QFETCH(QString, typed);
    QFETCH(int, invalid);
    QFETCH(int, outOfRange);
    QFETCH(int, outSerial);
    Host<gu::DateField> host;
    host.control->setRange(40969, 41333);
    QSignalSpy invalidSpy(host.control, &gu::DateField::invalidEntry);
    QSignalSpy rangeSpy(host.control, &gu::DateField::outOfRange);
    QSignalSpy lost(host.control, &gu::DateField::focusLost);
    typeKeys(host.control, typed);
    QCOMPARE(invalidSpy.count(), 0);  // nothing is checked while typing
    leave(host.control);
    QCOMPARE(invalidSpy.count(), invalid);
    QCOMPARE(rangeSpy.count(), outOfRange);
    if (outOfRange) QCOMPARE(rangeSpy[0][0].toInt(), outSerial);
    // focusLost only when leaving passes both checks.
    QCOMPARE(lost.count(), invalid + outOfRange == 0 ? 1 : 0);
}

void tst_Controls::dateFieldSetSerial() {
    gu::DateField field;
    QSignalSpy changed(&field, &gu::DateField::dateChanged);
    field.setSerial(41333);
    QCOMPARE(field.text(), QString("28/02/2013"));
    QCOMPARE(field.serial(), 41333);
    QCOMPARE(changed.count(), 1);

    // Narrowing the range touches the date shown only at the next check.
    field.setEarliest(41334);
    QCOMPARE(field.serial(), 41333);
    QSignalSpy range(&field, &gu::DateField::outOfRange);
    // checkEntry returns false and emits outOfRange once the held 41333 lies below the earliest,
    // 41334.
    QVERIFY(!field.checkEntry());
    QCOMPARE(range.count(), 1);
}

void tst_Controls::textFieldMaxLength() {
    Host<gu::TextField> host;
    host.control->setMaxLength(5);
    QSignalSpy lost(host.control, &gu::TextField::focusLost);
    // Typing past maxLength drops the extra characters, and leaving still emits focusLost.
    typeInto(host.control, QStringLiteral("abcdefgh"));
    QCOMPARE(host.control->text(), QString("abcde"));
    QCOMPARE(lost.count(), 1);
    // The constructor argument sets the maximum length as well.
    QCOMPARE(gu::TextField(50).maxLength(), 50);
}

void tst_Controls::spinButtonHalves() {
    Host<gu::SpinButton> host;
    // A fixed size gives the two halves known rectangles; each click lands at the centre of one.
    host.control->setFixedSize(20, 40);
    QVERIFY(gu::test::showActive(&host.window));
    host.other->setFocus();
    QSignalSpy up(host.control, &gu::SpinButton::spinUp);
    QSignalSpy down(host.control, &gu::SpinButton::spinDown);

    QTest::mouseClick(host.control, Qt::LeftButton, {}, host.control->upRect().center());
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 0);
    QTest::mouseClick(host.control, Qt::LeftButton, {}, host.control->downRect().center());
    QTest::mouseClick(host.control, Qt::LeftButton, {}, host.control->downRect().center());
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 2);
    QVERIFY(host.other->hasFocus());  // a spin leaves the focus where it was

    // Disabled, the button emits nothing for a click.
    host.control->setEnabled(false);
    QTest::mouseClick(host.control, Qt::LeftButton, {}, host.control->upRect().center());
    QCOMPARE(up.count(), 1);
}

void tst_Controls::printPanelDefault() {
    QWidget window;
    gu::PrintPanel panel;
    // The panel starts hidden until showInFront.
    QVERIFY(panel.isHidden());
    QCOMPARE(textOf(&panel, "cmdVR"), QString("&View/Export report"));
    QCOMPARE(textOf(&panel, "cmdPD"), QString("P&rint directly to printer"));
    QCOMPARE(textOf(&panel, "cmdCancel"), QString("&Cancel"));
    QCOMPARE(textOf(&panel, "Option1"), QString("&English print"));
    QCOMPARE(textOf(&panel, "Option2"), QString("&Afrikaans print"));
    QCOMPARE(textOf(&panel, "lblName"), QString("Employee name :"));
    QCOMPARE(textOf(&panel, "lblNameMax"), QString("(max.50 chrs.)"));
    GU_CHILD(QLineEdit, name, &panel, "Text1");
    QCOMPARE(name->maxLength(), 50);
    QCOMPARE(panel.language(), gu::PrintPanel::English);
    QCOMPARE(textOf(&panel, "chkIncludeWorking"), QString("Include the &working"));
    QVERIFY(!panel.includesWorking());

    panel.setParent(&window);
    window.show();
    panel.showInFront();
    QVERIFY(panel.isVisible());
    panel.setParent(nullptr);
}

void tst_Controls::printPanelSignals() {
    QWidget window;
    // Owned by window through its parent.
    auto* panel = new gu::PrintPanel(&window);
    QVERIFY(gu::test::showActive(&window));
    panel->showInFront();
    QSignalSpy view(panel, &gu::PrintPanel::viewRequested);
    QSignalSpy print(panel, &gu::PrintPanel::printRequested);
    QSignalSpy cancel(panel, &gu::PrintPanel::cancelled);
    QSignalSpy name(panel, &gu::PrintPanel::nameChanged);

    press(panel, "cmdVR");
    QCOMPARE(view.count(), 1);
    press(panel, "cmdPD");
    QCOMPARE(print.count(), 1);
    press(panel, "cmdCancel");
    QCOMPARE(cancel.count(), 1);
    // Each button emits only its own signal: after three presses, one view and one print in all.
    QCOMPARE(view.count() + print.count(), 2);

    press(panel, "Option2");
    QCOMPARE(panel->language(), gu::PrintPanel::Afrikaans);
    typeInto(panel, "Text1", QStringLiteral("J Smith"));
    QCOMPARE(panel->employeeName(), QString("J Smith"));
    // nameChanged carries the typed name.
    QCOMPARE(name.last()[0].toString(), QString("J Smith"));

    // A window with a Text1 of its own gives the name field another name.
    panel->setNameFieldName(QStringLiteral("Text3"));
    // The old name no longer finds the field, so the window's own Text1 is never confused with it.
    QVERIFY(gu::test::child(panel, "Text1") == nullptr);
    typeInto(panel, "Text3", QStringLiteral("A Botha"));
    QCOMPARE(panel->employeeName(), QString("A Botha"));
}

void tst_Controls::printPanelFinanceVariant() {
    QWidget window;
    auto* panel = new gu::PrintPanel(&window);
    panel->setObjectName(QStringLiteral("fraPrint"));
    panel->useFinanceCancel();
    panel->setNameField(false);
    panel->setLanguageOptions(false);
    QVERIFY(gu::test::showActive(&window));
    panel->showInFront();

    // In the finance variant the cancel button is cmdPrintCancel, and cmdCancel is gone.
    QVERIFY(gu::test::child(panel, "cmdCancel") == nullptr);
    QCOMPARE(textOf(panel, "cmdPrintCancel"), QString("C&ancel"));
    // need() without a type looks for any QWidget; the name field and the language option still
    // exist but are hidden.
    QVERIFY(!gu::test::need(panel, "Text1")->isVisible());
    QVERIFY(!gu::test::need(panel, "Option1")->isVisible());
    QSignalSpy cancel(panel, &gu::PrintPanel::cancelled);
    press(panel, "cmdPrintCancel");
    QCOMPARE(cancel.count(), 1);

    // The package windows' caption for the name.
    panel->setNameCaption(QStringLiteral("Taxpayer's name :(max50Chrs."));
    QCOMPARE(textOf(panel, "lblName"), QString("Taxpayer's name :(max50Chrs."));
}

namespace {

const QStringList kPayrollFields{"numEmpEUIF", "numEmpRUIF", "numSkillPercent", "numUIFLimit"};
const QStringList kPackageOnlyFields{"numPenContPerc", "numPenPercentage", "numProvContPerc", "numCCProvContPerc"};
const QStringList kPackageOnlyOptions{"optCompCarFBRate80", "optCompCarFBRate20", "optCompCarMPYes",
                                      "optCompCarMPNo"};

// A field's caption is the text of the label whose buddy it is; empty when no label points at it.
QString CaptionOf(const QWidget* frame, const QString& fieldName) {
    for (const QLabel* label : frame->findChildren<QLabel*>())
        if (label->buddy() && label->buddy()->objectName() == fieldName) return label->text();
    return QString();
}

// Values that differ from field to field, so a field that loads the wrong member shows it.
gu::SetupRecord Sample() {
    gu::SetupRecord r;
    r.PensionCont = 7.5;
    r.EmployerPenCont = 10;
    r.EmployeeUIF = 1;
    r.EmployerUIF = 1;
    r.SkillLevy = 1;
    r.ProvCont = 5;
    r.EmployerProvCont = 6;
    r.UIFLimit = 14872;
    r.TAIncRate8020 = 0.8;
    r.CompCarFBRate8020 = 0.8;
    r.CompCarMPYesNo = false;
    return r;
}

}  // namespace

void tst_Controls::setupFramePayrollVariant() {
    QWidget window;
    auto* frame = new gu::SetupFrame(gu::SetupFields::Payroll, &window);
    window.show();
    frame->showInFront();
    // The payroll variant names itself Frame3.
    QCOMPARE(frame->objectName(), QString("Frame3"));
    QCOMPARE(frame->title(), QString("Setup"));
    QCOMPARE(textOf(frame, "cmdSetupOK"), QString("O&K"));

    const QList<std::pair<QString, QString>> captions{{"numEmpEUIF", "Employee UIF portion"},
                                                      {"numEmpRUIF", "Employer UIF portion"},
                                                      {"numSkillPercent", "Skills levy"},
                                                      {"numUIFLimit", "UIF monthly limit"}};
    // The payroll fields are shown with their captions; the package-only fields and options are
    // hidden, not removed, as need() still finds them.
    for (const auto& [name, caption] : captions) {
        QVERIFY2(gu::test::need(frame, name)->isVisible(), qPrintable(name));
        QCOMPARE(CaptionOf(frame, name), caption);
    }
    for (const QString& name : kPackageOnlyFields + kPackageOnlyOptions)
        QVERIFY2(!gu::test::need(frame, name)->isVisible(), qPrintable(name));
    QCOMPARE(textOf(frame, "optTAIncRate80"), QString("80%"));
    QCOMPARE(textOf(frame, "optTAIncRate20"), QString("20%"));
    QVERIFY(!frame->findChildren<QLabel*>().isEmpty());
    bool travelCaption = false;
    // The travel allowance caption stays visible in the payroll variant.
    for (const QLabel* label : frame->findChildren<QLabel*>())
        travelCaption |= label->text() == "Travel allowance inclusion rate :" && label->isVisible();
    QVERIFY(travelCaption);
}

void tst_Controls::setupFramePackageVariant() {
    QWidget window;
    auto* frame = new gu::SetupFrame(&window);
    // A default-built frame given the package fields shows every payroll and package field and
    // option.
    frame->setPackageFields(true);
    window.show();
    frame->showInFront();
    for (const QString& name : kPayrollFields + kPackageOnlyFields + kPackageOnlyOptions)
        QVERIFY2(gu::test::need(frame, name)->isVisible(), qPrintable(name));
    QCOMPARE(CaptionOf(frame, "numPenContPerc"), QString("Employee pension contribution"));
    QCOMPARE(CaptionOf(frame, "numPenPercentage"), QString("Employer's pension contribution"));
    QCOMPARE(CaptionOf(frame, "numProvContPerc"), QString("Employee provident contribution"));
    QCOMPARE(CaptionOf(frame, "numCCProvContPerc"), QString("Employer's provident contribution"));
    QCOMPARE(textOf(frame, "optCompCarMPYes"), QString("Yes"));
    QCOMPARE(textOf(frame, "optCompCarMPNo"), QString("No"));

    frame->load(Sample());
    // Percentages show three decimals and the UIF limit none: 7.5 as 7.500, 14872 as 14872.
    QCOMPARE(textOf(frame, "numPenContPerc"), QString("7.500"));
    QCOMPARE(textOf(frame, "numEmpEUIF"), QString("1.000"));
    QCOMPARE(textOf(frame, "numUIFLimit"), QString("14872"));
}

void tst_Controls::setupFrameOptionRule_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("shows80");
    QTest::addColumn<bool>("shows20");
    // Only 0.8 or 0.2 picks an option; any other stored value leaves the 80% option checked.
    QTest::newRow("0.8 selects 80%") << 0.8 << true << false;
    QTest::newRow("0.2 selects 20%") << 0.2 << false << true;
    QTest::newRow("0.5 selects neither: 80% stays") << 0.5 << true << false;
    QTest::newRow("0 selects neither: 80% stays") << 0.0 << true << false;
}

void tst_Controls::setupFrameOptionRule() {
    QFETCH(double, stored);
    QFETCH(bool, shows80);
    QFETCH(bool, shows20);
    QWidget window;
    auto* frame = new gu::SetupFrame(gu::SetupFields::Package, &window);
    QVERIFY(gu::test::showActive(&window));
    frame->showInFront();
    gu::SetupRecord record = Sample();
    record.TAIncRate8020 = stored;
    record.CompCarFBRate8020 = stored;
    frame->load(record);

    for (const QString& prefix : {QStringLiteral("optTAIncRate"), QStringLiteral("optCompCarFBRate")}) {
        QCOMPARE(gu::test::need<QRadioButton>(frame, prefix + "80")->isChecked(), shows80);
        QCOMPARE(gu::test::need<QRadioButton>(frame, prefix + "20")->isChecked(), shows20);
    }
    // The working rate keeps the stored value until an option is clicked.
    QCOMPARE(frame->record().TAIncRate8020, stored);
    QCOMPARE(frame->record().CompCarFBRate8020, stored);

    // Each option sets only its own rate, 0.2 or 0.8.
    press(frame, "optTAIncRate20");
    QCOMPARE(frame->record().TAIncRate8020, 0.2);
    QCOMPARE(frame->record().CompCarFBRate8020, stored);
    press(frame, "optCompCarFBRate80");
    QCOMPARE(frame->record().CompCarFBRate8020, 0.8);
    press(frame, "optTAIncRate80");
    QCOMPARE(frame->record().TAIncRate8020, 0.8);
}

void tst_Controls::setupFrameMaintenancePlan() {
    QWidget window;
    auto* frame = new gu::SetupFrame(gu::SetupFields::Package, &window);
    QVERIFY(gu::test::showActive(&window));
    frame->showInFront();
    gu::SetupRecord record = Sample();
    record.CompCarMPYesNo = true;
    frame->load(record);
    // The Yes or No option follows the stored flag each time the record loads.
    QVERIFY(gu::test::need<QRadioButton>(frame, "optCompCarMPYes")->isChecked());
    record.CompCarMPYesNo = false;
    frame->load(record);
    QVERIFY(gu::test::need<QRadioButton>(frame, "optCompCarMPNo")->isChecked());
    press(frame, "optCompCarMPYes");
    QCOMPARE(frame->record().CompCarMPYesNo, true);
    press(frame, "optCompCarMPNo");
    QCOMPARE(frame->record().CompCarMPYesNo, false);
}

void tst_Controls::setupFrameFieldChangesAtOnce() {
    QWidget window;
    auto* frame = new gu::SetupFrame(gu::SetupFields::Package, &window);
    QVERIFY(gu::test::showActive(&window));
    frame->showInFront();
    frame->load(Sample());
    QSignalSpy changed(frame, &gu::SetupFrame::changed);

    // Each field paired with the record member it writes, through a pointer to member.
    const QList<std::pair<QString, double gu::SetupRecord::*>> fields{
        {"numPenContPerc", &gu::SetupRecord::PensionCont},   {"numPenPercentage", &gu::SetupRecord::EmployerPenCont},
        {"numEmpEUIF", &gu::SetupRecord::EmployeeUIF},       {"numEmpRUIF", &gu::SetupRecord::EmployerUIF},
        {"numSkillPercent", &gu::SetupRecord::SkillLevy},    {"numProvContPerc", &gu::SetupRecord::ProvCont},
        {"numCCProvContPerc", &gu::SetupRecord::EmployerProvCont}, {"numUIFLimit", &gu::SetupRecord::UIFLimit}};
    for (const auto& [name, member] : fields) {
        // 2.25 typed into each field, the whole-rand UIF limit included.
        typeKeys(gu::test::need(frame, name), QStringLiteral("2.25"));
        // Held while the focus is still in the field.
        QCOMPARE(frame->record().*member, 2.25);
        // changed carries the whole record in a QVariant.
        QCOMPARE(changed.last()[0].value<gu::SetupRecord>().*member, 2.25);
        leave(frame, name);
    }
    // On leaving, the UIF limit shows the whole 2, yet the record keeps the 2.25 held while
    // typing.
    QCOMPARE(textOf(frame, "numUIFLimit"), QString("2"));
    QCOMPARE(frame->record().UIFLimit, 2.25);
}

void tst_Controls::setupFrameRecordToSave() {
    gu::SetupRecord record = Sample();
    record.PensionCont = 5.12345;
    record.ProvCont = 7.12345;
    record.EmployerProvCont = 1.0005;
    record.UIFLimit = 14872.6;
    record.TAIncRate8020 = 0.5;

    gu::SetupFrame package(gu::SetupFields::Package);
    package.load(record);
    // recordToSave rounds three values to their fields' decimals: 7.12345 to 7.123, 1.0005 to 1.0
    // and 14872.6 to 14873.
    const gu::SetupRecord saved = package.recordToSave();
    // These three as their fields show them ...
    QCOMPARE(saved.ProvCont, 7.123);
    QCOMPARE(saved.EmployerProvCont, 1.0);
    QCOMPARE(saved.UIFLimit, 14873.0);
    // ... the others as held.
    QCOMPARE(saved.PensionCont, 5.12345);
    QCOMPARE(saved.TAIncRate8020, 0.5);

    gu::SetupFrame payroll(gu::SetupFields::Payroll);
    payroll.load(record);
    // The payroll frame saves UIFLimit and ProvCont as held, 14872.6 and 7.12345, rounding
    // neither.
    QCOMPARE(payroll.recordToSave().UIFLimit, 14872.6);
    QCOMPARE(payroll.recordToSave().ProvCont, 7.12345);
}

void tst_Controls::setupFrameOk() {
    QWidget window;
    auto* frame = new gu::SetupFrame(&window);
    QVERIFY(gu::test::showActive(&window));
    frame->showInFront();
    QSignalSpy ok(frame, &gu::SetupFrame::okClicked);
    press(frame, "cmdSetupOK");
    QCOMPARE(ok.count(), 1);
    // The setup frame has OK only, no cancel button.
    QVERIFY(gu::test::child(frame, "cmdCancel") == nullptr);
}

GU_TEST_CLASS(tst_Controls)
#include "tst_controls.moc"
