#include "store/programfiles.h"
#include "ui/controls/messageservice.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/programicon.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char* const kHelp =
    "Usage: grossup2013 [Qt options]\n"
    "\n"
    "Grossup 2013: payroll tax (PAYE, UIF, skills levy), salary packages, travel\n"
    "allowances, company cars, loans, inflation and interest for the South African\n"
    "2012/13 tax year, each calculator in a window of the one main window.\n"
    "\n"
    "  -h, --help     prints this help and exits\n"
    "  -v, --version  prints the version and exits\n"
    "\n"
    "Qt's own options are taken too, e.g. -platform offscreen or -style Fusion.\n"
    "The same calculations run from a terminal with gu2013 (gu2013 --help).\n";

// --help and --version answer without a window, so also where there is
// no display (over ssh); 0 to go on and start the program.
bool AnsweredFromTheCommandLine(int argc, char** argv, int& status) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool help = !std::strcmp(arg, "--help") || !std::strcmp(arg, "-h") || !std::strcmp(arg, "-help");
        const bool version = !std::strcmp(arg, "--version") || !std::strcmp(arg, "-v");
        if (!help && !version) continue;
        const bool written = help ? std::fputs(kHelp, stdout) >= 0
                                  : std::printf("grossup2013 %s\n", GU_VERSION_TEXT) >= 0;
        status = written && std::fflush(stdout) == 0 ? 0 : 1;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = 0; AnsweredFromTheCommandLine(argc, argv, status)) return status;

    QApplication app(argc, argv);
    gu::SetDesktopNames();

    // Installed, the stores live in the user's data folder: made on the
    // first run, upgraded when this program brings a newer layout.
    const gu::ProgramFiles files =
        gu::LocateProgramFiles(QCoreApplication::applicationDirPath().toStdString(), gu::UserDataFolder());
    const std::vector<std::string> problems = gu::PrepareStores(files);

    gu::GlobalState state;
    gu::DialogMessageService messages;
    gu::AppContext context{state, messages, files};

    gu::MDIForm1 window(context);
    window.startUp();
    // Drawn once the main window shows, which it would hold back; every
    // window takes it up then.
    QApplication::setWindowIcon(gu::ProgramIcon());
    for (const std::string& problem : problems)
        messages.show(&window, gu::Message{QString::fromStdString(problem), QString(), QMessageBox::Warning,
                                           QMessageBox::Ok});
    return app.exec();
}
