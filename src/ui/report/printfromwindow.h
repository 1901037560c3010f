#pragma once
// The tail of every destination-first print routine of a calculator window:
// the record goes into its one-record table of the report store, the
// template runs to the destination the print panel chose
// (GlobalState::PrintDestination), and what went wrong is told to the user.

#include "core/common/recordfield.h"

#include <string_view>

class QWidget;

namespace gu {

struct AppContext;

// True when the report reached the user (shown, printed or saved as a PDF),
// or when the destination asked for no run.
bool PrintFromWindow(AppContext& ctx, QWidget* window, std::string_view table, const Record& record,
                     std::string_view templateName, std::string_view previewTitle);

}  // namespace gu
