// The help viewer: the manual in a window of its own, its caption, its
// place and the rule that sizes the document, the page and zoom commands,
// and how the main window opens and closes it.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "ui/about/frmbrowser.h"
#include "ui/controls/twips.h"
#include "ui/shell/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>

using gu::test::UiFixture;

namespace {


// The manual is looked for under this name in the fixture's stores folder, the same path
// captionFromTheDocument writes to before frmBrowser reads it.
bool HasManual(const UiFixture& fx) { return QFile::exists(fx.stores.path("GU2013Help.pdf")); }

// A small PDF of `pages` pages in place of the manual.
void WritePdf(const QString& path, const QString& title, int pages) {
    // QPdfWriter opens the first page itself, so newPage is called only between pages.
    QPdfWriter writer(path);
    // An empty title leaves the PDF untitled, which is the case where the viewer's caption falls
    // back to the file name.
    if (!title.isEmpty()) writer.setTitle(title);
    // The painter is declared after the writer, so it is destroyed first. That ends the painting
    // and completes the file before the writer goes.
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        painter.drawText(QPointF(200, 200), QStringLiteral("Page %1").arg(i + 1));
    }
}

// qobject_cast returns null when no viewer is open, so callers can test the result.
gu::frmBrowser* Viewer(const gu::MDIForm1& main) { return qobject_cast<gu::frmBrowser*>(main.helpViewer()); }

}  // namespace

class tst_HelpViewer : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheManual();
    void captionFromTheDocument_data();
    void captionFromTheDocument();
    void manualMissingOrBroken_data();
    void manualMissingOrBroken();
    void openTwiceGivesOneViewer();
    void resizeRule_data();
    void resizeRule();
    void fitOnScreen_data();
    void fitOnScreen();
    void placeOnTheScreen();
    void pageAndZoomKeys();
    void closingTheMainWindowClosesTheViewer();
    void initialiseAllClosesTheViewerNotTheAboutBox();
};

void tst_HelpViewer::opensWithTheManual() {
    UiFixture fx;  // any message fails the test
    // QVERIFY2 fails with this reason when the built manual is absent, rather than failing later
    // on an empty document.
    QVERIFY2(HasManual(fx), "the build has not typeset GU2013Help.pdf (target manual)");
    gu::MDIForm1 main(fx.context);
    main.show();
    QVERIFY(gu::test::action(&main, "mnuContents")->isEnabled());
    gu::test::trigger(&main, "mnuContents");

    gu::frmBrowser* viewer = Viewer(main);
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->objectName(), QString("frmBrowser"));
    QVERIFY(viewer->isVisible());
    // A window of its own: not one of the main window's children, not in
    // the task bar, no minimise button.
    QVERIFY(viewer->isWindow());
    // Neither the MDI area nor findWindow knows the viewer. The main window reaches it only
    // through helpViewer.
    QVERIFY(!main.mdiArea()->isAncestorOf(viewer));
    QVERIFY(main.findWindow("frmBrowser") == nullptr);
    // Qt::Tool gives the window no task-bar entry. The flag checks confirm a close box and no
    // minimise box.
    QCOMPARE(viewer->windowType(), Qt::Tool);
    QVERIFY(!viewer->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(viewer->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    GU_CHILD(QPdfView, browser, viewer, "brwWebBrowser");
    QVERIFY(browser->document() != nullptr);
    QCOMPARE(browser->document()->status(), QPdfDocument::Status::Ready);
    QVERIFY(browser->document()->pageCount() > 1);
    QCOMPARE(viewer->windowTitle(), QString("Grossup 2013 Help"));
    // The page label counts from 1, while currentPage counts from 0.
    QCOMPARE(gu::test::textOf(viewer, "lblPage"),
             QString("Page 1 of %1").arg(browser->document()->pageCount()));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_HelpViewer::captionFromTheDocument_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("titled") << "Salary Packages Explained" << "Salary Packages Explained";
    // A null title writes no title, so the caption falls back to the file name.
    QTest::newRow("untitled: the file name") << QString() << "GU2013Help.pdf";
}

void tst_HelpViewer::captionFromTheDocument() {
    QFETCH(QString, title);
    QFETCH(QString, caption);
    UiFixture fx;
    WritePdf(fx.stores.path("GU2013Help.pdf"), title, 2);
    gu::frmBrowser viewer(fx.context);
    // Page count and caption are already set after construction, without the viewer being shown.
    QCOMPARE(viewer.document()->pageCount(), 2);
    QCOMPARE(viewer.windowTitle(), caption);
}

void tst_HelpViewer::manualMissingOrBroken_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a PDF") << QByteArray("this is no PDF file\n");
    QTest::newRow("cut short") << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog");
}

void tst_HelpViewer::manualMissingOrBroken() {
    QFETCH(QByteArray, content);
    UiFixture fx;  // any message fails the test
    // Removing the file first makes the empty-content row a true absence. The other rows write
    // their bytes under the same name.
    fx.stores.remove("GU2013Help.pdf");
    if (!content.isEmpty()) {
        QFile file(fx.stores.path("GU2013Help.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    gu::MDIForm1 main(fx.context);
    main.show();
    gu::test::trigger(&main, "mnuContents");
    gu::frmBrowser* viewer = Viewer(main);
    QVERIFY(viewer != nullptr);
    QVERIFY(viewer->isVisible());
    // A failed load gives zero pages and an empty page label, with no message box, since the
    // fixture fails on any message.
    QCOMPARE(viewer->document()->pageCount(), 0);
    QCOMPARE(gu::test::textOf(viewer, "lblPage"), QString());
    // The commands have nothing to act on, and do nothing.
    for (const char* command : {"cmdFirstPage", "cmdPreviousPage", "cmdNextPage", "cmdLastPage", "cmdZoomIn",
                                "cmdZoomOut", "cmdFitWidth", "cmdFitPage"})
        gu::test::press(viewer, command);
    QCOMPARE(viewer->currentPage(), 0);
    QVERIFY(viewer->isVisible());
    QCOMPARE(fx.messages.count(), 0);
}

void tst_HelpViewer::openTwiceGivesOneViewer() {
    UiFixture fx;
    gu::MDIForm1 main(fx.context);
    main.show();
    gu::test::trigger(&main, "mnuContents");
    QPointer<gu::frmBrowser> first = Viewer(main);
    QVERIFY(first);
    // Lowering the viewer first lets the second trigger be checked to return the existing viewer,
    // still visible.
    first->lower();
    gu::test::trigger(&main, "mnuContents");
    QCOMPARE(Viewer(main), first.data());
    QVERIFY(first->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Exactly one visible top-level window named frmBrowser exists after both opens.
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](const QWidget* w) { return w->objectName() == "frmBrowser" && w->isVisible(); }),
             1);

    // Closed by the user, it opens afresh.
    first->close();
    // After deleteClosedWindows the QPointer reads null, so the closed viewer was destroyed, and
    // the next trigger has to build a new one.
    gu::test::deleteClosedWindows();
    QVERIFY(first.isNull());
    gu::test::trigger(&main, "mnuContents");
    QVERIFY(Viewer(main) != nullptr);
    QVERIFY(Viewer(main)->isVisible());
}

void tst_HelpViewer::resizeRule_data() {
    QTest::addColumn<QSize>("inner");  // pixels
    QTest::newRow("wide") << QSize(1000, 700);
    QTest::newRow("narrow and tall") << QSize(400, 900);
    // 5 by 20 pixels is less than the margins, so the expected width and height clamp at 0.
    QTest::newRow("smaller than the margins") << QSize(5, 20);
}

void tst_HelpViewer::resizeRule() {
    QFETCH(QSize, inner);
    UiFixture fx;
    gu::frmBrowser viewer(fx.context);
    viewer.resize(inner);
    QCOMPARE(viewer.size(), inner);
    const QPdfView* browser = viewer.viewer();
    // The commands band is 675 twips tall across the full width. The PDF view sits 15 twips below
    // it and 45 from the left.
    const int band = gu::TwipsToPixelsY(viewer, 675);
    // Width loses 100 twips, 45 on the left and 55 on the right. Height loses 775: the band's 675,
    // the gap of 15 and 85 below.
    const QRect expected(gu::TwipsToPixelsX(viewer, 45), band + gu::TwipsToPixelsY(viewer, 15),
                         std::max(0, inner.width() - gu::TwipsToPixelsX(viewer, 100)),
                         std::max(0, inner.height() - gu::TwipsToPixelsY(viewer, 775)));
    QCOMPARE(browser->geometry(), expected);
    GU_CHILD(QWidget, commands, &viewer, "fraNavigate");
    QCOMPARE(commands->geometry(), QRect(0, 0, inner.width(), band));
}

void tst_HelpViewer::fitOnScreen_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1920, 1040);
    // A window that already fits is returned unchanged.
    QTest::newRow("fits") << QRect(756, 176, 652, 862) << screen << QRect(756, 176, 652, 862);
    // Top 300 plus height 862 ends at 1162, past 1040, so the window moves up to 1040 − 862 = 178.
    QTest::newRow("too low: moved up") << QRect(756, 300, 652, 862) << screen << QRect(756, 178, 652, 862);
    QTest::newRow("too far right: moved left")
        << QRect(756, 176, 652, 862) << QRect(0, 0, 1024, 1040) << QRect(372, 176, 652, 862);
    QTest::newRow("too big: shrunk and moved")
        << QRect(756, 176, 652, 862) << QRect(0, 0, 800, 600) << QRect(148, 0, 652, 600);
    QTest::newRow("second screen with a panel")
        << QRect(756, 176, 652, 862) << QRect(1920, 30, 1280, 994) << QRect(1920, 162, 652, 862);
    QTest::newRow("low second screen with a panel")
        << QRect(756, 176, 652, 862) << QRect(1920, 30, 1280, 700) << QRect(1920, 30, 652, 700);
    // An empty available rectangle leaves the wanted one as it was.
    QTest::newRow("no screen") << QRect(756, 176, 652, 862) << QRect() << QRect(756, 176, 652, 862);
}

void tst_HelpViewer::fitOnScreen() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    // FitOnScreen is a plain function, so it is checked without any window.
    QCOMPARE(gu::FitOnScreen(wanted, available), placed);
}

void tst_HelpViewer::placeOnTheScreen() {
    UiFixture fx;
    gu::frmBrowser viewer(fx.context);
    // The wanted place and size are given in twips and converted with this window's own
    // conversion.
    const QRect wanted(gu::TwipsToPixels(viewer, QPoint(11340, 2640)), gu::TwipsToPixels(viewer, QSize(9780, 12930)));
    // Room is kept for the title bar and the border the window manager adds,
    // so the whole window is on the screen.
    const int border = viewer.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int title = viewer.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect available = viewer.screen()->availableGeometry();
    // The available area is shrunk by the frame width on every side and by the title height on
    // top. The expected frame top-left and client size both come from that one FitOnScreen result.
    const QRect placed = gu::FitOnScreen(wanted, available.adjusted(border, title + border, -border, -border));
    QCOMPARE(viewer.frameGeometry().topLeft(), placed.topLeft());
    QCOMPARE(viewer.size(), placed.size());
    // These two checks confirm the title bar and the lower border stay on the screen.
    QVERIFY(placed.top() - title >= available.top());
    QVERIFY(placed.bottom() + border <= available.bottom());
}

void tst_HelpViewer::pageAndZoomKeys() {
    UiFixture fx;
    WritePdf(fx.stores.path("GU2013Help.pdf"), "Four pages", 4);
    gu::frmBrowser viewer(fx.context);
    QVERIFY(gu::test::showActive(&viewer));
    QPdfView* browser = viewer.viewer();
    // A fresh viewer fits the page width and starts on page 0.
    QCOMPARE(browser->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    QCOMPARE(viewer.currentPage(), 0);

    struct Step {
        QKeyCombination key;
        int page;
    };
    // Each step gives a key and the zero-based page expected after it. PageDown on page 3 and
    // PageUp on page 0 show that both ends hold.
    const Step steps[] = {{Qt::Key_PageDown, 1},
                          {Qt::Key_PageDown, 2},
                          {Qt::Key_PageUp, 1},
                          {Qt::CTRL | Qt::Key_End, 3},
                          {Qt::Key_PageDown, 3},  // stays on the last page
                          {Qt::CTRL | Qt::Key_Home, 0},
                          {Qt::Key_PageUp, 0}};
    for (const Step& step : steps) {
        QTest::keyClick(browser, step.key.key(), step.key.keyboardModifiers());
        QCOMPARE(viewer.currentPage(), step.page);
        QCOMPARE(gu::test::textOf(&viewer, "lblPage"), QString("Page %1 of 4").arg(step.page + 1));
    }

    // Zooming in from a fitted page goes on from the scale shown.
    const QString fitted = gu::test::textOf(&viewer, "lblZoom");
    // chopped(1) drops the trailing % before reading the whole percent.
    const int fittedPercent = fitted.chopped(1).toInt();
    QVERIFY2(fittedPercent > 0, qPrintable(fitted));
    QTest::keyClick(browser, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(browser->zoomMode(), QPdfView::ZoomMode::Custom);
    const qreal zoomed = browser->zoomFactor();
    // The label shows whole percents of the fitted scale.
    QVERIFY2(std::abs(zoomed * 100 - fittedPercent * 1.25) <= 0.5 * 1.25,
             qPrintable(QStringLiteral("%1 from %2").arg(zoomed).arg(fitted)));
    QTest::keyClick(browser, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(browser, Qt::Key_Minus, Qt::ControlModifier);
    // Each zoom out divides by 1.25, and QCOMPARE on doubles allows for rounding.
    QCOMPARE(browser->zoomFactor(), zoomed / 1.25 / 1.25);
    QCOMPARE(gu::test::textOf(&viewer, "lblZoom"), QString("%1%").arg(qRound(browser->zoomFactor() * 100)));
    // Thirty steps divide by 1.25^30, about 800, so any scale below about 80 reaches the floor of
    // 0.1.
    for (int i = 0; i < 30; ++i) viewer.zoomOut();
    QCOMPARE(browser->zoomFactor(), 0.1);

    // The fit commands switch the zoom mode back from Custom.
    gu::test::press(&viewer, "cmdFitPage");
    QCOMPARE(browser->zoomMode(), QPdfView::ZoomMode::FitInView);
    gu::test::press(&viewer, "cmdFitWidth");
    QCOMPARE(browser->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    // cmdFirstPage then cmdNextPage lands on page 1 wherever the keys left it, and cmdLastPage
    // lands on 3 of 4.
    gu::test::press(&viewer, "cmdFirstPage");
    gu::test::press(&viewer, "cmdNextPage");
    QCOMPARE(viewer.currentPage(), 1);
    gu::test::press(&viewer, "cmdLastPage");
    QCOMPARE(viewer.currentPage(), 3);
}

void tst_HelpViewer::closingTheMainWindowClosesTheViewer() {
    UiFixture fx;
    gu::MDIForm1 main(fx.context);
    main.show();
    gu::test::trigger(&main, "mnuContents");
    QPointer<QWidget> viewer = main.helpViewer();
    QVERIFY(viewer && viewer->isVisible());
    // Closing the main window must take the viewer with it, either hidden at once or already
    // deleted.
    main.close();  // the frame's close box
    QVERIFY(!main.isVisible());
    QVERIFY(viewer.isNull() || !viewer->isVisible());
    gu::test::deleteClosedWindows();
    // Once closed windows are deleted, the viewer object itself is gone.
    QVERIFY(viewer.isNull());
}

void tst_HelpViewer::initialiseAllClosesTheViewerNotTheAboutBox() {
    UiFixture fx;  // the delivered preference shows the About box at start-up
    gu::MDIForm1 main(fx.context);
    // Under the fixture's preference, startUp shows frmAbout, and the viewer is then opened beside
    // it.
    main.startUp();
    QWidget* about = main.findWindow("frmAbout");
    QVERIFY(about != nullptr);
    gu::test::trigger(&main, "mnuContents");
    QPointer<QWidget> viewer = main.helpViewer();
    QVERIFY(viewer);

    // mnuNew closes the viewer, after which helpViewer returns null, while frmAbout stays the same
    // visible window.
    gu::test::trigger(&main, "mnuNew");
    gu::test::deleteClosedWindows();
    QVERIFY(viewer.isNull());
    QVERIFY(main.helpViewer() == nullptr);
    QCOMPARE(main.findWindow("frmAbout"), about);
    QVERIFY(about->isVisible());
}

GU_TEST_CLASS(tst_HelpViewer)
#include "tst_helpviewer.moc"
