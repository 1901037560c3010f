// gu2013 render: a report template with the record it reads from the
// report store, to a PDF file, without a window. The options are checked
// here; the report module (rendermodule.h) lays the report out.

#include "cli/command.h"
#include "cli/output.h"
#include "cli/rendermodule.h"
#include "core/common/text.h"
#include "store/programfiles.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace gu::cli {

namespace {

namespace fs = std::filesystem;

// The same file, through links and relative paths alike.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// One of the program's own files: a template or report part, a store, the
// picture, the manual, a program or the render module, in the program's
// folder, its shared folder or its store folder.
bool ProgramFile(const Context& ctx, const std::string& out) {
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(out, ec);
    const std::string name = target.filename().string();
    const std::string ending = target.extension().string();
    bool own = SameLetters(ending, ".rpt") || SameLetters(ending, ".rpp") || SameLetters(ending, ".mdb");
    for (const char* file : {"GU2013Help.pdf", "GTax.jpg", "gu2013", "grossup2013", kRenderModule})
        own = own || SameLetters(name, file);
    if (!own) return false;
    for (const std::string& folder : {ctx.programFolder, ctx.files.sharedFolder, ctx.files.storeFolder})
        if (!folder.empty() && fs::weakly_canonical(folder, ec) == target.parent_path()) return true;
    return false;
}

}  // namespace

std::string PdfOutProblem(Context& ctx, const std::string& option, const std::string& path,
                          const std::string& store) {
    if (const std::string problem = FileProblem(option, path); !problem.empty()) return problem;
    // SQLite keeps a store's unfinished write beside it, in its journal (or
    // its write-ahead log and shared memory): a PDF written there would
    // take the place of a crashed write's record and lose it.
    static constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
    for (const std::string& kept : {store, ctx.files.settingsDb(), ctx.files.reportDb(), ctx.files.stateDb(),
                                    ctx.files.payrollDb()}) {
        if (kept.empty()) continue;
        if (SameFile(path, kept))
            return option + ": " + path + " is the store " + kept + "; the PDF is never written over a store";
        for (const char* companion : kCompanions)
            if (SameFile(path, kept + companion))
                return option + ": " + path + " is the " + (companion + 1) + " file of the store " + kept +
                       "; the PDF is never written over a store's own files";
    }
    // The same beside any other file: a store of some program of its own.
    const std::string name = fs::path(path).filename().string();
    for (const char* companion : kCompanions) {
        const std::string_view ending(companion);
        std::error_code ec;
        if (name.size() > ending.size() && name.ends_with(ending) &&
            fs::is_regular_file(path.substr(0, path.size() - ending.size()), ec))
            return option + ": " + path + " is named as the " + (companion + 1) + " file of " +
                   path.substr(0, path.size() - ending.size()) + "; the PDF is never written over a store's own files";
    }
    if (ProgramFile(ctx, path))
        return option + ": " + path + " is one of the program's own files; the PDF is never written over them";
    return {};
}

// The report module: beside gu2013 in the build folder, in the program's
// library folder once installed (GU_RENDER_FROM_BIN, seen from bin/).
void* RenderModuleEntry(const std::string& programFolder, const char* entryName, std::string& error) {
    std::error_code ec;
    fs::path module = fs::path(programFolder) / kRenderModule;
    if (!fs::exists(module, ec)) module = fs::path(programFolder) / GU_RENDER_FROM_BIN / kRenderModule;
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = "the report module " + module.string() + " cannot be loaded (" + (why ? why : "no reason given") + ")";
        return nullptr;
    }
    void* entry = dlsym(library, entryName);
    if (!entry) error = "the report module " + module.string() + " has no entry " + entryName;
    return entry;
}

void AddRenderCommand(CLI::App& app, Context& ctx) {
    TextCommand render{
        .name = "render",
        .description = "Renders a report template with its record from the report store to a PDF file",
        .options = {{"template", "Template name, e.g. Annual.rpt (letters in any case)", true},
                    {"out", "The PDF file to write; never one of the stores", true},
                    {"store", "Report store (default: the program's Crysprin.mdb)"},
                    {"folder", "Folder holding the templates (default: the program's templates)"}},
        .footer = "A number field of the record that holds text or a figure no report can print is refused.\n\n"
                  "Exit status: 0 the PDF was written; 1 it could not be written; 2 the command could not run (a bad "
                  "option, a missing template, a store that cannot be read or holds a damaged record)."};
    render.run = [&ctx](const std::vector<std::string>& given) {
        RenderRequest r{.folder = given[3], .store = given[2], .templateName = given[0], .out = given[1],
                        .creator = kProgramTitle};
        if (r.folder.empty()) r.folder = ctx.files.templatesFolder();
        if (r.store.empty()) r.store = ReportStorePath(ctx);
        std::error_code ec;
        if (!fs::is_directory(r.folder, ec)) return Error(ctx, "--folder: " + r.folder + " is not a folder");
        if (const std::string problem = FileProblem("--store", r.store); !problem.empty()) return Error(ctx, problem);
        if (const std::string problem = PdfOutProblem(ctx, "--out", r.out, r.store); !problem.empty())
            return Error(ctx, problem);

        std::string error;
        const auto render = reinterpret_cast<RenderEntry>(RenderModuleEntry(ctx.programFolder, kRenderEntry, error));
        if (!render) return Error(ctx, error);
        RenderResult result;
        render(r, result);
        if (result.exitCode != kExitDone) return Error(ctx, result.error, result.exitCode);

        const std::string doc = "{\n  \"Template\": " + JsonString(result.templatePath) + ",\n  \"Store\": " +
                                JsonString(r.store) + ",\n  \"Pdf\": " + JsonString(r.out) + "\n}\n";
        if (std::fputs(doc.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            return Error(ctx, "cannot write the result", kExitSomeFailed);
        ctx.exitCode = kExitDone;
    };
    AddTextCommand(app, ctx, std::move(render));
}

}  // namespace gu::cli
