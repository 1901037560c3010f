#include "ui/payroll/frmpayrollrun.h"

#include "ui_frmpayrollrun.h"

#include "cli/runexport.h"
#include "cli/staffcsv.h"
#include "core/common/numformat.h"
#include "core/payroll/payrollrunreport.h"
#include "store/payrollrunparts.h"
#include "store/payrollstore.h"
#include "store/settingsmapping.h"
#include "store/settingsstore.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/printpanel.h"
#include "ui/payroll/payrollrunmodels.h"
#include "ui/report/printfromwindow.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <string>

namespace gu {

namespace payrollrunwindow {

constexpr const char* kCsvFilter = "CSV files (*.csv);;All files (*)";
constexpr const char* kRegisterTitle = "Payroll run";

// A new employee is born on this day until the user types the date:
// thirty years old when the tax year begins.
constexpr int kNewBirthYear = 1982;

QString Percent(double value) { return QString::fromStdString(FormatNumber(value, "##0.00")) + "%"; }

// Which settings the run went by, the UIF limit among them.
QString SettingsUsed(const SetupRecord& record) {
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
    Commands commands;
    commands.ok = ui_->cmdOK;
    commands.calculate = ui_->cmdRun;
    commands.print = ui_->cmdPrint;
    commands.printPanel = ui_->fraPrint;
    commands.others = {ui_->cmdAdd,    ui_->cmdDelete,       ui_->cmdUndo,           ui_->cmdImport,
                       ui_->cmdExport, ui_->cmdExportRunCsv, ui_->cmdExportRunXlsx};
    Choices choices;
    // The print is of the month chosen as the register stands.
    choices.printRecalculates = true;
    setUpCalculator(commands, choices);

    chooseImportFile = [this] {
        return context_.chooseOpenFile(this, QStringLiteral("Import staff"),
                                       QString::fromLatin1(payrollrunwindow::kCsvFilter));
    };
    chooseExportFile = [this] {
        return context_.chooseFile(this, QStringLiteral("Export staff"), QStringLiteral("staff.csv"),
                                   QString::fromLatin1(payrollrunwindow::kCsvFilter));
    };

    std::string error;
    if (!LoadRegister(context_.state.PayrollDbPath, register_, error))
        context_.messages.show(
            this, {QStringLiteral("The employee register could not be read: %1").arg(QString::fromStdString(error)),
                   QString::fromLatin1(payrollrunwindow::kRegisterTitle), QMessageBox::Critical});

    registerModel_ = new RegisterModel(register_, this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(registerModel_);
    sorted_->setSortRole(kSortRole);
    ui_->grdRegister->setModel(sorted_);
    ui_->grdRegister->setSortingEnabled(true);
    ui_->grdRegister->sortByColumn(-1, Qt::AscendingOrder);  // the stored order until a header is clicked
    ui_->grdRegister->verticalHeader()->hide();
    ui_->grdRegister->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(registerModel_, &RegisterModel::edited, this, &frmPayrollRun::registerChanged);
    connect(registerModel_, &RegisterModel::refused, this, &frmPayrollRun::refused);

    runModel_ = new RunModel(run_, this);
    ui_->grdRun->setModel(runModel_);
    ui_->grdRun->verticalHeader()->hide();
    ui_->grdRun->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The months of the tax year, March 2012 to February 2013.
    for (int i = 0; i < 12; ++i) {
        const int month = (i + 2) % 12 + 1;
        const int year = month >= 3 ? 2012 : 2013;
        ui_->cboMonth->addItem(QString::fromStdString(RunMonthName({year, month}, Language::English)),
                               QString::fromStdString(FormatRunMonth({year, month})));
    }

    connect(ui_->cmdAdd, &QPushButton::clicked, this, &frmPayrollRun::addEmployee);
    connect(ui_->cmdDelete, &QPushButton::clicked, this, &frmPayrollRun::deleteEmployee);
    connect(ui_->cmdUndo, &QPushButton::clicked, this, &frmPayrollRun::undoDelete);
    connect(ui_->cmdImport, &QPushButton::clicked, this, &frmPayrollRun::importStaff);
    connect(ui_->cmdExport, &QPushButton::clicked, this, &frmPayrollRun::exportStaff);
    connect(ui_->cmdExportRunCsv, &QPushButton::clicked, this, [this] { exportRun(false); });
    connect(ui_->cmdExportRunXlsx, &QPushButton::clicked, this, [this] { exportRun(true); });
}

frmPayrollRun::~frmPayrollRun() {
    // An edit still open is committed, or dropped, before the register goes.
    ui_->grdRegister->setModel(nullptr);
    ui_->grdRun->setModel(nullptr);
}

RunMonth frmPayrollRun::chosenMonth() const {
    const std::optional<RunMonth> month = ParseRunMonth(ui_->cboMonth->currentData().toString().toStdString());
    return month.value_or(RunMonth{});
}

void frmPayrollRun::calculate() {
    BusyGuard busy;
    SetupRecord record;
    std::string error;
    if (!LoadSettings(context_.state.SettingsDbPath, SetupFields::Payroll, record, error)) {
        runModel_->refresh(false);
        ui_->lblSettings->clear();
        ranSettings_.reset();
        refused(QStringLiteral("The settings could not be read: %1").arg(QString::fromStdString(error)));
        return;
    }
    const PayrollSettings settings = PayrollSettingsFromSetup(record);
    run_ = RunPayroll(chosenMonth(), register_, settings);
    runModel_->refresh(run_.ok());
    if (!run_.ok()) {
        ui_->lblSettings->clear();
        ranSettings_.reset();
        refused(QString::fromStdString(run_.Error));
        return;
    }
    ranStaff_ = register_;
    ranSettings_ = settings;
    ui_->lblSettings->setText(payrollrunwindow::SettingsUsed(record));
}

CalculatorWindow::WorkingRecorded frmPayrollRun::recordWorking(Working& working) {
    if (!ranSettings_ || !run_.ok()) return WorkingRecorded::Refused;
    return RunPayroll(run_.Month, ranStaff_, *ranSettings_, &working).ok() ? WorkingRecorded::Steps
                                                                          : WorkingRecorded::Refused;
}

std::optional<PrintRequest> frmPayrollRun::printRequest(int) { return std::nullopt; }

bool frmPayrollRun::printAllowed() { return run_.ok(); }

bool frmPayrollRun::printDocument(int destination, bool withWorking) {
    Language language;
    switch (printPanel()->language()) {
        case PrintPanel::English: language = Language::English; break;
        case PrintPanel::Afrikaans: language = Language::Afrikaans; break;
        default: return true;  // no language chosen: nothing is printed
    }
    std::optional<ReportWorking> working;
    if (withWorking) working = reportWorking();
    PrintPartsFromWindow(context_, this, PayrollRunParts(run_, language), std::string(kPayrollRunReport.previewTitle),
                         destination, working ? &*working : nullptr);
    return true;
}

void frmPayrollRun::exportRun(bool workbook) {
    if (!inputsAccepted()) return;
    calculate();
    if (!run_.ok()) return;
    const QString suffix = workbook ? QStringLiteral("xlsx") : QStringLiteral("csv");
    const QString name = QStringLiteral("Payroll run %1.%2")
                             .arg(QString::fromStdString(RunMonthName(run_.Month, Language::English)), suffix);
    QString path = context_.chooseFile(
        this, workbook ? QStringLiteral("Export the run to Excel") : QStringLiteral("Export the run to CSV"), name,
        workbook ? QStringLiteral("Excel workbooks (*.xlsx)") : QString::fromLatin1(payrollrunwindow::kCsvFilter));
    if (path.isEmpty()) return;
    path = WithSuffix(path, suffix);
    std::string error;
    bool saved = false;
    {
        BusyGuard busy;
        saved = workbook ? cli::WriteRunXlsx(path.toStdString(), run_, error)
                         : cli::WriteRunCsv(path.toStdString(), run_, error);
    }
    if (!saved) refused(QStringLiteral("The run could not be exported: %1").arg(QString::fromStdString(error)));
}

void frmPayrollRun::refused(const QString& message) {
    showRefusal(message.toStdString(), payrollrunwindow::kRegisterTitle, ui_->grdRegister);
}

void frmPayrollRun::saveRegister() {
    std::string error;
    if (!SaveRegister(context_.state.PayrollDbPath, register_, error))
        refused(QStringLiteral("The employee register could not be saved: %1").arg(QString::fromStdString(error)));
}

void frmPayrollRun::registerChanged() { saveRegister(); }

void frmPayrollRun::addEmployee() {
    // The first free number from the register's size on.
    std::size_t next = register_.size() + 1;
    while (FindEmployee(register_, std::to_string(next))) ++next;
    Employee employee;
    employee.Number = std::to_string(next);
    employee.BirthDate = ToSerial(payrollrunwindow::kNewBirthYear, 3, 1);
    std::string error;
    if (!AddEmployee(register_, employee, error)) {
        refused(QString::fromStdString(error));
        return;
    }
    registerModel_->reload();
    saveRegister();
    // The new employee's name is typed at once.
    const QModelIndex name = sorted_->mapFromSource(registerModel_->index(static_cast<int>(register_.size()) - 1, 1));
    ui_->grdRegister->setCurrentIndex(name);
    ui_->grdRegister->setFocus(Qt::OtherFocusReason);
    ui_->grdRegister->edit(name);
}

void frmPayrollRun::deleteEmployee() {
    const QModelIndex current = sorted_->mapToSource(ui_->grdRegister->currentIndex());
    if (!current.isValid() || current.row() >= static_cast<int>(register_.size())) return;
    const auto at = static_cast<std::size_t>(current.row());
    const Employee employee = register_[at];
    std::string error;
    if (!DeleteEmployee(register_, employee.Number, error)) {
        refused(QString::fromStdString(error));
        return;
    }
    deleted_ = std::make_pair(employee, at);
    registerModel_->reload();
    saveRegister();
}

void frmPayrollRun::undoDelete() {
    if (!deleted_) return;
    std::string error;
    if (!AddEmployee(register_, deleted_->first, error)) {
        refused(QString::fromStdString(error));
        return;
    }
    // Back where it stood.
    const std::size_t at = std::min(deleted_->second, register_.size() - 1);
    std::rotate(register_.begin() + static_cast<std::ptrdiff_t>(at), register_.end() - 1, register_.end());
    deleted_.reset();
    registerModel_->reload();
    saveRegister();
    ui_->grdRegister->setCurrentIndex(sorted_->mapFromSource(registerModel_->index(static_cast<int>(at), 0)));
}

void frmPayrollRun::importStaff() {
    const QString path = chooseImportFile ? chooseImportFile() : QString();
    if (path.isEmpty()) return;
    cli::StaffImport result;
    {
        BusyGuard busy;
        result = cli::ImportStaffCsv(path.toStdString(), register_);
    }
    if (!result.error.empty()) {
        refused(QString::fromStdString(result.error));
        return;
    }
    if (result.imported > 0) {
        registerModel_->reload();
        saveRegister();
    }
    if (result.refused.empty()) return;
    QStringList lines;
    for (const std::string& line : result.refused) lines << QString::fromStdString(line);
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
    if (!cli::WriteStaffCsv(path.toStdString(), register_, chosenMonth(), error))
        refused(QString::fromStdString(error));
}

}  // namespace gu
