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

// Lays out the document `build` makes and writes it to `out`, under a GUI
// application of its own.
void WritePdf(const std::string& out, const std::string& creator,
              const std::function<std::unique_ptr<QTextDocument>(gu::ReportOutcome&)>& build,
              gu::cli::RenderResult& result) {
    // Laying out text needs a GUI application; without a display it runs
    // on the offscreen platform.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(QuietQt);
    static int argc = 1;
    static char name[] = "gu2013";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    gu::ReportOutcome outcome;
    const std::unique_ptr<QTextDocument> document = build(outcome);
    std::string error;
    const bool written = document && gu::SaveReportPdf(*document, out, creator, error);
    qInstallMessageHandler(previous);
    // The template, the store or its record: the command cannot run.
    if (!document) {
        result.exitCode = gu::cli::kExitCannotRun;
        result.error = outcome.error;
        return;
    }
    if (!written) {
        result.exitCode = gu::cli::kExitSomeFailed;
        result.error = error;
        return;
    }
    result.exitCode = gu::cli::kExitDone;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void gu2013_render(const gu::cli::RenderRequest& request,
                                                                      gu::cli::RenderResult& result) {
    gu::ReportEngine engine(request.folder, request.store);
    engine.setCreator(request.creator);
    WritePdf(request.out, request.creator,
             [&](gu::ReportOutcome& outcome) { return engine.buildDocument(request.templateName, outcome); }, result);
    if (result.exitCode == gu::cli::kExitDone) engine.findTemplate(request.templateName, result.templatePath);
}

extern "C" __attribute__((visibility("default"))) void gu2013_render_reports(const gu::cli::ReportsRequest& request,
                                                                              gu::cli::RenderResult& result) {
    gu::ReportEngine engine(request.folder, request.store);
    engine.setCreator(request.creator);
    WritePdf(request.out, request.creator,
             [&](gu::ReportOutcome& outcome) { return engine.buildDocument(request.parts, outcome); }, result);
}
