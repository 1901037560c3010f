#pragma once
// What a package window prints (the SalPackage record) and the lines of its
// R/A explanation frame.

#include "core/common/recordfield.h"
#include "core/package/packagecase.h"
#include "core/package/packageresults.h"

#include <array>
#include <string>

namespace gu {

// The SalPackage record in the order the report store takes it, from the
// window's fields as they stand after the Calculate that Print ran: the
// inputs held in `c` (with the taxpayer's name TPName) and the results
// shown, `shown`.
Record SalPackageRecord(const PackageCase& c, const PackageResults& shown);

// Template and preview title of the package report of the case's window.
struct PackageReportTemplate {
    const char* file;   // beside the program, e.g. "\\Grossup.rpt"
    const char* title;
};
PackageReportTemplate PackageReport(const PackageCase& c);

// The R/A explanation frame (Frame4).
inline constexpr const char* kRAExplainedCaption = "R/A Explained(Annual Figures Shown)";
// The frame's six lines top to bottom, and the index of the Label2 control
// that shows each.
inline constexpr std::array<int, 6> kRAExplainedLabelIndex = {0, 1, 4, 2, 3, 5};
// Lines 2 and 5 are worked from the last calculation in annual figures.
std::array<std::string, 6> RAExplanationLines(const PackageCase& c);

}  // namespace gu
