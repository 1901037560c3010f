/*
 * Each print routine first makes sure the context holds a report engine, then runs one engine call
 * inside a BusyGuard scope and hands the outcome to ShowReportOutcome with the context's messages
 * and file chooser. The braces around each guard close before the outcome is shown, so any message
 * appears under the normal pointer.
 */
#include "ui/report/printfromwindow.h"

#include "store/reportengine.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/messageservice.h"
#include "ui/report/reportmessages.h"
#include "ui/context/appcontext.h"

#include "ui/report/runpreviewwindow.h"

#include <memory>

namespace gu {

namespace {
// Shows a critical message and returns false when ctx.reports is null; every routine below calls
// this first because each dereferences ctx.reports.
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
        std::unique_ptr<PrintProgress> progress;
        // From kProgressParts (25) parts on a progress dialog is made; with 24 parts there is none
        // and printParts gets an empty hook.
        if (parts.size() >= kProgressParts) progress = std::make_unique<PrintProgress>(parts.size(), window);
        // The hook refers to the dialog, so progress stays in scope until printParts has returned.
        const ReportProgress shown = progress ? progress->hook() : ReportProgress();
        outcome = ctx.reports->printParts(parts, previewTitle, destination, working, shown);
    }
    return ShowReportOutcome(outcome, *ctx.reports, ctx.messages, window, ctx.chooseFile);
}

}  // namespace gu
