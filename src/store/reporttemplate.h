#pragma once
// A report template read from its file: its text, refused when it asks for
// unescaped output, and the tables its first comment names; the report
// parts ("name.rpp") it takes in; and the template loaded once for every
// report of a run that fills it.

#include "store/reportoutcome.h"
#include "store/templatefill.h"

#include <kainjow/mustache.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gu {

struct TemplateFile {
    std::string text;
    std::vector<TemplateTable> tables;
};

ReportOutcome ReadTemplate(const std::string& path, TemplateFile& out);

// A report part: the layout several templates share.
ReportOutcome ReadPart(const std::string& path, std::string& out);

// A template ready to be filled with records.
struct LoadedTemplate {
    struct Part {
        std::string name;
        ReportOutcome read;  // why it could not be found or read, told when the template is filled
        std::string text;
    };
    std::string path;
    TemplateFile file;
    std::vector<std::string> tables;  // the names of file.tables
    std::vector<Part> parts;          // in the order the template first takes each in
    TemplateNames names;              // of the template's tags and its parts'
    std::unique_ptr<kainjow::mustache::mustache> parsed;  // the text parsed; may be invalid, told when filled
};

// Finds the file of a template or part by its name (ReportEngine::findTemplate).
using TemplateFinder = std::function<ReportOutcome(std::string_view name, std::string& path)>;

// The template at `path`, its parts found with `find`. Fails as
// ReadTemplate does; a part that cannot be had, or a text that does not
// parse, fails only when the template is filled, after its records are read.
ReportOutcome LoadTemplate(const std::string& path, const TemplateFinder& find, LoadedTemplate& out);

// The templates loaded for one run, by the name the parts give them: a run
// of thousands of reports finds, reads and parses each template once.
struct TemplateCache {
    std::map<std::string, LoadedTemplate, std::less<>> loaded;
};

}  // namespace gu
