// gu2013 render: a report template with the record it reads from the
// report store, to a PDF file, without a window.

#include "cli/commands.h"
#include "cli/output.h"
#include "store/reportengine.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace gu::cli {

namespace {

namespace fs = std::filesystem;

// Qt's own notes (fonts, platform) would break the one-line error rule.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fputs(("gu2013: error: " + message.toStdString() + "\n").c_str(), stderr);
}

// The same file, through links and relative paths alike.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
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
    cmd->add_option("--out", opts->out, "The PDF file to write; never one of the stores")->required();
    cmd->add_option("--store", opts->store, "Report store (default: the program's Crysprin.mdb)");
    cmd->add_option("--folder", opts->folder, "Folder holding the templates (default: the program's templates)");
    cmd->footer(
        "A number field of the record that holds text or a figure no report can print is refused.\n\n"
        "Exit status: 0 the PDF was written; 1 it could not be written; 2 the command could not run (a bad option, "
        "a missing template, a store that cannot be read or holds a damaged record).");
    cmd->callback([opts, &ctx] {
        const std::string folder = opts->folder.empty() ? ctx.templatesFolder : opts->folder;
        const std::string store = opts->store.empty() ? ReportStorePath(ctx) : opts->store;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return Error(ctx, "--folder: " + folder + " is not a folder");
        if (const std::string problem = FileProblem("--store", store); !problem.empty()) return Error(ctx, problem);
        if (const std::string problem = FileProblem("--out", opts->out); !problem.empty()) return Error(ctx, problem);
        for (const std::string& kept : {store, SettingsStorePath(ctx), ReportStorePath(ctx), StateStorePath(ctx)})
            if (SameFile(opts->out, kept))
                return Error(ctx, "--out: " + opts->out + " is the store " + kept + "; the PDF is never written over a store");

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
        ReportOutcome outcome;
        const std::unique_ptr<QTextDocument> document = engine.buildDocument(opts->templateName, outcome);
        std::string error;
        const bool written = document && SaveReportPdf(*document, opts->out, error);
        qInstallMessageHandler(previous);
        // The template, the store or its record: the command cannot run.
        if (!document) return Error(ctx, outcome.error);
        if (!written) return Error(ctx, error, kExitSomeFailed);

        std::string path;
        engine.findTemplate(opts->templateName, path);
        const std::string doc = "{\n  \"Template\": " + JsonString(path) + ",\n  \"Store\": " + JsonString(store) +
                                ",\n  \"Pdf\": " + JsonString(opts->out) + "\n}\n";
        if (std::fputs(doc.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            return Error(ctx, "cannot write the result", kExitSomeFailed);
        ctx.exitCode = kExitDone;
    });
}

}  // namespace gu::cli
