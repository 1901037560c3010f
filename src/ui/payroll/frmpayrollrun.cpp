/*
 * The payroll run window has two grids: an editable grid of the employee register and a grid of
 * the run for one chosen month. RegisterEditing reads and writes the register in its store file
 * and keeps its undo stack. Cell edits go from RegisterModel::change to changeField and then to
 * RegisterEditing. RegisterEditing emits replacing and replaced around each reload, so the current
 * cell can be found again by employee id. A one-second timer and the window's or its frame's
 * activation reread the store when it changed, except while a cell is being typed into. Calculate
 * runs RunPayroll and keeps the staff and settings it used, so the working shows the run, not
 * later edits.
 */
#include "ui/payroll/frmpayrollrun.h"

#include "ui_frmpayrollrun.h"

#include "io/runexport.h"
#include "io/staffcsv.h"
#include "core/common/numformat.h"
#include "core/payroll/payrollrunreport.h"
#include "store/payrollrunparts.h"
#include "store/payrollstore.h"
#include "store/settingsstore.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/printpanel.h"
#include "ui/payroll/payrollrunmodels.h"
#include "ui/payroll/registerediting.h"
#include "ui/report/printfromwindow.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <string>

namespace gu {

namespace payrollrunwindow {

constexpr const char* kCsvFilter = "CSV files (*.csv);;All files (*)";
constexpr const char* kRegisterTitle = "Payroll run";

// How often an open window looks whether the store changed under it: a
// look is the file's size, time and change counter, no more.
constexpr int kWatchMs = 1000;

// A new employee is born on this day until the user types the date:
// thirty years old when the tax year begins.
constexpr int kNewBirthYear = 1982;

// The value is not scaled by 100; it is formatted with the pattern ##0.00 and a % sign is
// appended.
QString Percent(double value) { return QString::fromStdString(FormatNumber(value, "##0.00")) + "%"; }

// Which settings the run went by, the UIF limit among them.
QString SettingsUsed(const SetupRecord& record) {
    // The five placeholders take, in order, the three percentages, the UIF limit and the travel
    // allowance rate.
    return QStringLiteral(
               "Settings used: employee's UIF %1, employer's UIF %2, "
               "skills levy %3, UIF limit R %4 a "
               "month, travel allowance taxable at %5 of it.")
        .arg(Percent(record.EmployeeUIF), Percent(record.EmployerUIF), Percent(record.SkillLevy),
             QString::fromStdString(FormatNumber(record.UIFLimit, "# ### ### ##0.00")),
             QString::fromStdString(FormatNumber(record.TAIncRate8020, "0.00")));
}

}  // namespace payrollrunwindow

frmPayrollRun::frmPayrollRun(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent), ui_(std::make_unique<Ui::frmPayrollRun>()) {
    ui_->setupUi(this);
    // The Commands tell CalculatorWindow which buttons are OK, Calculate, Print and the print
    // panel, and which other buttons it enables and disables with them.
    Commands commands;
    commands.ok = ui_->cmdOK;
    commands.calculate = ui_->cmdRun;
    commands.print = ui_->cmdPrint;
    commands.printPanel = ui_->fraPrint;
    // Add, Delete, Undo, Redo and Import follow the register's state
    // themselves (updateEditCommands).
    commands.others = {ui_->cmdExport, ui_->cmdExportRunCsv, ui_->cmdExportRunXlsx};
    Choices choices;
    // The print is of the month chosen as the register stands.
    choices.printRecalculates = true;
    // With printRecalculates set, a print runs Calculate first, so it shows the register as it
    // stands.
    setUpCalculator(commands, choices);

    // These dialogs are held in members so importStaff and exportStaff call through them; each is
    // checked for emptiness before use.
    chooseImportFile = [this] {
        return context_.chooseOpenFile(this, QStringLiteral("Import staff"),
                                       QString::fromLatin1(payrollrunwindow::kCsvFilter));
    };
    chooseExportFile = [this] {
        return context_.chooseFile(this, QStringLiteral("Export staff"), QStringLiteral("staff.csv"),
                                   QString::fromLatin1(payrollrunwindow::kCsvFilter));
    };

    // Parented to the window, yet deleted by hand in the destructor after its signals are cut.
    editing_ = new RegisterEditing(context_.state.PayrollDbPath, this);
    // The model works on the register held by editing_, so it must not outlive it.
    registerModel_ = new RegisterModel(editing_->employees(), this);
    // A false return from changeField tells the model the edit was not taken.
    registerModel_->change = [this](int row, int field, const Employee& after) {
        return changeField(row, field, after);
    };
    // The window records the current employee before the model resets, and restores the selection
    // only after the model has taken the new data.
    connect(editing_, &RegisterEditing::replacing, this, [this](bool sameRows) {
        registerReplacing();
        registerModel_->replacing(sameRows);
    });
    connect(editing_, &RegisterEditing::replaced, this, [this](bool sameRows, bool changed) {
        registerModel_->replaced(sameRows);
        registerReplaced(changed);
    });
    connect(editing_, &RegisterEditing::becameUnreadable, this, &frmPayrollRun::unreadable);
    // Every undo stack move refreshes the enabled state and tooltips of the edit buttons.
    connect(editing_->undoStack(), &QUndoStack::indexChanged, this, &frmPayrollRun::updateEditCommands);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(registerModel_);
    // Sorting uses kSortRole, not the displayed text.
    sorted_->setSortRole(kSortRole);
    ui_->grdRegister->setModel(sorted_);
    ui_->grdRegister->setSortingEnabled(true);
    // Column -1 means no sort column.
    ui_->grdRegister->sortByColumn(-1, Qt::AscendingOrder);  // the stored order until a header is clicked
    ui_->grdRegister->verticalHeader()->hide();
    ui_->grdRegister->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // As in a spreadsheet: F2, a double click or typing starts an edit.
    ui_->grdRegister->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed);
    connect(registerModel_, &RegisterModel::refused, this, &frmPayrollRun::refused);
    // The out-of-date notice appears only when the register changes after a run
    // (registerReplaced).
    ui_->lblRunOutOfDate->hide();

    // Undo and Redo from the keyboard; a cell being edited keeps them for its text.
    const auto shortcut = [this](const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        // WidgetWithChildrenShortcut keeps the keys working only while focus is in this window or
        // one of its children.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    shortcut({QKeySequence::Undo}, [this] { undoChange(false); })->setObjectName("actUndo");
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             [this] { undoChange(true); })
        ->setObjectName("actRedo");
    // The filter learns when the print panel is shown or hidden (eventFilter).
    ui_->fraPrint->installEventFilter(this);

    // The model shows run_, the window's own PayrollRun, and is refreshed after each calculate.
    runModel_ = new RunModel(run_, this);
    ui_->grdRun->setModel(runModel_);
    ui_->grdRun->verticalHeader()->hide();
    ui_->grdRun->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The months of the tax year, March 2012 to February 2013.
    for (int i = 0; i < 12; ++i) {
        // The tax year starts in month 3. i = 0 gives 3, i = 9 gives 12, i = 10 gives 1 and i = 11
        // gives 2, which fall in the later year.
        const int month = (i + 2) % 12 + 1;
        const int year = month >= 3 ? 2012 : 2013;
        // The text is the month's English name; the item data is the form chosenMonth parses back.
        ui_->cboMonth->addItem(QString::fromStdString(RunMonthName({year, month}, Language::English)),
                               QString::fromStdString(FormatRunMonth({year, month})));
    }

    connect(ui_->cmdAdd, &QPushButton::clicked, this, &frmPayrollRun::addEmployee);
    connect(ui_->cmdDelete, &QPushButton::clicked, this, &frmPayrollRun::deleteEmployee);
    connect(ui_->cmdUndo, &QPushButton::clicked, this, [this] { undoChange(false); });
    connect(ui_->cmdRedo, &QPushButton::clicked, this, [this] { undoChange(true); });
    // Try again rereads the register; readAgainIfChanged never rereads one that could not be read.
    connect(ui_->cmdRetry, &QPushButton::clicked, this, &frmPayrollRun::readRegister);
    connect(ui_->cmdImport, &QPushButton::clicked, this, &frmPayrollRun::importStaff);
    connect(ui_->cmdExport, &QPushButton::clicked, this, &frmPayrollRun::exportStaff);
    connect(ui_->cmdExportRunCsv, &QPushButton::clicked, this, [this] { exportRun(false); });
    connect(ui_->cmdExportRunXlsx, &QPushButton::clicked, this, [this] { exportRun(true); });

    watch_ = new QTimer(this);
    watch_->setInterval(payrollrunwindow::kWatchMs);
    connect(watch_, &QTimer::timeout, this, &frmPayrollRun::readAgainIfChanged);
    watch_->start();
    // The register is read last, once every connection and the Retry button are in place for a
    // failure.
    readRegister();
}

frmPayrollRun::~frmPayrollRun() {
    // An edit still open is committed, or dropped, before the register goes.
    ui_->grdRegister->setModel(nullptr);
    ui_->grdRun->setModel(nullptr);
    // The undo stack tells of its commands going; nobody listens by then.
    disconnect(editing_->undoStack(), nullptr, this, nullptr);
    disconnect(editing_, nullptr, this, nullptr);
    // editing_ goes here, before the window's QObject children such as registerModel_ are
    // destroyed.
    delete editing_;
}

const EmployeeRegister& frmPayrollRun::employees() const { return editing_->employees(); }

RunMonth frmPayrollRun::chosenMonth() const {
    const std::optional<RunMonth> month = ParseRunMonth(ui_->cboMonth->currentData().toString().toStdString());
    // If the combo's data does not parse, a default RunMonth is used.
    return month.value_or(RunMonth{});
}

void frmPayrollRun::calculate() {
    // An unread register gives an empty run with an error, so printAllowed refuses and
    // recordWorking refuses.
    if (!editing_->readable()) {
        run_ = PayrollRun{};
        run_.Error = "The employee register has not been read: press Try again.";
        runModel_->refresh(false);
        ui_->lblSettings->clear();
        ui_->lblRunOutOfDate->hide();
        ranSettings_.reset();
        refused(QString::fromStdString(run_.Error));
        return;
    }
    // The busy pointer lasts to the end of the function, through loading the settings and running
    // the payroll.
    BusyGuard busy;
    SetupRecord record;
    std::string error;
    // If the settings cannot be read, the run grid is refreshed as not valid and the settings are
    // no longer marked as used.
    if (!LoadSettings(context_.state.SettingsDbPath, SetupFields::Payroll, record, error)) {
        runModel_->refresh(false);
        ui_->lblSettings->clear();
        ranSettings_.reset();
        refused(QStringLiteral("The settings could not be read: %1").arg(QString::fromStdString(error)));
        return;
    }
    run_ = RunPayroll(chosenMonth(), employees(), record);
    // The model is told whether the run succeeded along with the refresh.
    runModel_->refresh(run_.ok());
    ui_->lblRunOutOfDate->hide();
    if (!run_.ok()) {
        ui_->lblSettings->clear();
        ranSettings_.reset();
        refused(QString::fromStdString(run_.Error));
        return;
    }
    // The staff and settings of this run are kept so recordWorking can rerun exactly this run
    // later.
    ranStaff_ = employees();
    ranSettings_ = record;
    ui_->lblSettings->setText(payrollrunwindow::SettingsUsed(record));
}

CalculatorWindow::WorkingRecorded frmPayrollRun::recordWorking(Working& working) {
    // Without a successful run there is nothing to record, so the working is refused.
    if (!ranSettings_ || !run_.ok()) return WorkingRecorded::Refused;
    return RunPayroll(run_.Month, ranStaff_, *ranSettings_, &working).ok() ? WorkingRecorded::Steps
                                                                          : WorkingRecorded::Refused;
}

// No PrintRequest; printing this window goes through printDocument instead.
std::optional<PrintRequest> frmPayrollRun::printRequest(int) { return std::nullopt; }

bool frmPayrollRun::printAllowed() { return run_.ok(); }

bool frmPayrollRun::printDocument(int destination, bool withWorking) {
    Language language;
    // The print panel's language selects the report language; any other choice prints nothing yet
    // counts as handled.
    switch (printPanel()->language()) {
        case PrintPanel::English: language = Language::English; break;
        case PrintPanel::Afrikaans: language = Language::Afrikaans; break;
        default: return true;  // no language chosen: nothing is printed
    }
    std::optional<ReportWorking> working;
    if (withWorking) working = reportWorking();
    // The report parts come from run_, the last calculated run, under the report's preview title.
    PrintPartsFromWindow(context_, this, PayrollRunParts(run_, language), std::string(kPayrollRunReport.previewTitle),
                         destination, working ? &*working : nullptr);
    return true;
}

void frmPayrollRun::exportRun(bool workbook) {
    // The run is recalculated first so the export matches the register and month as they stand
    // now; a failed run exports nothing.
    if (!inputsAccepted()) return;
    calculate();
    if (!run_.ok()) return;
    const QString suffix = workbook ? QStringLiteral("xlsx") : QStringLiteral("csv");
    const QString name = QStringLiteral("Payroll run %1.%2")
                             .arg(QString::fromStdString(RunMonthName(run_.Month, Language::English)), suffix);
    QString path = context_.chooseFile(
        this, workbook ? QStringLiteral("Export the run to Excel") : QStringLiteral("Export the run to CSV"), name,
        workbook ? QStringLiteral("Excel workbooks (*.xlsx)") : QString::fromLatin1(payrollrunwindow::kCsvFilter));
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty()) return;
    // WithSuffix is given the chosen format's suffix, csv or xlsx.
    path = WithSuffix(path, suffix);
    std::string error;
    bool saved = false;
    {
        // The busy pointer covers only the writing, not the file dialog before it.
        BusyGuard busy;
        saved = workbook ? io::WriteRunXlsx(path.toStdString(), run_, error)
                         : io::WriteRunCsv(path.toStdString(), run_, error);
    }
    if (!saved) refused(QStringLiteral("The run could not be exported: %1").arg(QString::fromStdString(error)));
}

void frmPayrollRun::refused(const QString& message) {
    // Every refusal in this window uses the register's title and is tied to the register grid.
    showRefusal(message.toStdString(), payrollrunwindow::kRegisterTitle, ui_->grdRegister);
}

// ---------------------------------------------------------------- the register

void frmPayrollRun::readRegister() {
    std::string error;
    // On failure, unreadable sets the notice, shows Try again and disables editing.
    if (!editing_->read(error)) return unreadable(QString::fromStdString(error));
    ui_->lblRegisterUnread->clear();
    ui_->cmdRetry->hide();
    updateEditCommands();
}

void frmPayrollRun::unreadable(const QString& error) {
    // The notice names the store file editing_ reads from.
    const QString file = QString::fromStdString(editing_->path());
    ui_->lblRegisterUnread->setText(
        QStringLiteral("The register of %1 could not be read: it cannot be changed until it is.").arg(file));
    ui_->cmdRetry->show();
    updateEditCommands();
    // The message is tied to the Try again button.
    context_.messages.show(this,
                           {QStringLiteral("The employee register could not be read: %1\nNothing in it can be "
                                           "changed until it is read: press Try again.")
                                .arg(error),
                            QString::fromLatin1(payrollrunwindow::kRegisterTitle), QMessageBox::Critical},
                           ui_->cmdRetry);
}

bool frmPayrollRun::editingCell() const {
    // The view's editor is a child of its viewport while a cell is edited.
    for (QObject* child : ui_->grdRegister->viewport()->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible()) return true;
    return false;
}

void frmPayrollRun::readAgainIfChanged() {
    // A register not read is read by Try again only; a cell being typed
    // into is not taken from under the user.
    if (!editing_->readable() || editingCell()) return;
    // storeChanged compares the file's size, time and change counter (kWatchMs).
    if (!editing_->storeChanged()) return;
    std::string error;
    // A failed reread makes the register unreadable and shows the message.
    if (!editing_->read(error)) unreadable(QString::fromStdString(error));
}

bool frmPayrollRun::event(QEvent* event) {
    // A window of its own is activated; inside the main window, its frame.
    if (event->type() == QEvent::WindowActivate) readAgainIfChanged();
    // Once the window is placed in an MDI frame, the frame's activation triggers a reread as well.
    // UniqueConnection keeps repeated parent changes from connecting twice.
    if (event->type() == QEvent::ParentChange)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(frame, &QMdiSubWindow::windowStateChanged, this, &frmPayrollRun::frameStateChanged,
                    Qt::UniqueConnection);
    return CalculatorWindow::event(event);
}

void frmPayrollRun::frameStateChanged(Qt::WindowStates before, Qt::WindowStates now) {
    // Only the change to active counts, not other state changes of the frame.
    if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) readAgainIfChanged();
}

bool frmPayrollRun::eventFilter(QObject* watched, QEvent* event) {
    // The print panel in front disables the register's commands with the others.
    if (watched == ui_->fraPrint && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QTimer::singleShot(0, this, &frmPayrollRun::updateEditCommands);
    return CalculatorWindow::eventFilter(watched, event);
}

void frmPayrollRun::updateEditCommands() {
    // The buttons need both a readable register and a hidden print panel. The model's own
    // editability follows readability alone.
    const bool editable = editing_->readable() && ui_->fraPrint->isHidden();
    registerModel_->setEditable(editing_->readable());
    ui_->cmdAdd->setEnabled(editable);
    ui_->cmdDelete->setEnabled(editable);
    ui_->cmdImport->setEnabled(editable);
    ui_->cmdUndo->setEnabled(editable && editing_->undoStack()->canUndo());
    ui_->cmdRedo->setEnabled(editable && editing_->undoStack()->canRedo());
    // The tooltip names the command that Undo or Redo would apply, when the stack gives it a text.
    ui_->cmdUndo->setToolTip(editing_->undoStack()->undoText().isEmpty()
                                 ? QStringLiteral("Undo (Ctrl+Z)")
                                 : QStringLiteral("Undo: %1 (Ctrl+Z)").arg(editing_->undoStack()->undoText()));
    ui_->cmdRedo->setToolTip(editing_->undoStack()->redoText().isEmpty()
                                 ? QStringLiteral("Redo (Ctrl+Y)")
                                 : QStringLiteral("Redo: %1 (Ctrl+Y)").arg(editing_->undoStack()->redoText()));
}

void frmPayrollRun::registerReplacing() {
    // The view's index is in sorted order, so it is mapped to the source row before the id is
    // looked up.
    const QModelIndex current = sorted_->mapToSource(ui_->grdRegister->currentIndex());
    // The id, not the row, is kept because rows can move or vanish in the reload; 0 means no
    // current employee.
    currentId_ = current.isValid() ? editing_->idAt(current.row()) : 0;
    currentColumn_ = current.isValid() ? current.column() : -1;
}

void frmPayrollRun::registerReplaced(bool changed) {
    if (currentId_ != 0) selectEmployee(currentId_, currentColumn_);
    // The out-of-date notice appears only if the data actually changed and there is a run on show.
    if (changed && runModel_->rowCount() > 0) ui_->lblRunOutOfDate->show();
    updateEditCommands();
}

void frmPayrollRun::selectEmployee(EmployeeId id, int column) {
    const int row = editing_->rowOf(id);
    // An employee who is no longer in the register leaves the selection as the reload left it.
    if (row < 0) return;
    // A column of -1, meaning no current cell, becomes column 0.
    const QModelIndex at = sorted_->mapFromSource(registerModel_->index(row, std::max(column, 0)));
    // The index is set only when it differs, so an unchanged selection is not disturbed.
    if (at != ui_->grdRegister->currentIndex()) ui_->grdRegister->setCurrentIndex(at);
}

bool frmPayrollRun::changeField(int row, int field, const Employee& after) {
    std::string error;
    if (editing_->edit(row, field, after, error)) return true;
    // An empty error means the edit was dropped without a message.
    if (!error.empty()) refused(QString::fromStdString(error));
    return false;
}

void frmPayrollRun::addEmployee() {
    // The number is chosen from the register as the store holds it now.
    readAgainIfChanged();
    if (!editing_->readable()) return;
    const EmployeeRegister& reg = employees();
    // The first free number from the register's size on.
    std::size_t next = reg.size() + 1;
    while (FindEmployee(reg, std::to_string(next))) ++next;
    Employee employee;
    employee.Number = std::to_string(next);
    // The birth date is 1 March of kNewBirthYear.
    employee.BirthDate = ToSerial(payrollrunwindow::kNewBirthYear, 3, 1);
    std::string error;
    EmployeeId id = 0;
    if (!editing_->add(employee, id, error)) {
        if (!error.empty()) refused(QString::fromStdString(error));
        return;
    }
    // The new employee's name is typed at once.
    const int row = editing_->rowOf(id);
    // If the new employee cannot be found, for example after a reload, no cell is opened.
    if (row < 0) return;
    // The row is mapped through the sort, so the name cell opened is the new employee's wherever
    // sorting puts it.
    const QModelIndex name = sorted_->mapFromSource(registerModel_->index(row, kNameField));
    ui_->grdRegister->setCurrentIndex(name);
    ui_->grdRegister->setFocus(Qt::OtherFocusReason);
    ui_->grdRegister->edit(name);
}

void frmPayrollRun::deleteEmployee() {
    const QModelIndex current = sorted_->mapToSource(ui_->grdRegister->currentIndex());
    // No current cell, or a row beyond the register, does nothing.
    if (!current.isValid() || current.row() >= static_cast<int>(employees().size())) return;
    const Employee& employee = employees()[static_cast<std::size_t>(current.row())];
    const QString who = QString::fromStdString(EmployeeNamed(employee));
    // Deletion needs a Yes to the question that names the employee.
    const QMessageBox::StandardButton answer = context_.messages.show(
        this,
        {QStringLiteral("Delete %1 from the register?").arg(who), QString::fromLatin1(payrollrunwindow::kRegisterTitle),
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
        ui_->grdRegister);
    if (answer != QMessageBox::Yes) return;
    std::string error;
    if (!editing_->remove(current.row(), error) && !error.empty()) refused(QString::fromStdString(error));
}

void frmPayrollRun::undoChange(bool redo) {
    // Undo and Redo obey the same rules as their buttons: a readable register and a hidden print
    // panel.
    if (!editing_->readable() || !ui_->fraPrint->isHidden()) return;
    // An edit still open is left first, as the user meant it.
    if (editingCell()) ui_->grdRegister->setFocus();
    std::string error;
    const bool done = redo ? editing_->redo(error) : editing_->undo(error);
    if (!done && !error.empty())
        refused(QStringLiteral("%1 could not be done: %2")
                    .arg(redo ? QStringLiteral("Redo") : QStringLiteral("Undo"), QString::fromStdString(error)));
}

void frmPayrollRun::importStaff() {
    if (!editing_->readable()) return;
    const QString path = chooseImportFile ? chooseImportFile() : QString();
    if (path.isEmpty()) return;
    // The store is reread after the file is chosen, so the register reflects its latest state just
    // before the import.
    readAgainIfChanged();
    // The file's rows are judged against the register as the store holds
    // it; the new ones then go into the store together.
    EmployeeRegister grown = employees();
    const std::size_t before = grown.size();
    io::StaffImport result;
    {
        BusyGuard busy;
        result = io::ImportStaffCsv(path.toStdString(), grown);
    }
    // A file-level error imports nothing.
    if (!result.error.empty()) {
        refused(QString::fromStdString(result.error));
        return;
    }
    std::string error;
    if (!editing_->import(EmployeeRegister(grown.begin() + static_cast<std::ptrdiff_t>(before), grown.end()),
                          error)) {
        refused(QStringLiteral("Nothing was imported: %1").arg(QString::fromStdString(error)));
        return;
    }
    // With no rows left out, the import ends without a message.
    if (result.refused.empty()) return;
    QStringList lines;
    for (const std::string& line : result.refused) lines << QString::fromStdString(line);
    // "1 employee" in the singular, otherwise the count with "employees".
    const QString text = QStringLiteral("%1 imported. These rows were left out:\n%2")
                             .arg(result.imported == 1 ? QStringLiteral("1 employee")
                                                       : QStringLiteral("%1 employees").arg(result.imported),
                                  lines.join('\n'));
    context_.messages.show(this, {text, QString::fromLatin1(payrollrunwindow::kRegisterTitle), QMessageBox::Warning},
                           ui_->grdRegister);
}

void frmPayrollRun::exportStaff() {
    QString path = chooseExportFile ? chooseExportFile() : QString();
    if (path.isEmpty()) return;
    path = WithSuffix(path, QStringLiteral("csv"));
    std::string error;
    // The staff file holds the register as it stands, not the staff of the last run, together with
    // the chosen month.
    if (!io::WriteStaffCsv(path.toStdString(), employees(), chosenMonth(), error))
        refused(QString::fromStdString(error));
}

}  // namespace gu
