// Figures a user must be able to trust in every calculator window the menu
// opens: cents typed into a whole-number field never join the rand, and a
// result field shows every digit its inputs allow.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/report/previewwindow.h"
#include "ui/shell/windowregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <memory>

using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

std::unique_ptr<QWidget> Open(gu::test::UiFixture& fx, const gu::WindowEntry& entry) {
    std::unique_ptr<QWidget> window(entry.create(fx.context));
    gu::test::showActive(window.get());
    return window;
}

QList<gu::NumberField*> Fields(QWidget* window, bool results) {
    QList<gu::NumberField*> fields;
    for (gu::NumberField* field : window->findChildren<gu::NumberField*>())
        if (field->isReadOnly() == results && field->isVisibleTo(window)) fields << field;
    return fields;
}

// Types each field's text in turn; a name starting "cmd" is a button to press.
void Enter(QWidget* window, const QStringList& steps) {
    for (int i = 0; i + 1 < steps.size(); i += 2) {
        if (steps[i].startsWith("cmd")) press(window, steps[i]);
        else typeInto(window, steps[i], steps[i + 1]);
    }
}

// The text of the report the window previews from its print panel.
QString PreviewedReport(gu::test::UiFixture& fx, QWidget* window) {
    press(window, "cmdPrint");
    auto* panel = window->findChild<gu::PrintPanel*>();
    if (!panel || !panel->isVisible()) return QStringLiteral("<no print panel>");
    press(panel->viewButton());
    const gu::PreviewWindow* preview = fx.presenter.lastWindow();
    return preview ? preview->document().toPlainText() : QStringLiteral("<no preview>");
}

}  // namespace

class tst_Figures : public QObject {
    Q_OBJECT

private slots:
    void centsNeverJoinTheRand();
    void resultsShowEveryDigit_data();
    void resultsShowEveryDigit();
    void windowsAndTheirFramesFitTheScreen();
    void printFollowsTheInputsAsTheyStand_data();
    void printFollowsTheInputsAsTheyStand();
    void fieldsBehindThePrintPanelTakeNoMouse_data() { printFollowsTheInputsAsTheyStand_data(); }
    void fieldsBehindThePrintPanelTakeNoMouse();
};

void tst_Figures::centsNeverJoinTheRand() {
    for (const gu::WindowEntry& entry : gu::CalculatorWindows()) {
        if (!entry.create) continue;
        gu::test::UiFixture fx;
        fx.messages.allowAll();  // a window may answer a figure with its own message
        auto window = Open(fx, entry);
        for (gu::NumberField* field : Fields(window.get(), false)) {
            if (!field->isWholeNumber() || !field->isEnabled() || field->maximum() < 12) continue;
            const QString where = entry.windowName + "." + field->objectName();
            typeInto(field, QStringLiteral("12.55"));
            QVERIFY2(field->value() == 12, qPrintable(where + " holds " + QString::number(field->value(), 'f', 2)));
            QVERIFY2(field->text() == "12", qPrintable(where + " shows " + field->text()));
        }
    }
}

void tst_Figures::resultsShowEveryDigit_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("amount");
    QTest::newRow("annual") << "frmAnnual" << "silgEdit1" << "silgEdit2";
    QTest::newRow("monthly") << "frmMonthly" << "silgEdit9" << "silgEdit10";
    QTest::newRow("weekly") << "frmWeekly" << "silgEdit14" << "sidbEdit2";
    QTest::newRow("daily") << "frmDaily" << "silgEdit23" << "sidbEdit1";
    QTest::newRow("netplan annual") << "frmNTaxAnn" << "numAge" << "numNetMonSalReq";
    QTest::newRow("netplan monthly") << "frmNTaxMon" << "numAge" << "numNetMonSalReq";
}

void tst_Figures::resultsShowEveryDigit() {
    QFETCH(QString, window);
    QFETCH(QString, age);
    QFETCH(QString, amount);
    gu::test::UiFixture fx;
    const auto entries = gu::CalculatorWindows();
    const gu::WindowEntry* entry = gu::FindWindowEntry(entries, window);
    QVERIFY(entry && entry->create);
    auto w = Open(fx, *entry);
    typeInto(w.get(), age, "40");
    // The largest amount the field takes.
    typeInto(w.get(), amount, "999999999999999");
    QCOMPARE(gu::test::need<gu::NumberField>(w.get(), amount)->value(), 99999999999.0);
    press(w.get(), "cmdCalculate");

    static const QRegularExpression twoDecimals(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    for (gu::NumberField* field : Fields(w.get(), true)) {
        const QString where = field->objectName() + " shows " + field->text();
        if (field->decimals() == 2 && !field->isWholeNumber())
            QVERIFY2(twoDecimals.match(field->text()).hasMatch(), qPrintable(where));
        const int room = field->contentsRect().width() - 4;
        QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) <= room, qPrintable(where + " beyond its width"));
    }
}

// Every calculator fits a maximised main window on a 1366 x 768 screen, and
// the frames it brings up (Setup, print panel) show their captions whole.
void tst_Figures::windowsAndTheirFramesFitTheScreen() {
    const QSize mdiArea(1366, 768 - 40 /*taskbar*/ - 30 /*caption*/ - 25 /*menu bar*/);
    for (const gu::WindowEntry& entry : gu::CalculatorWindows()) {
        if (!entry.create) continue;
        gu::test::UiFixture fx;
        fx.messages.allowAll();
        auto window = Open(fx, entry);
        const QSize outer = window->frameGeometry().size().expandedTo(window->size());
        QVERIFY2(outer.width() <= mdiArea.width() && outer.height() + 30 <= mdiArea.height(),
                 qPrintable(entry.windowName + QStringLiteral(" is %1 x %2").arg(outer.width()).arg(outer.height())));
        for (const char* command : {"cmdSettings", "cmdPrint"}) {
            auto* button = gu::test::child<QAbstractButton>(window.get(), command);
            if (!button || !button->isEnabled()) continue;
            press(button);
            for (QWidget* frame : window->findChildren<QGroupBox*>()) {
                if (!frame->isVisible() || frame->parentWidget() != window.get()) continue;
                const QString where = entry.windowName + "." + frame->objectName();
                QVERIFY2(window->rect().contains(frame->geometry()), qPrintable(where + " reaches beyond the window"));
                for (QWidget* part : frame->findChildren<QWidget*>()) {
                    if (!part->isVisible() || !(qobject_cast<QLabel*>(part) || qobject_cast<QAbstractButton*>(part)))
                        continue;
                    QVERIFY2(part->width() >= part->sizeHint().width(),
                             qPrintable(where + "." + part->objectName() + " is cut: " + textOf(part)));
                }
            }
            window->close();
            window = Open(fx, entry);
        }
    }
}

void tst_Figures::printFollowsTheInputsAsTheyStand_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("example");  // field, text, ...: calculated first
    QTest::addColumn<QStringList>("change");   // then changed, without Calculate
    const QStringList loan = {"numPrinAmount", "100000", "numPeriod", "240", "numIntRate", "10"};
    const QStringList package = {"numAge", "40", "numNetMonSalReq", "20000"};
    const struct {
        const char* window;
        QStringList example;
        QStringList change;
    } rows[] = {
        {"frmMonthly", {"silgEdit9", "40", "silgEdit10", "99999999999"}, {"silgEdit10", "30000"}},
        {"frmAnnual", {"silgEdit1", "40", "silgEdit2", "360000"}, {"silgEdit2", "480000"}},
        {"frmWeekly", {"silgEdit14", "40", "sidbEdit2", "7000"}, {"sidbEdit2", "9000"}},
        {"frmDaily", {"silgEdit23", "40", "sidbEdit1", "1000"}, {"sidbEdit1", "1500"}},
        {"frmGrossupMon", package, {"numNetMonSalReq", "25000"}},
        {"frmGrossupAnn", {"numAge", "40", "numNetMonSalReq", "200000"}, {"numNetMonSalReq", "250000"}},
        {"frmNTaxMon", {"numAge", "40", "numNetMonSalReq", "30000"}, {"numNetMonSalReq", "35000"}},
        {"frmNTaxAnn", {"numAge", "40", "numNetMonSalReq", "300000"}, {"numNetMonSalReq", "350000"}},
        {"frm2012CompCar", {"cmdAdd", "", "txtCCRegNumber", "CA 123", "numCCPrice", "250000"},
         {"numCCPrice", "300000"}},
        {"frmCarAll1", {"silgEdit1", "100000", "silgEdit3", "20000", "silgEdit5", "15000"}, {"silgEdit1", "150000"}},
        {"frmLoans", loan, {"numPrinAmount", "150000"}},
        {"frmLoanBuster", loan + QStringList{"numXtraPay", "500"}, {"numXtraPay", "800"}},
        {"frmLoanComp", {"numBAmt", "500000", "numIntRate", "11.5"}, {"numBAmt", "600000"}},
        {"frmInflation", {"numPresCost", "1000", "numPeriod", "10", "numInflaRate", "6"}, {"numPresCost", "2000"}},
        {"frmDayBal", {"numCapAmount", "10000", "dtStartDate", "01/03/2012", "dtEndDate", "31/03/2012", "numIntRate",
                       "12"},
         {"numCapAmount", "20000"}},
    };
    for (const auto& row : rows) QTest::newRow(row.window) << row.window << row.example << row.change;
}

// A report that contradicted itself: Print after a changed salary printed
// the new salary beside the levy and tax of the one calculated before. The
// report printed must be the one of a window that had calculated the new
// inputs.
void tst_Figures::printFollowsTheInputsAsTheyStand() {
    QFETCH(QString, window);
    QFETCH(QStringList, example);
    QFETCH(QStringList, change);
    const auto entries = gu::CalculatorWindows();
    const gu::WindowEntry* entry = gu::FindWindowEntry(entries, window);
    QVERIFY(entry && entry->create);

    QString printed;
    {
        gu::test::UiFixture fx;
        auto w = Open(fx, *entry);
        Enter(w.get(), example);
        press(w.get(), "cmdCalculate");
        Enter(w.get(), change);
        printed = PreviewedReport(fx, w.get());
        QCOMPARE(fx.messages.count(), 0);
    }
    QString calculated;
    {
        gu::test::UiFixture fx;
        auto w = Open(fx, *entry);
        Enter(w.get(), example);
        Enter(w.get(), change);
        press(w.get(), "cmdCalculate");
        calculated = PreviewedReport(fx, w.get());
        QCOMPARE(fx.messages.count(), 0);
    }
    QVERIFY(!calculated.startsWith("<"));
    QCOMPARE(printed, calculated);
}

// With the print panel up, a click into a field behind it and typing
// changed the field, and the panel's View printed the new input beside the
// figures of the old one. The fields behind a frame take no mouse: the
// print is that of the inputs it was asked for.
void tst_Figures::fieldsBehindThePrintPanelTakeNoMouse() {
    QFETCH(QString, window);
    QFETCH(QStringList, example);
    QFETCH(QStringList, change);
    const auto entries = gu::CalculatorWindows();
    const gu::WindowEntry* entry = gu::FindWindowEntry(entries, window);
    QVERIFY(entry && entry->create);

    gu::test::UiFixture fx;
    auto w = Open(fx, *entry);
    Enter(w.get(), example);
    press(w.get(), "cmdCalculate");
    auto* field = gu::test::need<QWidget>(w.get(), change[0]);
    const QString before = textOf(w.get(), change[0]);
    press(w.get(), "cmdPrint");
    auto* panel = w->findChild<gu::PrintPanel*>();
    QVERIFY(panel && panel->isVisible());
    QWidget* inPanel = QApplication::focusWidget();
    QVERIFY(panel->isAncestorOf(inPanel));
    // As the mouse does: to the window, at the field's place, so the window
    // finds what lies uppermost there.
    QWindow* screenWindow = w->window()->windowHandle();
    QVERIFY(screenWindow);
    const QPoint at = field->mapTo(w->window(), QPoint(4, field->height() / 2));
    QTest::mouseClick(screenWindow, Qt::LeftButton, {}, at);
    QTest::mouseDClick(screenWindow, Qt::LeftButton, {}, at);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), inPanel);
    QCOMPARE(textOf(w.get(), change[0]), before);
    // The panel's own controls still take the mouse; with it gone, the
    // same click reaches the field.
    QTest::mouseClick(screenWindow, Qt::LeftButton, {},
                      panel->cancelButtonWidget()->mapTo(w->window(), panel->cancelButtonWidget()->rect().center()));
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(screenWindow, Qt::LeftButton, {}, at);
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(fx.messages.count(), 0);
}

GU_TEST_CLASS(tst_Figures)
#include "tst_figures.moc"
