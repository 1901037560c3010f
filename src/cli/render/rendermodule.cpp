// The report module of gu2013 render and gu2013 run --reports: a template
// with the record it reads from the report store, or several one after
// another, laid out and written to a PDF file, without a window.

#include "cli/commands.h"
#include "cli/rendermodule.h"
#include "store/reportengine.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Qt's own notes (fonts, platform) would break the one-line error rule.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fputs(("gu2013: error: " + message.toStdString() + "\n").c_str(), stderr);
}

// Runs `write` under a GUI application of its own: it writes the PDF file,
// or tells (Failed) why the command could not run or (NoPrinter) why the
// file could not be written.
void WritePdf(const std::function<gu::ReportOutcome()>& write, gu::cli::RenderResult& result) {
    // Laying out text needs a GUI application; without a display it runs
    // on the offscreen platform.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(QuietQt);
    static int argc = 1;
    static char name[] = "gu2013";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    const gu::ReportOutcome outcome = write();
    qInstallMessageHandler(previous);
    if (outcome.ok()) {
        result.exitCode = gu::cli::kExitDone;
        return;
    }
    // The template, the store or its record: the command cannot run; else
    // the file could not be written.
    result.exitCode =
        outcome.status == gu::ReportOutcome::Status::NoPrinter ? gu::cli::kExitSomeFailed : gu::cli::kExitCannotRun;
    result.error = outcome.error;
}

// The document's PDF file: NoPrinter with the reason when it could not be written.
gu::ReportOutcome Saved(const QTextDocument& document, const std::string& out, const std::string& creator) {
    std::string error;
    if (gu::SaveReportPdf(document, out, creator, error)) return {};
    return {gu::ReportOutcome::Status::NoPrinter, error};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void gu2013_render(const gu::cli::RenderRequest& request,
                                                                      gu::cli::RenderResult& result) {
    gu::ReportEngine engine(request.folder, request.store);
    engine.setCreator(request.creator);
    WritePdf(
        [&] {
            gu::ReportOutcome outcome;
            const std::unique_ptr<QTextDocument> document = engine.buildDocument(request.templateName, outcome);
            return document ? Saved(*document, request.out, request.creator) : outcome;
        },
        result);
    if (result.exitCode == gu::cli::kExitDone) engine.findTemplate(request.templateName, result.templatePath);
}

extern "C" __attribute__((visibility("default"))) void gu2013_render_reports(gu::cli::ReportsRequest& request,
                                                                              gu::cli::RenderResult& result) {
    gu::ReportEngine engine(request.folder, request.store);
    engine.setCreator(request.creator);
    WritePdf(
        [&] {
            // The records are read first; a PDF not written is the file's fault.
            gu::ReportRun run;
            const gu::ReportOutcome prepared = request.part
                                                   ? engine.prepareParts(request.partCount, request.part, run)
                                                   : engine.prepareParts(std::move(request.parts), run);
            if (!prepared.ok()) return prepared;
            const gu::ReportPages pages(
                [&](QPrinter& printer, std::string& error) {
                    return gu::PaintReports(run, printer, error, [&](std::size_t done, std::size_t total) {
                        if (request.progress) request.progress(done, total);
                        return true;
                    });
                },
                run.title());
            std::string error;
            if (gu::SaveReportPdf(pages, request.out, request.creator, error)) return gu::ReportOutcome{};
            return gu::ReportOutcome{gu::ReportOutcome::Status::NoPrinter, error};
        },
        result);
}
