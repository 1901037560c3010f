#include "store/programfiles.h"
#include "ui/controls/messageservice.h"
#include "ui/shell/appcontext.h"
#include "ui/shell/globalstate.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/programicon.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gu::SetDesktopIdentity();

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
    for (const std::string& problem : problems)
        messages.show(&window, gu::Message{QString::fromStdString(problem), QString(), QMessageBox::Warning,
                                           QMessageBox::Ok});
    return app.exec();
}
