// The About box: start-up check, the check box and the preference it
// stores in bcdv.mdb, the version label, its place and frame.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "store/aboutpreference.h"
#include "ui/about/frmabout.h"
#include "ui/controls/twips.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/version.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <optional>

using gu::test::UiFixture;

namespace {


// What bcdv.mdb holds now; unset when it cannot be read.
std::optional<bool> StoredViewAbout(const UiFixture& fx) {
    bool view = false;
    std::string error;
    // Whatever makes ReadViewAbout fail gives nullopt rather than false, so a test can tell a
    // stored "off" from nothing readable.
    if (!gu::ReadViewAbout(fx.stores.stateDb().toStdString(), view, error)) return std::nullopt;
    return view;
}

void StoreViewAbout(const UiFixture& fx, bool view) {
    std::string error;
    // QVERIFY2 returns from this helper only; a failed save still marks the running test failed
    // while the caller goes on.
    QVERIFY2(gu::SaveViewAbout(fx.stores.stateDb().toStdString(), view, error), error.c_str());
}

// A program run on the fixture's stores: a fresh global state, as at every start.
struct Run {
    explicit Run(UiFixture& fx) : main(fx.context) {
        // The state is reset before startUp so each Run reads the preference from bcdv.mdb afresh,
        // as a new program start would, instead of keeping ViewAbout from an earlier Run on the
        // same fixture.
        fx.state = gu::GlobalState{};
        main.resize(1000, 800);
        main.startUp();
    }
    QWidget* about() const { return main.findWindow("frmAbout"); }
    gu::MDIForm1 main;
};

QCheckBox* Check1(QWidget* about) { return gu::test::need<QCheckBox>(about, "Check1"); }

}  // namespace

class tst_About : public QObject {
    Q_OBJECT

private slots:
    void shownAtStartUpThenNotAfterTicking();
    void fromTheMenuWhenSwitchedOff();
    void startUpWithoutThePreference_data();
    void startUpWithoutThePreference();
    void closeBoxSavesToo();
    void enterIsOk();
    void saveFailureReported();
    void versionLabel();
    void placeSizeAndFrame_data();
    void placeSizeAndFrame();
};

void tst_About::shownAtStartUpThenNotAfterTicking() {
    UiFixture fx;  // the delivered preference: show the box
    {
        Run run(fx);
        QCOMPARE(fx.state.ViewAbout, std::optional<bool>(true));
        QWidget* about = run.about();
        QVERIFY(about != nullptr);
        // Exactly one subwindow: the box opened at start-up, with no other window beside it.
        QCOMPARE(run.main.mdiArea()->subWindowList().size(), 1);  // once, and nothing else
        QCOMPARE(about->windowTitle(), QString("About Grossup 2013..."));
        // Unticked because the stored preference says show; the check box stands for "do not
        // display".
        QVERIFY(!Check1(about)->isChecked());
        QVERIFY(QApplication::overrideCursor() == nullptr);

        gu::test::press(about, "Check1");
        // Ticking changes the global state at once; what bcdv.mdb holds is checked only after OK
        // has closed the box.
        QCOMPARE(fx.state.ViewAbout, std::optional<bool>(false));
        gu::test::press(about, "Command1");
        QVERIFY(run.main.findWindow("frmAbout") == nullptr);
        QCOMPARE(StoredViewAbout(fx), std::optional<bool>(false));
        // The closed box stays in the subwindow list until its deferred deletion runs.
        gu::test::deleteClosedWindows();
        QCOMPARE(run.main.mdiArea()->subWindowList().size(), 0);
    }
    // A second Run on the same fixture is the next program start: it reads false from bcdv.mdb and
    // opens no box.
    Run next(fx);
    QCOMPARE(fx.state.ViewAbout, std::optional<bool>(false));
    QVERIFY(next.about() == nullptr);
    QCOMPARE(next.main.mdiArea()->subWindowList().size(), 0);
}

void tst_About::fromTheMenuWhenSwitchedOff() {
    UiFixture fx;
    // Stored off before the run, so start-up shows no box and the menu opens it ticked.
    StoreViewAbout(fx, false);
    {
        Run run(fx);
        QVERIFY(run.about() == nullptr);
        gu::test::trigger(&run.main, "mnuAbout");
        QWidget* about = run.about();
        QVERIFY(about != nullptr);
        QVERIFY(Check1(about)->isChecked());
        // Ticking twice comes back to where it was.
        gu::test::press(about, "Check1");
        QCOMPARE(fx.state.ViewAbout, std::optional<bool>(true));
        gu::test::press(about, "Check1");
        QCOMPARE(fx.state.ViewAbout, std::optional<bool>(false));
        // The third press leaves the box unticked, so OK stores true and the next start shows the
        // box again.
        gu::test::press(about, "Check1");
        gu::test::press(about, "Command1");
        QCOMPARE(StoredViewAbout(fx), std::optional<bool>(true));
    }
    Run next(fx);
    QVERIFY(next.about() != nullptr);
}

void tst_About::startUpWithoutThePreference_data() {
    QTest::addColumn<QString>("damage");  // SQL run on the copy; empty: the file is removed
    QTest::newRow("no bcdv.mdb") << QString();
    QTest::newRow("no table Demo") << "DROP TABLE Demo";
    QTest::newRow("no column ViewAbout") << "DROP TABLE Demo; CREATE TABLE Demo (Other INTEGER); "
                                            "INSERT INTO Demo VALUES (1)";
    QTest::newRow("no record") << "DELETE FROM Demo";
    QTest::newRow("not a yes or no") << "DROP TABLE Demo; CREATE TABLE Demo (ViewAbout TEXT); "
                                        "INSERT INTO Demo VALUES ('Perhaps')";
}

void tst_About::startUpWithoutThePreference() {
    QFETCH(QString, damage);
    UiFixture fx;  // any message fails the test
    if (damage.isEmpty()) {
        fx.stores.remove("bcdv.mdb");
    } else {
        // The damage runs on the temporary copy, so the delivered store is never touched.
        SQLite::Database db(fx.stores.stateDb().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(damage.toStdString());
    }
    Run run(fx);
    QVERIFY(run.about() == nullptr);
    // An unreadable preference leaves ViewAbout unset, and start-up then opens no box.
    QVERIFY(!fx.state.ViewAbout.has_value());
    QVERIFY(run.main.isVisible());
    // No wait cursor is left behind on this start-up path either.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The menu still opens it, unticked; closing it untouched stores nothing
    // and says nothing.
    gu::test::trigger(&run.main, "mnuAbout");
    QWidget* about = run.about();
    QVERIFY(about != nullptr);
    QVERIFY(!Check1(about)->isChecked());
    gu::test::press(about, "Command1");
    QVERIFY(run.main.findWindow("frmAbout") == nullptr);
    QCOMPARE(fx.messages.count(), 0);
}

void tst_About::closeBoxSavesToo() {
    UiFixture fx;
    Run run(fx);
    QWidget* about = run.about();
    QVERIFY(about != nullptr);
    gu::test::press(about, "Check1");
    // The frame's close box, as the user closes it.
    auto* frame = qobject_cast<QMdiSubWindow*>(about->parentWidget());
    QVERIFY(frame != nullptr);
    frame->close();
    QCOMPARE(StoredViewAbout(fx), std::optional<bool>(false));
    gu::test::deleteClosedWindows();

    // Closing the main window closes the box, which saves as well.
    gu::test::trigger(&run.main, "mnuAbout");
    gu::test::press(run.about(), "Check1");
    // mnuExit closes the main window with the box still open; the stored true comes from the box's
    // own closing.
    gu::test::trigger(&run.main, "mnuExit");
    QCOMPARE(StoredViewAbout(fx), std::optional<bool>(true));
}

void tst_About::enterIsOk() {
    UiFixture fx;
    Run run(fx);
    QWidget* about = run.about();
    QVERIFY(about != nullptr);
    gu::test::press(about, "Check1");  // the box keeps the focus
    // Return goes to the focused check box, not to OK; the box must still close and save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    gu::test::deleteClosedWindows();
    QVERIFY(run.main.findWindow("frmAbout") == nullptr);
    QCOMPARE(StoredViewAbout(fx), std::optional<bool>(false));
}

void tst_About::saveFailureReported() {
    UiFixture fx;
    Run run(fx);
    QWidget* about = run.about();
    QVERIFY(about != nullptr);
    // Removing bcdv.mdb after start-up makes the save on closing fail.
    fx.stores.remove("bcdv.mdb");
    gu::test::press(about, "Check1");
    // The failure message is announced to the recorder before the press that sets it off.
    fx.messages.expect();
    gu::test::press(about, "Command1");
    QCOMPARE(fx.messages.count(), 1);
    const gu::Message shown = fx.messages.last();
    // The message names the path of the store that could not be written.
    QVERIFY2(shown.text.contains(fx.stores.stateDb()), qPrintable(shown.text));
    QCOMPARE(shown.title, QString("Grossup 2013"));
    // The box goes all the same, and the program carries on.
    QVERIFY(run.main.findWindow("frmAbout") == nullptr);
    QCOMPARE(fx.state.ViewAbout, std::optional<bool>(false));
    gu::test::deleteClosedWindows();
    gu::test::trigger(&run.main, "mnuAbout");
    QVERIFY(run.about() != nullptr);
    // Reopened, the box reflects the in-memory preference, false and so ticked, although nothing
    // was saved.
    QVERIFY(Check1(run.about())->isChecked());
}

void tst_About::versionLabel() {
    UiFixture fx;
    gu::frmAbout about(fx.context);
    QCOMPARE(gu::test::textOf(&about, "Label1(3)"), QString("Version: ") + gu::VersionNumber());
    // Minor padded to two digits and patch to three: version macros 1, 2 and 3 give "Version:
    // 1.02.003".
    QCOMPARE(gu::test::textOf(&about, "Label1(3)"),
             QString("Version: %1.%2.%3")
                 .arg(GU_VERSION_MAJOR)
                 .arg(GU_VERSION_MINOR, 2, 10, QLatin1Char('0'))
                 .arg(GU_VERSION_PATCH, 3, 10, QLatin1Char('0')));
    QCOMPARE(gu::test::textOf(&about, "Check1"), QString("Do not display this message again on start up"));
    QCOMPARE(gu::test::textOf(&about, "Command1"), QString("&OK"));
}

void tst_About::placeSizeAndFrame_data() {
    QTest::addColumn<int>("pointSize");  // 0: the system's font
    QTest::newRow("small font") << 6;
    QTest::newRow("system font") << 0;
    QTest::newRow("large font") << 14;
}

void tst_About::placeSizeAndFrame() {
    QFETCH(int, pointSize);
    UiFixture fx;
    gu::MDIForm1 main(fx.context);
    if (pointSize > 0) {
        QFont font = main.font();
        font.setPointSize(pointSize);
        main.setFont(font);
    }
    main.resize(1100, 900);
    main.show();
    gu::test::trigger(&main, "mnuAbout");
    QWidget* about = main.findWindow("frmAbout");
    QVERIFY(about != nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(about->parentWidget());
    QVERIFY(frame != nullptr);
    // 4965 x 4680 twips, frame included, unless the texts need more room.
    const QSize size = gu::TwipsToPixels(*about, QSize(4965, 4680));
    // At 6 pt the texts fit the twips size, so the frame must match it exactly; larger fonts may
    // grow it only as far as the next check allows.
    if (pointSize == 6) QCOMPARE(frame->size(), size);
    // frame->size() - about->size() is what the frame adds around the box, so the frame grows to
    // the box's minimum size hint plus its borders, never below the twips size.
    QCOMPARE(frame->size(), size.expandedTo(about->minimumSizeHint() + (frame->size() - about->size())));
    GU_CHILD(QCheckBox, check, about, "Check1");
    QVERIFY2(check->width() >= check->sizeHint().width(), "the check box's text is cut off");
    // The frame sits where PlacementPosition puts a frame of its outer size in the MDI viewport.
    QCOMPARE(frame->pos(), gu::PlacementPosition(main.mdiArea()->viewport()->size(), frame->frameGeometry().size()));
    const Qt::WindowFlags flags = frame->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes keep the box from being resized.
    QCOMPARE(about->minimumSize(), about->maximumSize());

    // Moved away and asked for again: placed again, not a second box.
    frame->move(0, 0);
    gu::test::trigger(&main, "mnuAbout");
    QCOMPARE(main.findWindow("frmAbout"), about);
    QCOMPARE(frame->pos(), gu::PlacementPosition(main.mdiArea()->viewport()->size(), frame->frameGeometry().size()));
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
}

GU_TEST_CLASS(tst_About)
#include "tst_about.moc"
