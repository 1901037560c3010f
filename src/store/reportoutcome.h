#pragma once
// What a print came to: done, or why not, in one sentence. Plain C++, so
// that filling a template and writing a report's records need no Qt.

#include <string>

namespace gu {

struct ReportOutcome {
    enum class Status {
        Done,             // shown, printed or saved
        NotRun,           // a destination other than preview or printer
        MissingTemplate,  // no template of that name in the program's folder
        NoPrinter,        // no printer, or it would not start: offer a PDF file instead
        Cancelled,        // the user chose no file to print to: nothing to tell
        Failed,           // the store, a table, the template or the output failed
    };
    Status status = Status::Done;
    std::string error;  // one sentence; empty when Done or NotRun

    bool ok() const { return status == Status::Done || status == Status::NotRun; }
};

}  // namespace gu
