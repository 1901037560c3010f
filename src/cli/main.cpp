// gu2013: the calculators' core from a terminal, for scripting, for payroll
// batches and for checking figures.

#include "cli/commands.h"
#include "store/programfiles.h"

#include <csignal>
#include <filesystem>
#include <system_error>

namespace {

std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that stops early (gu2013 ... | head -1) is an output that
    // could not be written: the write fails with EPIPE, told in one line
    // with status 1 as a full disk is, rather than the signal ending the
    // program half-way.
    std::signal(SIGPIPE, SIG_IGN);
    // Beside gu2013 in the build folder; installed, the stores in the user's
    // data folder and the templates in the shared folder. Nothing is opened
    // here: a command makes ready only the store it reads.
    gu::cli::Context ctx;
    ctx.programFolder = ProgramFolder(argv[0]);
    ctx.files = gu::LocateProgramFiles(ctx.programFolder, gu::UserDataFolder());

    return gu::cli::RunCommandLine(argc, argv, ctx);
}
