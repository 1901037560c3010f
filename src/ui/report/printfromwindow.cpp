#include "ui/report/printfromwindow.h"

#include "store/reportengine.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/messageservice.h"
#include "ui/report/reportmessages.h"
#include "ui/context/appcontext.h"

#include <QProgressDialog>

#include <memory>

namespace gu {

namespace {
bool EngineAvailable(AppContext& ctx, QWidget* window) {
    if (ctx.reports) return true;
    ctx.messages.show(window, {QStringLiteral("Reports cannot be printed: the report engine is not available."),
                               QString(), QMessageBox::Critical});
    return false;
}
}  // namespace

bool PrepareFromWindow(AppContext& ctx, QWidget* window, PrintRequest& request) {
    if (!EngineAvailable(ctx, window)) return false;
    ReportOutcome outcome;
    {
        BusyGuard busy;
        outcome = PrepareReport(*ctx.reports, request);
    }
    return ShowReportOutcome(outcome, *ctx.reports, ctx.messages, window, ctx.chooseFile);
}

bool PrintFromWindow(AppContext& ctx, QWidget* window, const PrintRequest& request) {
    if (!EngineAvailable(ctx, window)) return false;
    ReportOutcome outcome;
    {
        // The pointer is normal again before any message appears.
        BusyGuard busy;
        outcome = ctx.reports->print(request);
    }
    return ShowReportOutcome(outcome, *ctx.reports, ctx.messages, window, ctx.chooseFile);
}

bool PrintPartsFromWindow(AppContext& ctx, QWidget* window, const std::vector<ReportPart>& parts,
                          const std::string& previewTitle, int destination, const ReportWorking* working) {
    if (!EngineAvailable(ctx, window)) return false;
    ReportOutcome outcome;
    {
        BusyGuard busy;
        // A long run shows how far it has come, and can be stopped.
        std::unique_ptr<QProgressDialog> progress;
        if (parts.size() >= kProgressParts) {
            progress = std::make_unique<QProgressDialog>(
                QStringLiteral("Printing %1 reports...").arg(parts.size()), QStringLiteral("Cancel"), 0, 1, window);
            progress->setObjectName(QStringLiteral("dlgPrintProgress"));
            progress->setWindowTitle(window ? window->windowTitle() : QString());
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            progress->setAutoReset(false);
            progress->setValue(0);
        }
        const ReportProgress shown = [&progress](std::size_t done, std::size_t total) {
            if (!progress) return true;
            progress->setMaximum(static_cast<int>(total));
            progress->setValue(static_cast<int>(done));  // a window-modal dialog takes the user's Cancel here
            return !progress->wasCanceled();
        };
        outcome = ctx.reports->printParts(parts, previewTitle, destination, working, shown);
    }
    return ShowReportOutcome(outcome, *ctx.reports, ctx.messages, window, ctx.chooseFile);
}

}  // namespace gu
