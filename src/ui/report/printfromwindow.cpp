#include "ui/report/printfromwindow.h"

#include "store/reportengine.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/messageservice.h"
#include "ui/report/reportmessages.h"
#include "ui/shell/appcontext.h"
#include "ui/shell/globalstate.h"

namespace gu {

bool PrintFromWindow(AppContext& ctx, QWidget* window, std::string_view table, const Record& record,
                     std::string_view templateName, std::string_view previewTitle) {
    if (!ctx.reports) {
        ctx.messages.show(window, {QStringLiteral("Reports cannot be printed: the report engine is not available."),
                                   QString(), QMessageBox::Critical});
        return false;
    }
    ReportOutcome outcome;
    {
        // The pointer is normal again before any message appears.
        BusyGuard busy;
        outcome = PrintRecord(*ctx.reports, table, record, templateName, previewTitle, ctx.state.PrintDestination);
    }
    return ShowReportOutcome(outcome, *ctx.reports, ctx.messages, window, ctx.chooseFile);
}

}  // namespace gu
