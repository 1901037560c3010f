#pragma once
// What the main window hands every window it creates: the running
// program's state, the one message service and where the program's files
// lie (stores; report templates, picture and manual). A plain record of
// references; the main window outlives every window that holds one.
//
// A window is built as `frmX(gu::AppContext& context, QWidget* parent = nullptr)`.

#include "store/programfiles.h"
#include "ui/controls/busyguard.h"
#include "ui/report/previewwindow.h"

#include <QString>

#include <functional>

class QPrinter;

namespace gu {

struct GlobalState;
class MessageService;
class ReportEngine;

// Asks the user for a file to read; empty when cancelled. The desktop uses
// the file dialog; tests answer at once.
using OpenFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
OpenFileChooser DialogOpenFileChooser();

struct AppContext {
    GlobalState& state;
    MessageService& messages;
    ProgramFiles files;
    // The printer chosen in Printer Setup, owned by the main window; what a
    // report printed straight to the printer goes to. Null until the main
    // window makes it (on first use), and where there is no main window (a
    // window test that sets none).
    QPrinter* printer = nullptr;
    // The one report engine, owned by the main window; null in a window test
    // that prints nothing.
    ReportEngine* reports = nullptr;
    // Asks for a file to save a report to when the printer cannot print;
    // tests answer at once.
    SaveFileChooser chooseFile = DialogSaveFileChooser();
    // Asks for a file to read (the staff CSV file of the payroll run).
    OpenFileChooser chooseOpenFile = DialogOpenFileChooser();
    // The system beep, sounded by the finance windows' spin buttons; tests
    // count the beeps.
    std::function<void()> beep = &Beep;
};

}  // namespace gu
