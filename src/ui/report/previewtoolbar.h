#pragma once
// The toolbar of a report's preview, the same in the window of one report
// and in that of a long run: pages, zoom, print and export, close. The
// window supplies the commands by their names.

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>

namespace gu {

inline QString PreviewText(const char* text) { return QCoreApplication::translate("gu::PreviewWindow", text); }

// Adds the toolbar to `window` and returns the label showing the page.
template <class Window>
QLabel* AddPreviewToolBar(Window* window) {
    QToolBar* bar = window->addToolBar(PreviewText("Report"));
    bar->setObjectName(QStringLiteral("tbrPreview"));
    bar->setMovable(false);
    const auto add = [window, bar](const char* name, const char* text, QKeySequence key, auto slot) {
        QAction* action = bar->addAction(PreviewText(text));
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, window, [window, slot] { (window->*slot)(); });
        return action;
    };
    add("actFirstPage", "|<", QKeySequence(Qt::Key_Home), &Window::firstPage)->setToolTip(PreviewText("First page"));
    add("actPreviousPage", "<", QKeySequence(Qt::Key_PageUp), &Window::previousPage)
        ->setToolTip(PreviewText("Previous page"));
    auto* pageLabel = new QLabel(bar);
    pageLabel->setObjectName(QStringLiteral("lblPage"));
    pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel);
    add("actNextPage", ">", QKeySequence(Qt::Key_PageDown), &Window::nextPage)->setToolTip(PreviewText("Next page"));
    add("actLastPage", ">|", QKeySequence(Qt::Key_End), &Window::lastPage)->setToolTip(PreviewText("Last page"));
    bar->addSeparator();
    add("actZoomIn", "Zoom in", QKeySequence::ZoomIn, &Window::zoomIn);
    add("actZoomOut", "Zoom out", QKeySequence::ZoomOut, &Window::zoomOut);
    add("actFitWidth", "Fit width", {}, &Window::fitWidth);
    add("actFitPage", "Whole page", {}, &Window::fitPage);
    bar->addSeparator();
    add("actPrint", "&Print...", QKeySequence::Print, &Window::print);
    add("actExportPdf", "Export to &PDF...", {}, &Window::exportPdf);
    add("actExportOdt", "Export to &ODT...", {}, &Window::exportOdt);
    bar->addSeparator();
    QAction* closing = bar->addAction(PreviewText("&Close"));
    closing->setObjectName(QStringLiteral("actClose"));
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closing->setToolTip(PreviewText("Close the preview (Esc, Ctrl+W)"));
    QObject::connect(closing, &QAction::triggered, window, &QWidget::close);
    return pageLabel;
}

}  // namespace gu
