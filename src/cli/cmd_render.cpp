// gu2013 render: a report template with the record it reads from the
// report store, to a PDF file, without a window.

#include "cli/commands.h"
#include "store/reportengine.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace gu::cli {

namespace {

// Qt's own notes (fonts, platform) would break the one-line error rule.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::cerr << "gu2013: error: " << message.toStdString() << std::endl;
}

void Failure(Context& ctx, const std::string& message) {
    std::cerr << "gu2013: error: " << message << std::endl;
    ctx.exitCode = 1;
}

}  // namespace

void AddRenderCommand(CLI::App& app, Context& ctx) {
    struct Options {
        std::string templateName;
        std::string out;
        std::string store;
        std::string folder;
    };
    auto opts = std::make_shared<Options>();
    auto* cmd = app.add_subcommand("render", "Renders a report template with its record from the report store to a PDF file");
    cmd->add_option("--template", opts->templateName, "Template name, e.g. Annual.rpt (letters in any case)")->required();
    cmd->add_option("--out", opts->out, "The PDF file to write")->required();
    cmd->add_option("--store", opts->store, "Report store (default: Crysprin.mdb beside gu2013)");
    cmd->add_option("--folder", opts->folder, "Folder holding the templates (default: the folder of gu2013)");
    cmd->callback([opts, &ctx] {
        const std::string folder = opts->folder.empty() ? ctx.programFolder : opts->folder;
        const std::string store =
            opts->store.empty() ? (std::filesystem::path(ctx.programFolder) / "Crysprin.mdb").string() : opts->store;

        // Laying out text needs a GUI application; without a display it
        // runs on the offscreen platform.
        if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const QtMessageHandler previous = qInstallMessageHandler(QuietQt);
        static int argc = 1;
        static char name[] = "gu2013";
        static char* argv[] = {name, nullptr};
        QGuiApplication application(argc, argv);

        ReportEngine engine(folder, store);
        const ReportOutcome outcome = engine.renderToPdf(opts->templateName, opts->out);
        qInstallMessageHandler(previous);
        if (outcome.status == ReportOutcome::Status::MissingTemplate) return BadInput(ctx, outcome.error);
        if (!outcome.ok()) return Failure(ctx, outcome.error);
        std::string path;
        engine.findTemplate(opts->templateName, path);
        PrintJson({{"Template", path}, {"Store", store}, {"Pdf", opts->out}});
        ctx.exitCode = 0;
    });
}

}  // namespace gu::cli
