#pragma once
// The tail of every print of a calculator window: one request to the report
// engine under the busy pointer, and what went wrong told to the user.

#include "store/reportpart.h"

#include <cstddef>
#include <string>
#include <vector>

class QWidget;

namespace gu {

struct AppContext;
struct PrintRequest;
struct ReportWorking;

// True when the report reached the user (shown, printed or saved as a PDF),
// or when the destination asked for no run.
bool PrintFromWindow(AppContext& ctx, QWidget* window, const PrintRequest& request);

// Several reports in one print (ReportEngine::printParts), as
// PrintFromWindow prints one; with `working`, its pages after them. From
// kProgressParts reports on, a progress dialog (dlgPrintProgress) shows
// how far the print has come; its Cancel stops it, leaving no file.
inline constexpr std::size_t kProgressParts = 25;
bool PrintPartsFromWindow(AppContext& ctx, QWidget* window, const std::vector<ReportPart>& parts,
                          const std::string& previewTitle, int destination, const ReportWorking* working = nullptr);

// A record-first print's first half: the request's records written, the
// request kept without them for the panel's buttons. False, with the reason
// told, when the records could not be written.
bool PrepareFromWindow(AppContext& ctx, QWidget* window, PrintRequest& request);

}  // namespace gu
