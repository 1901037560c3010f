#pragma once
// The help viewer: the user manual GU2013Help.pdf from the program's shared files
// in a window of its own (no child of the main window, not in the task bar,
// no minimise button). A band at the top holds the page and zoom commands;
// the document fills the rest of the window by a fixed rule. A missing or
// unreadable manual leaves the window open and empty.

#include <QRect>
#include <QWidget>

#include <memory>

namespace Ui {
class frmBrowser;
}

class QPdfDocument;
class QPdfView;

namespace gu {

struct AppContext;

class frmBrowser : public QWidget {
    Q_OBJECT

public:
    explicit frmBrowser(AppContext& context, QWidget* parent = nullptr);
    ~frmBrowser() override;

    QPdfView* viewer() const;
    QPdfDocument* document() const { return document_; }
    // The page shown, from 0, as the viewer's navigator counts it.
    int currentPage() const;

    // The band's commands; each has its key as well.
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCommands();
    // The viewer's place: (45, 15) twips below the band, the window's inner
    // width less 100 twips, its inner height less 775 (the band's 675 and
    // a margin of 100).
    void sizeViewer();
    void navigate(const QString& path);
    void documentLoaded();
    void goToPage(int page);
    // The scale the page is drawn at now, in every zoom mode.
    qreal shownZoom() const;
    void setZoom(qreal zoom);
    void showPosition();

    std::unique_ptr<Ui::frmBrowser> ui_;
    QPdfDocument* document_ = nullptr;
    QString path_;
};

// The help viewer's place on a screen: the wanted rectangle, made no larger
// than the screen's free area and moved onto it. An empty area leaves it as
// it is.
QRect FitOnScreen(const QRect& wanted, const QRect& available);

}  // namespace gu
