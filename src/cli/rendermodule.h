#pragma once
// What `gu2013 render` asks of the report module. Laying a report out needs
// Qt's GUI libraries, which no other command should pay for: the module is
// a library of its own (gu2013-render.so), loaded only when render runs.

#include "store/reportpart.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gu::cli {

struct RenderRequest {
    std::string folder;        // the templates
    std::string store;         // the report store
    std::string templateName;  // as given, letters in any case
    std::string out;           // the PDF to write
    std::string creator;       // the program named as the PDF's creator
};

struct RenderResult {
    int exitCode = 0;          // as the command's: 0 written, 1 not written, 2 could not run
    std::string error;         // the one-line reason when not 0
    std::string templatePath;  // the template file the name stood for
};

// The module's one entry point, looked up by this name.
inline constexpr const char* kRenderEntry = "gu2013_render";
using RenderEntry = void (*)(const RenderRequest&, RenderResult&);

// Several reports in one PDF file, each from a new page (gu2013 run
// --reports): every part's records written into the store and its
// template filled in turn.
struct ReportsRequest {
    std::string folder;
    std::string store;
    std::vector<ReportPart> parts;
    // Or the parts made one at a time as they are written, `partCount` of
    // them: a run of thousands never holds every report's records at once.
    std::size_t partCount = 0;
    std::function<ReportPart(std::size_t index)> part;
    std::string out;
    std::string creator;
    // Told how far the painting has come: `done` of `total` steps (each
    // report laid out, then painted). May be empty.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// The second entry point, for a ReportsRequest; the result's templatePath
// is left empty. The module takes the request's parts over, letting each
// go once its records are written: a run of thousands of reports does not
// hold them all while the last are painted.
inline constexpr const char* kReportsEntry = "gu2013_render_reports";
using ReportsEntry = void (*)(ReportsRequest&, RenderResult&);

// The module's file name, beside gu2013 in the build folder or in the
// program's library folder once installed.
inline constexpr const char* kRenderModule = "gu2013-render.so";

}  // namespace gu::cli
