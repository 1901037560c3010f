#pragma once
// One report of a document of several (a payroll run's employees' reports
// and its summary): the records its template reads, written into the
// report store before the template is filled, and the template. Plain C++:
// gu2013 makes the parts, its report module lays them out.

#include "store/table.h"

#include <string>
#include <vector>

namespace gu {

struct ReportPart {
    std::vector<TableWrite> writes;
    std::string templateName;  // "\\Monthly.rpt"
};

}  // namespace gu
