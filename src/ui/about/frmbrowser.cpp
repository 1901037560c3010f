/*
 * Shows the user manual, a PDF, in a tool window of its own, with a band of page and zoom commands
 * above the viewer. The constructor places the window on the screen with FitOnScreen, creates the
 * document and wires the viewer's page and zoom signals to showPosition, which keeps the band's
 * two labels current. Only after that does it show the window, size the viewer and load the
 * manual. The window title is set when the document reports Ready. Zooming starts from shownZoom,
 * the scale the reader actually sees, and switches the viewer to a custom zoom.
 */
#include "ui/about/frmbrowser.h"

#include "ui_frmbrowser.h"

#include "ui/controls/twips.h"
#include "ui/context/appcontext.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace gu {

namespace {

// Twips, turned into pixels for the window's screen by TwipsToPixels.
const QPoint kBrowserPlace(11340, 2640);  // twips
const QSize kBrowserSize(9780, 12930);
constexpr int kBandHeight = 675;  // the command band above the document
constexpr int kViewerLeft = 45;
constexpr int kViewerTop = 15;    // below the band
constexpr int kWidthMargin = 100;
constexpr int kHeightMargin = 775;  // the band and a margin of 100

// Each zoom step multiplies or divides by 1.25, so 1.0 becomes 1.25 and then 1.5625. The result
// stays between 10% and 800%.
constexpr qreal kZoomStep = 1.25;
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8.0;

}  // namespace

// The size is bounded first, so the clamp's upper limit is never below its lower one. Example:
// wanted x 1500 with width 800, area left 0 and width 1920, gives x = clamp(1500, 0, 1120) = 1120.
QRect FitOnScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted;
    const QSize size = wanted.size().boundedTo(available.size());
    const int x = std::clamp(wanted.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(wanted.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

frmBrowser::frmBrowser(AppContext& context, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::frmBrowser>()) {
    ui_->setupUi(this);
    // A window of its own beside the main window: kept out of the task bar,
    // with no minimise button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    QRect place(TwipsToPixels(*this, kBrowserPlace), TwipsToPixels(*this, kBrowserSize));
    if (const QScreen* screen = this->screen()) {
        // The frame the window manager draws round it needs room too.
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The free area shrinks by the frame border and the title bar, so the window's outer frame
        // stays on screen as well.
        place = FitOnScreen(place, screen->availableGeometry().adjusted(border, title + border, -border, -border));
    }
    move(place.topLeft());
    resize(place.size());

    // Owned by the window. It must exist before sizeViewer and the connected slots run, because
    // showPosition reads it.
    document_ = new QPdfDocument(this);
    QPdfView* view = viewer();
    view->setDocument(document_);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(view);
    // The title and labels wait for Ready; a failed load never reaches documentLoaded.
    connect(document_, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
        if (status == QPdfDocument::Status::Ready) documentLoaded();
    });
    connect(view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &frmBrowser::showPosition);
    connect(view, &QPdfView::zoomFactorChanged, this, &frmBrowser::showPosition);
    connect(view, &QPdfView::zoomModeChanged, this, &frmBrowser::showPosition);
    buildCommands();

    // The load steps stand on their own: none of them can stop the next,
    // and a manual that cannot be shown leaves the window open and empty.
    show();
    sizeViewer();
    navigate(QString::fromStdString(context.files.manual()));
    showPosition();
}

frmBrowser::~frmBrowser() = default;

QPdfView* frmBrowser::viewer() const { return ui_->brwWebBrowser; }

void frmBrowser::buildCommands() {
    const auto add = [this](QToolButton* button, const QString& text, const QString& tip,
                            const QList<QKeySequence>& keys, void (frmBrowser::*command)()) {
        auto* action = new QAction(text, this);
        // The action is named after its button: cmdNextPage becomes actNextPage.
        action->setObjectName(QStringLiteral("act") + button->objectName().mid(3));
        action->setToolTip(tip);
        // The platform's own zoom keys may be among ours: each key once.
        QList<QKeySequence> unique;
        // The platform's standard ZoomIn key may equal Ctrl++, so a duplicate key is dropped
        // before setShortcuts.
        for (const QKeySequence& key : keys)
            if (!key.isEmpty() && !unique.contains(key)) unique.append(key);
        action->setShortcuts(unique);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        // The window's action list carries the shortcuts while the focus is in the viewer. The
        // button takes its text and tooltip from the action.
        button->setDefaultAction(action);
    };
    add(ui_->cmdFirstPage, QStringLiteral("|<"), QStringLiteral("First page (Ctrl+Home)"),
        {QKeySequence(Qt::CTRL | Qt::Key_Home)}, &frmBrowser::firstPage);
    add(ui_->cmdPreviousPage, QStringLiteral("<"), QStringLiteral("Previous page (Page Up)"),
        {QKeySequence(Qt::Key_PageUp)}, &frmBrowser::previousPage);
    add(ui_->cmdNextPage, QStringLiteral(">"), QStringLiteral("Next page (Page Down)"),
        {QKeySequence(Qt::Key_PageDown)}, &frmBrowser::nextPage);
    add(ui_->cmdLastPage, QStringLiteral(">|"), QStringLiteral("Last page (Ctrl+End)"),
        {QKeySequence(Qt::CTRL | Qt::Key_End)}, &frmBrowser::lastPage);
    add(ui_->cmdZoomOut, QStringLiteral("-"), QStringLiteral("Zoom out (Ctrl+-)"),
        {QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &frmBrowser::zoomOut);
    add(ui_->cmdZoomIn, QStringLiteral("+"), QStringLiteral("Zoom in (Ctrl++)"),
        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        &frmBrowser::zoomIn);
    add(ui_->cmdFitWidth, QStringLiteral("Fit width"), QStringLiteral("Page width (Ctrl+2)"),
        {QKeySequence(Qt::CTRL | Qt::Key_2)}, &frmBrowser::fitWidth);
    add(ui_->cmdFitPage, QStringLiteral("Whole page"), QStringLiteral("Whole page (Ctrl+1)"),
        {QKeySequence(Qt::CTRL | Qt::Key_1)}, &frmBrowser::fitPage);
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeViewer();
}

void frmBrowser::sizeViewer() {
    // At 15 twips per pixel, the 675-twip band is 45 pixels high.
    const int band = TwipsToPixelsY(*this, kBandHeight);
    ui_->fraNavigate->setGeometry(0, 0, width(), band);
    // The zero floor keeps a very small window from giving the viewer a negative size.
    viewer()->setGeometry(TwipsToPixelsX(*this, kViewerLeft), band + TwipsToPixelsY(*this, kViewerTop),
                          std::max(0, width() - TwipsToPixelsX(*this, kWidthMargin)),
                          std::max(0, height() - TwipsToPixelsY(*this, kHeightMargin)));
    // A fitted page changes its scale with the window.
    if (document_) showPosition();
}

void frmBrowser::navigate(const QString& path) {
    path_ = path;
    // The document reports its own state; a failure leaves it empty.
    document_->load(path);
}

void frmBrowser::documentLoaded() {
    QString title = document_->metaData(QPdfDocument::MetaDataField::Title).toString().trimmed();
    // A document with no Title falls back to the file name. With no path either, the title stays
    // as it was.
    if (title.isEmpty()) title = QFileInfo(path_).fileName();
    if (!title.isEmpty()) setWindowTitle(title);
    showPosition();
}

int frmBrowser::currentPage() const { return viewer()->pageNavigator()->currentPage(); }

void frmBrowser::goToPage(int page) {
    const int count = document_->pageCount();
    // With no pages (nothing loaded, or a failed load), the page commands do nothing.
    if (count <= 0) return;
    QPdfPageNavigator* navigator = viewer()->pageNavigator();
    // The clamp keeps Previous on the first page and Next on the last. The current zoom is passed
    // on, so the scale does not change.
    navigator->jump(std::clamp(page, 0, count - 1), QPointF(), navigator->currentZoom());
}

void frmBrowser::firstPage() { goToPage(0); }
void frmBrowser::previousPage() { goToPage(currentPage() - 1); }
void frmBrowser::nextPage() { goToPage(currentPage() + 1); }
// On an empty document this asks for page -1, which goToPage ignores because the count is 0.
void frmBrowser::lastPage() { goToPage(document_->pageCount() - 1); }

qreal frmBrowser::shownZoom() const {
    const QPdfView* view = viewer();
    // In Custom mode the factor is the real scale. Without pages, no fitted scale can be worked
    // out.
    if (view->zoomMode() == QPdfView::ZoomMode::Custom || document_->pageCount() <= 0) return view->zoomFactor();
    // A fitted page is drawn at the scale that fills the viewport; zooming
    // from there goes on from what the reader sees.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Converts PDF points to logical pixels; at 96 dpi that is 96/72 ≈ 1.333.
    const qreal dotsPerPoint = screen ? screen->logicalDotsPerInch() / 72.0 : 1.0;
    const QSizeF page = document_->pagePointSize(std::max(0, currentPage())) * dotsPerPoint;
    const QMargins margins = view->documentMargins();
    const QSize area = view->viewport()->size().shrunkBy(margins);
    if (page.isEmpty() || area.isEmpty()) return view->zoomFactor();
    // Example: a viewport 600 pixels wide and a page 612 points wide (816 pixels) give 600/816 ≈
    // 0.735. Whole page takes the smaller of the width and height ratios.
    qreal zoom = area.width() / page.width();
    if (view->zoomMode() == QPdfView::ZoomMode::FitInView) zoom = std::min(zoom, area.height() / page.height());
    return zoom;
}

void frmBrowser::setZoom(qreal zoom) {
    QPdfView* view = viewer();
    // Switching to Custom stops the fit modes from overriding the new factor.
    view->setZoomMode(QPdfView::ZoomMode::Custom);
    view->setZoomFactor(std::clamp(zoom, kMinZoom, kMaxZoom));
}

void frmBrowser::zoomIn() { setZoom(shownZoom() * kZoomStep); }
void frmBrowser::zoomOut() { setZoom(shownZoom() / kZoomStep); }

void frmBrowser::fitWidth() { viewer()->setZoomMode(QPdfView::ZoomMode::FitToWidth); }
void frmBrowser::fitPage() { viewer()->setZoomMode(QPdfView::ZoomMode::FitInView); }

void frmBrowser::showPosition() {
    const int count = document_->pageCount();
    // The navigator counts pages from 0, so one is added for the label. Both labels are blank
    // while the document has no pages.
    ui_->lblPage->setText(count > 0 ? QStringLiteral("Page %1 of %2").arg(currentPage() + 1).arg(count) : QString());
    ui_->lblZoom->setText(count > 0 ? QStringLiteral("%1%").arg(qRound(shownZoom() * 100)) : QString());
}

}  // namespace gu
