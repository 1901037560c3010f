#include "ui/controls/messageservice.h"
#include "ui/shell/appcontext.h"
#include "ui/shell/globalstate.h"
#include "ui/shell/mdiform1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(gu::ApplicationTitle());

    gu::GlobalState state;
    gu::DialogMessageService messages;
    gu::AppContext context{state, messages, QCoreApplication::applicationDirPath()};

    gu::MDIForm1 window(context);
    window.startUp();
    return app.exec();
}
