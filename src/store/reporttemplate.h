#pragma once
// A report template read from its file: its text, refused when it asks for
// unescaped output, and the tables its first comment names; and the report
// parts ("name.rpp") templates take in.

#include "store/reportoutcome.h"
#include "store/templatefill.h"

#include <string>
#include <vector>

namespace gu {

struct TemplateFile {
    std::string text;
    std::vector<TemplateTable> tables;
};

ReportOutcome ReadTemplate(const std::string& path, TemplateFile& out);

// A report part: the layout several templates share.
ReportOutcome ReadPart(const std::string& path, std::string& out);

}  // namespace gu
