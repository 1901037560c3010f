// The keyboard in every calculator window, opened in the main window as a
// user opens it: Alt letters, the first field, the print panel.

#include "testclasses.h"
#include "inmainwindow.h"
#include "uifixture.h"
#include "uitest.h"

#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "store/settingsstore.h"
#include "store/setupvalues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>

using gu::test::need;

namespace {

using CalculatorOpenInMain = gu::test::CalculatorInMain;

// A control with an Alt letter, found again in a fresh window by its place
// among the window's children.
struct Mnemonic {
    // The position in the window's findChildren list. It finds the same control in a fresh window
    // only as long as the window builds its children in the same order each time.
    int index;
    QChar letter;
    QString name;  // for the message
};

// QKeySequence::mnemonic gives Alt plus the letter after '&', and key() drops the Alt. For
// example, "&Calculate" gives 'C'. A caption with no '&' letter gives an empty sequence, and the
// function returns a null QChar.
QChar LetterOf(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) return {};
    return QChar(mnemonic[0].key());
}

// Records every visible, enabled button, and every label that has a buddy, whose caption carries
// an Alt letter. The index counts all children, including the skipped ones, so value(index) lands
// on the same widget in a fresh window.
QList<Mnemonic> MnemonicsOf(QWidget* window) {
    QList<Mnemonic> found;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (int i = 0; i < children.size(); ++i) {
        QWidget* w = children[i];
        // Hidden or disabled controls are left out; an Alt letter is not expected to reach them.
        if (!w->isVisible() || !w->isEnabled()) continue;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) caption = label->text();
        if (const QChar letter = LetterOf(caption); !letter.isNull())
            found.append({i, letter, w->objectName() + " \"" + caption + "\""});
    }
    return found;
}

// Keys as the user types them: to the program's window, which hands them to
// whatever holds the focus, seen or not.
void TypeAtOnce(gu::test::CalculatorInMain& open, const QString& text) {
    // Each character goes to the main window's QWindow rather than to a widget, so Qt delivers it
    // to whatever holds the focus, even a hidden field. toLatin1 limits this to Latin-1 text such
    // as "55" or "7.5".
    for (const QChar c : text) QTest::keyClick(open.main.windowHandle(), c.toLatin1());
}

// Takes the same route as TypeAtOnce, for keys that are not characters, such as Escape or Alt+S.
void PressKey(gu::test::CalculatorInMain& open, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(open.main.windowHandle(), key, modifiers);
}

// Gives a control's name and whether it is visible, for example "numAge (shown)", or "nothing" for
// null. The Setup test also compares these strings to tell where the focus went.
QString Describe(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    return QStringLiteral("%1 (%2)").arg(w->objectName(), w->isVisible() ? "shown" : "hidden");
}

// The windows with a Setup frame.
const QStringList kSetupWindows = {"frmGrossupMon", "frmGrossupAnn", "frmNTaxMon", "frmNTaxAnn",
                                   "frmAnnual",     "frmMonthly",    "frmWeekly",  "frmDaily"};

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
    void typingAtOnceGoesIntoTheFirstField_data();
    void typingAtOnceGoesIntoTheFirstField();
    void setupFrameTakesTheFocusAndGivesItBack_data();
    void setupFrameTakesTheFocusAndGivesItBack();
};

// One row per calculator window, with a "window" column.
void tst_Keyboard::everyAltLetterPressesItsControl_data() { gu::test::AddCalculatorRows(); }

// Opens the window once just to list its mnemonics and closes it again at the end of the block.
// Each letter is then tried in a fresh window, so the effect of one press cannot change the next.
void tst_Keyboard::everyAltLetterPressesItsControl() {
    QFETCH(QString, window);
    QList<Mnemonic> mnemonics;
    {
        CalculatorOpenInMain open(window);
        QVERIFY(open.window);
        mnemonics = MnemonicsOf(open.window);
    }
    // Every calculator window must offer at least one Alt letter.
    QVERIFY(!mnemonics.isEmpty());
    for (const Mnemonic& m : mnemonics) {
        CalculatorOpenInMain open(window);
        // value() returns null when the index is past the end, which the next check reports.
        QWidget* control = open.window->findChildren<QWidget*>().value(m.index);
        QVERIFY(control);
        auto* button = qobject_cast<QAbstractButton*>(control);
        int clicks = 0;
        if (button) connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        // A control that is not a button must be a label with a buddy, since MnemonicsOf records
        // only those two kinds.
        QWidget* buddy = button ? nullptr : qobject_cast<QLabel*>(control)->buddy();

        QWidget* at = QApplication::focusWidget();
        QVERIFY2(at && open.window->isAncestorOf(at), qPrintable(m.name + ": the window has not the focus"));
        // Alt plus the letter goes to the focused widget inside the window, as a user's key press
        // would.
        QTest::keyClick(at, m.letter.toLatin1(), Qt::AltModifier);

        const QString what = m.name + " by Alt+" + m.letter;
        // A letter taken by the menu bar would open a menu or activate a menu-bar action instead
        // of reaching the control; both are checked.
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(what + " opened a menu"));
        QVERIFY2(!open.main.menuBar()->activeAction(), qPrintable(what + " went to the menu bar"));
        // A button must emit clicked exactly once; a label must move the focus into its buddy.
        if (button) QVERIFY2(clicks == 1, qPrintable(what + " was not pressed"));
        else QVERIFY2(buddy->hasFocus(), qPrintable(what + " did not enter its field"));
    }
}

// Reuses the same one-row-per-window table.
void tst_Keyboard::firstFieldIsSelected_data() { everyAltLetterPressesItsControl_data(); }

void tst_Keyboard::firstFieldIsSelected() {
    QFETCH(QString, window);
    CalculatorOpenInMain open(window);
    QVERIFY(open.window);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && open.window->isAncestorOf(focus), "the window opens without the focus");
    auto* field = qobject_cast<QLineEdit*>(focus);
    // A window with no field to type in yet (an empty register) opens on
    // the command that goes on.
    const QList<QLineEdit*> edits = open.window->findChildren<QLineEdit*>();
    // A field counts as one the user can type in when it is visible, enabled and not read-only.
    const bool typable = std::any_of(edits.cbegin(), edits.cend(), [](const QLineEdit* e) {
        return e->isVisible() && e->isEnabled() && !e->isReadOnly();
    });
    // A window with no such field passes once the focus is somewhere inside it.
    if (!typable) return;
    // The focus must be in a field the user can edit, and all its text must be selected so typing
    // replaces it.
    QVERIFY2(field && !field->isReadOnly(), "the window does not open in a field");
    // Typing replaces what the field showed.
    QCOMPARE(field->selectedText(), field->displayText());
}

// Each example is a list of name and text pairs. A name starting with "cmd" is a button to press,
// and its text is ignored, as with cmdAdd on frm2012CompCar before its fields are filled. A window
// missing from the table gets an empty list and nothing is entered.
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
    CalculatorOpenInMain open(window);
    QVERIFY(open.window);
    auto* panel = open.window->findChild<gu::PrintPanel*>();
    if (!panel) QSKIP("no print panel");
    // Stepping two at a time while i + 1 is within the list keeps every name with its text.
    for (int i = 0; i + 1 < example.size(); i += 2) {
        if (example[i].startsWith("cmd")) gu::test::press(open.window, example[i]);
        else gu::test::typeInto(open.window, example[i], example[i + 1]);
    }
    GU_CHILD(QPushButton, print, open.window, "cmdPrint");
    // The window's default command: Calculate, the payroll run's Run.
    const char* const calculateName = window == "frmPayrollRun" ? "cmdRun" : "cmdCalculate";
    GU_CHILD(QPushButton, calculate, open.window, calculateName);
    gu::test::focus(calculate);
    // Space on the focused button presses it. A calculation that shows no message means the
    // example gave it all it needs.
    QTest::keyClick(calculate, Qt::Key_Space);  // as a user works it out first
    QCOMPARE(open.fx.messages.count(), 0);

    gu::test::focus(print);
    QTest::keyClick(print, Qt::Key_Space);
    // Opening the panel must move the focus into it and disable the calculate button until it
    // closes.
    QVERIFY(panel->isVisible());
    QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()), "the focus is not in the panel");
    QVERIFY(!calculate->isEnabled());
    // Tab and Shift+Tab go round the panel's controls.
    for (int i = 0; i < 8; ++i) {
        // Each Tab goes to whichever widget holds the focus now, so the loop follows the focus as
        // it moves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()), "Tab left the panel");
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()), "Shift+Tab left the panel");

    // Escape must close the panel, enable calculate again and hand the focus back to the print
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(calculate->isEnabled());
    QVERIFY(print->hasFocus());
}

void tst_Keyboard::typingAtOnceGoesIntoTheFirstField_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");  // none: the window opens on a command
    // The field each window opens on. A window not listed gets an empty string, and only the
    // checks on a visible focus apply to it.
    const QHash<QString, QString> first = {
        {"frmGrossupMon", "numAge"},   {"frmGrossupAnn", "numAge"},       {"frmNTaxMon", "numAge"},
        {"frmNTaxAnn", "numAge"},      {"frmAnnual", "silgEdit1"},        {"frmMonthly", "silgEdit9"},
        {"frmWeekly", "silgEdit14"},   {"frmDaily", "silgEdit23"},        {"frmCarAll1", "Text1"},
        {"frmInflation", "numPresCost"}, {"frmLoans", "numPrinAmount"}, {"frmLoanBuster", "numPrinAmount"},
        {"frmLoanComp", "numBAmt"},    {"frmDayBal", "numCapAmount"},
    };
    for (const QString& name : gu::test::CalculatorWindowNames())
        QTest::newRow(qPrintable(name)) << name << first.value(name);
}

// Typing into a hidden frame: the package windows opened with the focus in
// the hidden Setup frame, so the age typed at once became the pension
// contribution, and the frame's O&K saved it.
void tst_Keyboard::typingAtOnceGoesIntoTheFirstField() {
    QFETCH(QString, window);
    QFETCH(QString, first);
    CalculatorOpenInMain open(window);
    QVERIFY(open.window);
    QWidget* focus = QApplication::focusWidget();
    // The focus must start inside the calculator and on a visible control.
    QVERIFY2(focus && open.window->isAncestorOf(focus), qPrintable("the focus is on " + Describe(focus)));
    QVERIFY2(focus->isVisible(), qPrintable("the window opens with the focus on " + Describe(focus)));
    // Each hidden line edit's text is kept before typing, so any change afterwards shows that the
    // keys landed there.
    QHash<QLineEdit*, QString> hiddenTexts;
    for (QLineEdit* edit : open.window->findChildren<QLineEdit*>())
        if (!edit->isVisible()) hiddenTexts.insert(edit, edit->text());

    TypeAtOnce(open, "55");

    for (auto it = hiddenTexts.cbegin(); it != hiddenTexts.cend(); ++it)
        QVERIFY2(it.key()->text() == it.value(), qPrintable("the keys went into the hidden " + Describe(it.key())));
    QWidget* now = QApplication::focusWidget();
    QVERIFY2(now && now->isVisible(), qPrintable("the focus is on " + Describe(now)));
    // A window with no first field named ends the test here.
    if (first.isEmpty()) return;
    GU_CHILD(QLineEdit, field, open.window, first);
    // startsWith allows the field to format what was typed after the "55".
    QCOMPARE(now, static_cast<QWidget*>(field));
    QVERIFY2(field->displayText().startsWith("55"), qPrintable(first + " shows " + field->displayText()));
}

// Eight Setup windows, each opened by Alt+S or by a click and closed by OK or by Escape, give 32
// rows.
void tst_Keyboard::setupFrameTakesTheFocusAndGivesItBack_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byAltS");  // else by a click on the Settings button
    QTest::addColumn<bool>("byOK");    // else by Escape
    for (const QString& name : kSetupWindows)
        for (const bool alt : {true, false})
            for (const bool ok : {true, false})
                QTest::newRow(qPrintable(name + (alt ? " Alt+S" : " click") + (ok ? " O&K" : " Escape")))
                    << name << alt << ok;
}

// Alt+S opened the Setup frame with the focus still in the field behind it:
// the percentage typed next became the net salary.
void tst_Keyboard::setupFrameTakesTheFocusAndGivesItBack() {
    QFETCH(QString, window);
    QFETCH(bool, byAltS);
    QFETCH(bool, byOK);
    CalculatorOpenInMain open(window);
    QVERIFY(open.window);
    GU_CHILD(gu::SetupFrame, setup, open.window, "Frame3");
    GU_CHILD(QPushButton, settings, open.window, "cmdSettings");
    // The field that holds the focus when the window opens. Its text must stay the same whichever
    // way the frame is opened and closed.
    auto* behind = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(behind && behind->isVisible(), qPrintable("the window opens on " + Describe(QApplication::focusWidget())));
    const QString behindText = behind->text();
    gu::SetupRecord stored;
    std::string error;
    // Reads the stored settings before any typing, as the baseline the Escape rows compare
    // against.
    QVERIFY(gu::LoadSettings(open.fx.state.SettingsDbPath, setup->fields(), stored, error));

    QWidget* before = behind;
    // Both routes open the frame. After a click the focus should return to the Settings button;
    // after Alt+S it should return to the field.
    if (byAltS) {
        PressKey(open, Qt::Key_S, Qt::AltModifier);
    } else {
        gu::test::press(settings);
        before = settings;
    }
    QVERIFY(setup->isVisible());
    QWidget* inFrame = QApplication::focusWidget();
    // Opening the frame must move the focus to a line edit inside it.
    QVERIFY2(inFrame && setup->isAncestorOf(inFrame), qPrintable("Setup opened with the focus on " + Describe(inFrame)));
    auto* field = qobject_cast<QLineEdit*>(inFrame);
    QVERIFY2(field, qPrintable("the frame opens on " + Describe(inFrame)));
    const QString fieldText = field->text();
    // Typed through the main window, so the text lands wherever the focus really is, not where the
    // test expects it.
    TypeAtOnce(open, "7.5");
    QCOMPARE(behind->text(), behindText);
    QVERIFY2(field->displayText().startsWith("7.5"), qPrintable(field->objectName() + " shows " + field->displayText()));

    // OK closes the frame at once.
    if (byOK) {
        gu::test::press(setup->okButton());
    } else {
        // The first Escape puts the field back, the second closes the frame.
        PressKey(open, Qt::Key_Escape);
        QCOMPARE(field->text(), fieldText);
        QVERIFY(setup->isVisible());
        PressKey(open, Qt::Key_Escape);
    }
    QVERIFY(!setup->isVisible());
    // Compares the Describe strings, so the focus must be back on a control with the same name and
    // visibility as the one it left.
    QCOMPARE(Describe(QApplication::focusWidget()), Describe(before));
    QVERIFY(settings->isEnabled());
    QCOMPARE(behind->text(), behindText);
    if (byOK) return;
    // Escape saved nothing.
    gu::SetupRecord after;
    // Reads the settings again and compares every value listed by SetupValues, through its member
    // pointer: number when it is set, otherwise flag.
    QVERIFY(gu::LoadSettings(open.fx.state.SettingsDbPath, setup->fields(), after, error));
    for (const gu::SetupValue& value : gu::SetupValues()) {
        if (value.number) QCOMPARE(after.*(value.number), stored.*(value.number));
        else QCOMPARE(after.*(value.flag), stored.*(value.flag));
    }
}

GU_TEST_CLASS(tst_Keyboard)
#include "tst_keyboard.moc"
