#pragma once
// The working a print carries after its report: its steps on pages of
// their own, in the report's fonts, headed "Working" and the calculator's
// title, one table a figure (its name in the heading row, one row a step).
// Plain C++: the pages are HTML the report engine lays out.

#include "core/common/working.h"

#include <string>
#include <vector>

namespace gu {

// The working a print carries after its report.
struct ReportWorking {
    std::string title;               // the calculator's, beside the heading
    std::vector<WorkingStep> steps;  // in their order
    std::string note;                // shown when there are no steps: why there are none
};

// The pages of a working, as HTML to go at the end of a report's body: the
// first starts a page.
std::string WorkingHtml(const ReportWorking& working);

}  // namespace gu
