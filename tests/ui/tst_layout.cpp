// Every calculator shows all of itself in a maximised main window on a
// 1366 x 768 screen, with its longest texts and largest figures, and Tile
// keeps every window's controls in sight.

#include "testclasses.h"
#include "inmainwindow.h"
#include "uifixture.h"
#include "uitest.h"
#include "windowfit.h"

#include "ui/shell/windowregistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using gu::test::typeInto;

using Main = gu::test::CalculatorInMain;

class tst_Layout : public QObject {
    Q_OBJECT

private slots:
    void wholeWithItsLongestTexts_data();
    void wholeWithItsLongestTexts();
    void tileKeepsEveryWindowInSight();
};

// Builds one row per registry entry, named by its window name. A window with no entry in examples
// gets an empty list from QHash::value, so it is only opened and checked, with nothing typed and
// Calculate not pressed.
void tst_Layout::wholeWithItsLongestTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("example");  // field, text, ...: the largest figures, every optional line
    // Shared by both net-tax windows as their required net salary.
    const QString most = "99999999999";
    QHash<QString, QStringList> examples = {
        // The once-off cost of the company car shows its two lines.
        {"frmGrossupMon", {"numAge", "40", "numNetMonSalReq", "20000", "numCompCar", "250000"}},
        {"frmGrossupAnn", {"numAge", "40", "numNetMonSalReq", "240000", "numCompCar", "250000"}},
        {"frmNTaxMon", {"numAge", "40", "numNetMonSalReq", most, "numCompCar", "250000"}},
        {"frmNTaxAnn", {"numAge", "40", "numNetMonSalReq", most, "numCompCar", "250000"}},
        {"frmLoans", {"numPrinAmount", "99999999.99", "numPeriod", "600", "numIntRate", "50"}},
        {"frmLoanComp", {"numBAmt", "99999999.99", "numIntRate", "50"}},
        {"frmInflation", {"numPresCost", "2147483647", "numPeriod", "40", "numInflaRate", "30"}},
    };
    for (const gu::WindowEntry& entry : gu::CalculatorWindows())
        QTest::newRow(qPrintable(entry.windowName)) << entry.windowName << examples.value(entry.windowName);
}

// Opens one calculator in a shown main window, fills in the row's fields, calculates, and then
// checks that nothing inside the calculator is cut off. It also checks that the sub-window frame
// holds the calculator and fits within the MDI viewport.
void tst_Layout::wholeWithItsLongestTexts() {
    QFETCH(QString, window);
    QFETCH(QStringList, example);
    Main open;
    QVERIFY(open.shown);
    QWidget* calculator = open.main.openWindow(window);
    QVERIFY(calculator);
    // Reads the list two items at a time, as field name and text. The bound i + 1 < size means a
    // trailing field without a text is never typed.
    for (int i = 0; i + 1 < example.size(); i += 2) typeInto(calculator, example[i], example[i + 1]);
    if (!example.isEmpty()) gu::test::press(calculator, "cmdCalculate");
    // Drops whatever messages the typing and calculating collected, so that only the layout is
    // judged from here on.
    open.fx.messages.clear();
    // WhatDoesNotFit is called a second time only to put its report into the failure text.
    QVERIFY2(gu::test::WhatDoesNotFit(calculator).isEmpty(), qPrintable(gu::test::WhatDoesNotFit(calculator)));
    // Inside the room the main window gives it.
    auto* frame = qobject_cast<QMdiSubWindow*>(calculator->parentWidget());
    // The calculator's parent widget has to be the QMdiSubWindow the main window wrapped it in, or
    // the frame checks below could not run.
    QVERIFY(frame);
    QVERIFY2(frame->contentsRect().contains(calculator->geometry()), "the frame cuts the window off");
    // Only the frame's width and height are compared with the viewport, not its position, so a
    // maximised main window must leave room for the whole frame.
    const QRect room = open.main.mdiArea()->viewport()->rect();
    QVERIFY2(frame->width() <= room.width() && frame->height() <= room.height(),
             qPrintable(QString("%1 x %2 in %3 x %4").arg(frame->width()).arg(frame->height()).arg(room.width()).arg(
                 room.height())));
}

// Opens four calculators and records each frame's size before Tile. After Tile, each frame must
// keep that size, lie inside the viewport and still show all of its controls.
void tst_Layout::tileKeepsEveryWindowInSight() {
    Main open;
    QVERIFY(open.shown);
    const QStringList names = {"frmMonthly", "frmLoans", "frmGrossupMon", "frmInflation"};
    for (const QString& name : names) QVERIFY(open.main.openWindow(name));
    QList<QSize> sizes;
    // The list is taken once, before Tile, so the index i refers to the same sub-window in sizes
    // and in the checks after tiling.
    const QList<QMdiSubWindow*> subs = open.main.mdiArea()->subWindowList();
    for (const QMdiSubWindow* sub : subs) sizes << sub->size();
    gu::test::trigger(&open.main, "mnuTile");
    const QRect room = open.main.mdiArea()->viewport()->rect();
    for (int i = 0; i < subs.size(); ++i) {
        const QString name = subs[i]->widget()->objectName();
        QCOMPARE(subs[i]->size(), sizes[i]);  // never squeezed
        QVERIFY2(room.contains(subs[i]->geometry()), qPrintable(name + " is off the screen"));
        QVERIFY2(gu::test::WhatDoesNotFit(subs[i]->widget()).isEmpty(), qPrintable(name));
    }
}

GU_TEST_CLASS(tst_Layout)
#include "tst_layout.moc"
