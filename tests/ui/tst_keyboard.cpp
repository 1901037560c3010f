// The keyboard in every calculator window, opened in the main window as a
// user opens it: Alt letters, the first field, the print panel.

#include "testclasses.h"
#include "inmainwindow.h"
#include "uifixture.h"
#include "uitest.h"

#include "ui/controls/printpanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using gu::test::need;

namespace {

using OpenCalculator = gu::test::CalculatorInMain;

// A control with an Alt letter, found again in a fresh window by its place
// among the window's children.
struct Mnemonic {
    int index;
    QChar letter;
    QString name;  // for the message
};

QChar LetterOf(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) return {};
    return QChar(mnemonic[0].key());
}

QList<Mnemonic> MnemonicsOf(QWidget* window) {
    QList<Mnemonic> found;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (int i = 0; i < children.size(); ++i) {
        QWidget* w = children[i];
        if (!w->isVisible() || !w->isEnabled()) continue;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) caption = label->text();
        if (const QChar letter = LetterOf(caption); !letter.isNull())
            found.append({i, letter, w->objectName() + " \"" + caption + "\""});
    }
    return found;
}

}  // namespace

class tst_Keyboard : public QObject {
    Q_OBJECT

private slots:
    void everyAltLetterPressesItsControl_data();
    void everyAltLetterPressesItsControl();
    void firstFieldIsSelected_data();
    void firstFieldIsSelected();
    void printPanelKeepsTheKeyboard_data();
    void printPanelKeepsTheKeyboard();
};

void tst_Keyboard::everyAltLetterPressesItsControl_data() { gu::test::AddCalculatorRows(); }

void tst_Keyboard::everyAltLetterPressesItsControl() {
    QFETCH(QString, window);
    QList<Mnemonic> mnemonics;
    {
        OpenCalculator open(window);
        QVERIFY(open.window);
        mnemonics = MnemonicsOf(open.window);
    }
    QVERIFY(!mnemonics.isEmpty());
    for (const Mnemonic& m : mnemonics) {
        OpenCalculator open(window);
        QWidget* control = open.window->findChildren<QWidget*>().value(m.index);
        QVERIFY(control);
        auto* button = qobject_cast<QAbstractButton*>(control);
        int clicks = 0;
        if (button) connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        QWidget* buddy = button ? nullptr : qobject_cast<QLabel*>(control)->buddy();

        QWidget* at = QApplication::focusWidget();
        QVERIFY2(at && open.window->isAncestorOf(at), qPrintable(m.name + ": the window has not the focus"));
        QTest::keyClick(at, m.letter.toLatin1(), Qt::AltModifier);

        const QString what = m.name + " by Alt+" + m.letter;
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(what + " opened a menu"));
        QVERIFY2(!open.main.menuBar()->activeAction(), qPrintable(what + " went to the menu bar"));
        if (button) QVERIFY2(clicks == 1, qPrintable(what + " was not pressed"));
        else QVERIFY2(buddy->hasFocus(), qPrintable(what + " did not enter its field"));
    }
}

void tst_Keyboard::firstFieldIsSelected_data() { everyAltLetterPressesItsControl_data(); }

void tst_Keyboard::firstFieldIsSelected() {
    QFETCH(QString, window);
    OpenCalculator open(window);
    QVERIFY(open.window);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && open.window->isAncestorOf(focus), "the window opens without the focus");
    auto* field = qobject_cast<QLineEdit*>(focus);
    // A window with no field to type in yet (an empty register) opens on
    // the command that goes on.
    const QList<QLineEdit*> edits = open.window->findChildren<QLineEdit*>();
    const bool typable = std::any_of(edits.cbegin(), edits.cend(), [](const QLineEdit* e) {
        return e->isVisible() && e->isEnabled() && !e->isReadOnly();
    });
    if (!typable) return;
    QVERIFY2(field && !field->isReadOnly(), "the window does not open in a field");
    // Typing replaces what the field showed.
    QCOMPARE(field->selectedText(), field->displayText());
}

void tst_Keyboard::printPanelKeepsTheKeyboard_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("example");  // field, text, ...: what printing needs
    const QStringList loan = {"numPrinAmount", "100000", "numPeriod", "240", "numIntRate", "10"};
    const QHash<QString, QStringList> examples = {
        {"frmGrossupAnn", {"numAge", "40", "numNetMonSalReq", "200000"}},
        {"frmGrossupMon", {"numAge", "40", "numNetMonSalReq", "20000"}},
        {"frmNTaxAnn", {"numAge", "40", "numNetMonSalReq", "300000"}},
        {"frmNTaxMon", {"numAge", "40", "numNetMonSalReq", "30000"}},
        {"frm2012CompCar", {"cmdAdd", "", "txtCCRegNumber", "CA 123", "numCCPrice", "250000"}},
        {"frmLoans", loan},
        {"frmLoanBuster", loan + QStringList{"numXtraPay", "500"}},
        {"frmLoanComp", {"numBAmt", "500000", "numIntRate", "11.5"}},
        {"frmInflation", {"numPresCost", "1000", "numPeriod", "10", "numInflaRate", "6"}},
        {"frmDayBal", {"numCapAmount", "10000", "dtStartDate", "01/03/2012", "dtEndDate", "31/03/2012", "numIntRate",
                       "12"}},
    };
    for (const QString& name : gu::test::CalculatorWindowNames()) QTest::newRow(qPrintable(name)) << name << examples.value(name);
}

void tst_Keyboard::printPanelKeepsTheKeyboard() {
    QFETCH(QString, window);
    QFETCH(QStringList, example);
    OpenCalculator open(window);
    QVERIFY(open.window);
    auto* panel = open.window->findChild<gu::PrintPanel*>();
    if (!panel) QSKIP("no print panel");
    for (int i = 0; i + 1 < example.size(); i += 2) {
        if (example[i].startsWith("cmd")) gu::test::press(open.window, example[i]);
        else gu::test::typeInto(open.window, example[i], example[i + 1]);
    }
    GU_CHILD(QPushButton, print, open.window, "cmdPrint");
    // The window's default command: Calculate, the payroll run's Run.
    const char* const calculateName = window == "frmPayrollRun" ? "cmdRun" : "cmdCalculate";
    GU_CHILD(QPushButton, calculate, open.window, calculateName);
    gu::test::focus(calculate);
    QTest::keyClick(calculate, Qt::Key_Space);  // as a user works it out first
    QCOMPARE(open.fx.messages.count(), 0);

    gu::test::focus(print);
    QTest::keyClick(print, Qt::Key_Space);
    QVERIFY(panel->isVisible());
    QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()), "the focus is not in the panel");
    QVERIFY(!calculate->isEnabled());
    // Tab and Shift+Tab go round the panel's controls.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()), "Tab left the panel");
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()), "Shift+Tab left the panel");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(calculate->isEnabled());
    QVERIFY(print->hasFocus());
}

GU_TEST_CLASS(tst_Keyboard)
#include "tst_keyboard.moc"
