/*
 * Drives the loan calculator. Its four inputs live in the loan section and in the repayment shared
 * with the loan buster, and the chosen mode names the one that is solved. runLoanCalc solves the
 * loan through LoanCalc, shows all four figures again, raises the error box when the outcome asks
 * for it and refreshes the totals while they are shown. The schedule buttons open a frame with a
 * grid of monthly or annual rows and two charts, growing the window from the size it first showed
 * with and shrinking it back on close; the grid's rows can be exported to CSV or a workbook.
 * Printing recalculates first, then writes the loan record and, when chosen, the schedule.
 */
#include "ui/finance/frmloans.h"

#include "ui_frmloans.h"

#include "ui/charts/chartpicture.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/controlnames.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/twips.h"
#include "ui/finance/financelook.h"
#include "ui/finance/loancharts.h"
#include "ui/finance/scheduleexport.h"
#include "ui/finance/schedulemodel.h"
#include "ui/report/previewwindow.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

#include <QChart>
#include <QDir>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace gu {

namespace {

// A grid of more rows than these scrolls: the monthly grid from 11 months,
// the annual one from 11 years, a part year included.
constexpr int kRowsWithoutScrollBar = 10;
// The height of a grid row, the header's included.
constexpr double kRowTwips = 250;

}  // namespace

frmLoans::frmLoans(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent),
      ui_(std::make_unique<Ui::frmLoans>()),
      loan_(context.state.Loan),
      shared_(context.state.SharedLoan) {
    ui_->setupUi(this);
    ApplyArrayNames(this);

    // The "   Error" box: in the colour of the buttons, over the rate field.
    QPalette errorColours = ui_->Text1->palette();
    // The box takes the window's button colour as its base so it stands out over the rate field;
    // it stays hidden until a calculation reports an error.
    errorColours.setColor(QPalette::Base, palette().color(QPalette::Button));
    ui_->Text1->setPalette(errorColours);
    ui_->Text1->hide();
    // The totals start hidden; toggleTotals, or a calculation with the totals down, shows them.
    setTotalsShown(false);

    FillBackground(ui_->fraGrid, kGridFrameColour);
    ui_->fraGrid->hide();
    // The window owns the model; showSchedule fills it and closeSchedule empties it.
    schedule_ = new ScheduleModel(this);
    ui_->grdPayments->setModel(schedule_);
    ui_->grdPayments->verticalHeader()->hide();
    ui_->grdPayments->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    FillBackground(ui_->fraPrint, kPrintFrameColour);
    ui_->fraPrint->useFinanceCancel();
    // The schedule options sit inside the print panel.
    ui_->fraPrint->addContent(ui_->fraPrintSchedule);

    Choices choices;
    choices.setsPrintDestination = false;
    // The panel does not choose a destination, and each activation recalculates.
    choices.recalculateOnActivate = true;
    setUpCalculator({.ok = ui_->cmdOk,
                     .calculate = ui_->cmdCalculate,
                     .print = ui_->cmdPrint,
                     .printPanel = ui_->fraPrint,
                     .settings = nullptr,
                     .setup = nullptr,
                     .others = {ui_->cmdFinCharge, ui_->cmdMonAmort, ui_->cmdAnnAmort}},
                    choices);
    bindFields();

    QRadioButton* modes[] = {ui_->optLoanCalc_0, ui_->optLoanCalc_1, ui_->optLoanCalc_2, ui_->optLoanCalc_3};
    // The radio buttons follow the order of kLoanModes, so button i chooses mode i.
    for (std::size_t i = 0; i < kLoanModes.size(); ++i)
        connect(modes[i], &QRadioButton::clicked, this, [this, i] { chooseMode(kLoanModes[i]); });
    connect(ui_->cmdFinCharge, &QPushButton::clicked, this, &frmLoans::toggleTotals);
    connect(ui_->cmdMonAmort, &QPushButton::clicked, this, &frmLoans::showMonthlySchedule);
    connect(ui_->cmdAnnAmort, &QPushButton::clicked, this, &frmLoans::showAnnualSchedule);
    connect(ui_->cmdGridClose, &QPushButton::clicked, this, &frmLoans::closeSchedule);
    connect(ui_->cmdExportCsv, &QPushButton::clicked, this, [this] { exportSchedule(false); });
    connect(ui_->cmdExportXlsx, &QPushButton::clicked, this, [this] { exportSchedule(true); });
    connect(ui_->Check1, &QCheckBox::toggled, this, &frmLoans::includeAmortisation);
    // AmortKind_ 2 is read by printedSchedule as the annual schedule and 1 as the monthly one.
    connect(ui_->Option1_0, &QRadioButton::clicked, this, [this] { AmortKind_ = 2; });
    connect(ui_->Option1_1, &QRadioButton::clicked, this, [this] { AmortKind_ = 1; });

    // The last loan, until the first activation solves it again.
    showMode();
    showLoan();
}

frmLoans::~frmLoans() = default;

// ---------------------------------------------------------------- the loan

void frmLoans::bindFields() {
    // The handler holds a reference to the target, so each new value goes straight into the
    // section or the shared repayment.
    const auto store = [this](NumberField* field, double& target, const CalculatorInput& input) {
        connect(field, &NumberField::valueChanged, this, [&target](double value) { target = value; });
        declare(field, input);
    };
    store(ui_->numPrinAmount, loan_.LoanPrincipal, kLoanPrincipalInput);
    store(ui_->numPeriod, loan_.LoanPeriod, kLoanPeriodInput);
    store(ui_->numIntRate, loan_.LoanRate, kLoanRateInput);
    store(ui_->numMonRePay, shared_.LoanRepayment, kLoanRepaymentInput);
}

// MonthlyRepayment breaks out of the switch to the repayment field, which is also what any other
// value gets.
NumberField* frmLoans::fieldOf(LoanMode mode) const {
    switch (mode) {
        case LoanMode::PrincipalAmount:
            return ui_->numPrinAmount;
        case LoanMode::RepaymentPeriod:
            return ui_->numPeriod;
        case LoanMode::InterestRate:
            return ui_->numIntRate;
        case LoanMode::MonthlyRepayment:
            break;
    }
    return ui_->numMonRePay;
}

void frmLoans::chooseMode(LoanMode mode) {
    loan_.LoanCalcMode = mode;
    showMode();
    // Nothing is recalculated; the first field to type in takes the focus.
    (mode == LoanMode::PrincipalAmount ? ui_->numPeriod : ui_->numPrinAmount)->setFocus();
}

void frmLoans::showMode() {
    ui_->Label12_1->setText(QString::fromUtf8(LoanModeCaption(loan_.LoanCalcMode)));
    QRadioButton* modes[] = {ui_->optLoanCalc_0, ui_->optLoanCalc_1, ui_->optLoanCalc_2, ui_->optLoanCalc_3};
    for (std::size_t i = 0; i < kLoanModes.size(); ++i) {
        // Only the solved mode's field is marked and its radio button checked; the others are
        // unmarked.
        const bool solved = kLoanModes[i] == loan_.LoanCalcMode;
        ShowSolved(fieldOf(kLoanModes[i]), solved);
        if (solved) modes[i]->setChecked(true);
    }
}

void frmLoans::showLoan() {
    ui_->numPrinAmount->setValue(loan_.LoanPrincipal);
    ui_->numPeriod->setValue(loan_.LoanPeriod);
    ui_->numIntRate->setValue(loan_.LoanRate);
    ui_->numMonRePay->setValue(shared_.LoanRepayment);
}

void frmLoans::runLoanCalc() {
    // Hidden first, so the error box shows only when this calculation reports an error.
    ui_->Text1->hide();
    const LoanCalcOutcome outcome = LoanCalc(loan_, shared_);
    // Shown after LoanCalc so the solved figure appears in its field.
    showLoan();
    if (outcome.ShowError) {
        ui_->Text1->show();
        // Raised above the rate field it covers.
        ui_->Text1->raise();
    }
    // The totals follow the new figures only while they are shown.
    if (loan_.LoanTotalsState == TotalsState::Down) showTotals();
}

void frmLoans::calculate() {
    BusyGuard busy;
    runLoanCalc();
}

void frmLoans::activated() {
    // The mode and the four figures are shown from the state before solving, so a repayment the
    // loan buster left in the shared state is picked up.
    showMode();
    showLoan();
    runLoanCalc();
}

CalculatorWindow::WorkingRecorded frmLoans::recordWorking(Working& working) {
    // Copies, so recording leaves the loan and the shared repayment as they are; an error outcome
    // records nothing, and the totals' steps are added only while the totals are shown.
    LoanSection loan = loan_;
    LoanShared shared = shared_;
    if (LoanCalc(loan, shared, &working).ShowError) return WorkingRecorded::Refused;
    if (loan.LoanTotalsState == TotalsState::Down) CalcLoanTotals(loan, shared, &working);
    return WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frmLoans::figureFields() const {
    return {{ui_->numPrinAmount, "LoanPrincipal"},
            {ui_->numPeriod, "LoanPeriod"},
            {ui_->numIntRate, "LoanRate"},
            {ui_->numMonRePay, "LoanRepayment"},
            {ui_->numAns1, "TotalInterest"},
            {ui_->numAns2, "TotalRepayments"}};
}

void frmLoans::showTotals() {
    // Worked out afresh from the section each time they are shown.
    const LoanTotals totals = CalcLoanTotals(loan_, shared_);
    ui_->numAns1->setValue(totals.TotalInterest);
    ui_->numAns2->setValue(totals.TotalRepayments);
    setTotalsShown(true);
}

void frmLoans::setTotalsShown(bool shown) {
    for (QWidget* total : {static_cast<QWidget*>(ui_->lblAns1), static_cast<QWidget*>(ui_->lblRAns1),
                           static_cast<QWidget*>(ui_->numAns1), static_cast<QWidget*>(ui_->lblAns2),
                           static_cast<QWidget*>(ui_->lblRAns2), static_cast<QWidget*>(ui_->numAns2)})
        total->setVisible(shown);
}

void frmLoans::toggleTotals() {
    // Up means hidden: the first click shows the totals and marks them Down, and the next hides
    // them again.
    if (loan_.LoanTotalsState == TotalsState::Up) {
        showTotals();
        loan_.LoanTotalsState = TotalsState::Down;
        return;
    }
    setTotalsShown(false);
    loan_.LoanTotalsState = TotalsState::Up;
}

// ---------------------------------------------------------------- schedules

void frmLoans::showMonthlySchedule() {
    // Nothing opens unless inputsAccepted agrees; a refused grid status puts the focus on the
    // principal.
    if (!inputsAccepted()) return;
    BusyGuard busy;
    if (!MonthlyGridStatus(loan_, shared_).allowed) {
        ui_->numPrinAmount->setFocus();
        return;
    }
    // The grid, and so its exports, show the schedule to the cent, its rows
    // adding up to the totals.
    showSchedule(ShownMonthlySchedule(loan_), AmortKind::Monthly, ShownAnnualSchedule(loan_, shared_));
}

void frmLoans::showAnnualSchedule() {
    if (!inputsAccepted()) return;
    BusyGuard busy;
    if (!AnnualGridStatus(loan_, shared_).allowed) {
        ui_->numPrinAmount->setFocus();
        return;
    }
    // The annual rows serve both the grid and the year split chart.
    std::vector<ScheduleRow> years = ShownAnnualSchedule(loan_, shared_);
    showSchedule(years, AmortKind::Annual, years);
}

// rows fill the grid and the balance chart, and years fill the year split chart; the monthly
// schedule passes its annual rows for the latter.
void frmLoans::showSchedule(std::vector<ScheduleRow> rows, AmortKind kind, const std::vector<ScheduleRow>& years) {
    ShowChart(ui_->chtBalance, BalanceChart(rows, loan_.LoanPrincipal, kind));
    ShowChart(ui_->chtYearSplit, YearSplitChart(years));
    // Counted before the rows are moved into the model.
    const int count = static_cast<int>(rows.size());
    schedule_->setSchedule(std::move(rows), kind);
    layOutGrid(kind, count);
    // The window grows to hold the grid with its charts while they are open.
    QLayout* layout = ui_->fraGrid->layout();
    layout->activate();
    // Starts from the size the window first showed with, grown to the frame's layout where that
    // needs more; closeSchedule goes back to that size.
    fitWindowTo(formSize_.expandedTo(layout->sizeHint()));
    showFrame(ui_->fraGrid);
    // A schedule opened after another starts at its first row.
    ui_->grdPayments->scrollToTop();
}

void frmLoans::layOutGrid(AmortKind kind, int rows) {
    QTableView* grid = ui_->grdPayments;
    // Each column as wide as its header in the window's font, widened.
    const QFontMetrics metrics(font());
    const QStringList headers = ScheduleModel::Headers(kind);
    int width = 0;
    for (int column = 0; column < headers.size(); ++column) {
        // The width factor for each column comes from the model, per schedule kind.
        const int columnWidth =
            qRound(metrics.horizontalAdvance(headers[column]) * ScheduleModel::WidthFactor(kind, column));
        grid->setColumnWidth(column, columnWidth);
        width += columnWidth;
    }
    // 250 twips, or the font's height plus 2 pixels if that is more.
    const int rowHeight = std::max(TwipsToPixelsY(*this, kRowTwips), metrics.height() + 2);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->horizontalHeader()->setFixedHeight(rowHeight);

    // For example, 12 monthly rows scroll and show 10 rows below the header, in a grid at least
    // rowHeight * 11 + border high; 6 rows get a fixed rowHeight * 7 + border.
    const bool scrolls = rows > kRowsWithoutScrollBar;
    grid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int border = 2 * grid->frameWidth();
    // The bar's width is added so it does not cover the last column.
    const int scrollBar = scrolls ? grid->verticalScrollBar()->sizeHint().width() : 0;
    grid->setFixedWidth(width + scrollBar + border);
    // A short schedule shows all its rows; a long one fills the frame's
    // height beside the charts and scrolls.
    const int shown = scrolls ? kRowsWithoutScrollBar : rows;
    const int height = rowHeight * (shown + 1) + border;
    if (scrolls) {
        grid->setMinimumHeight(height);
        grid->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        grid->setFixedHeight(height);
    }
    // A scrolling grid may grow with the frame; a short one stays at the top at its own height.
    grid->setSizePolicy(QSizePolicy::Fixed, scrolls ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    ui_->layGrid->setAlignment(grid, scrolls ? Qt::Alignment() : Qt::AlignTop);
}

void frmLoans::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // The window as it first shows, its buttons as wide as their captions.
    if (formSize_.isEmpty()) formSize_ = size();
}

void frmLoans::closeSchedule() {
    schedule_->clear();
    // The charts are replaced by empty ones, so no old schedule remains drawn.
    ShowChart(ui_->chtBalance, std::make_unique<QChart>());
    ShowChart(ui_->chtYearSplit, std::make_unique<QChart>());
    ui_->fraGrid->hide();
    fitWindowTo(formSize_);
    ui_->cmdOk->setFocus();
}

void frmLoans::fitWindowTo(QSize size) {
    setFixedSize(size);
    // Inside an MDI area, the frame is resized to follow the window's new fixed size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->adjustSize();
}

void frmLoans::exportSchedule(bool workbook) {
    const QString suffix = workbook ? QStringLiteral("xlsx") : QStringLiteral("csv");
    const QString name = schedule_->kind() == AmortKind::Annual ? QStringLiteral("Annual loan schedule")
                                                                : QStringLiteral("Monthly loan schedule");
    // The chosen name gets the suffix of the chosen format; an empty path leaves the export
    // undone.
    const QString path = WithSuffix(
        context_.chooseFile(this,
                            workbook ? QStringLiteral("Export the schedule to Excel")
                                     : QStringLiteral("Export the schedule to CSV"),
                            QDir::home().filePath(name + '.' + suffix),
                            workbook ? QStringLiteral("Excel workbooks (*.xlsx)") : QStringLiteral("CSV files (*.csv)")),
        suffix);
    if (path.isEmpty()) return;
    QString error;
    bool saved = false;
    {
        BusyGuard busy;
        saved = workbook ? SaveScheduleXlsx(path, schedule_->rows(), schedule_->kind(), error)
                         : SaveScheduleCsv(path, schedule_->rows(), schedule_->kind(), error);
    }
    // The saver's error text follows the general message.
    if (!saved)
        context_.messages.show(this, {QStringLiteral("The schedule could not be exported. %1").arg(error), QString(),
                                      QMessageBox::Critical});
}

// ---------------------------------------------------------------- printing

void frmLoans::includeAmortisation(bool included) {
    // 1 means included; printedSchedule reads no other value as included.
    IncludeAmort_ = included ? 1 : 0;
    if (included) {
        // Turning it on always starts from the annual schedule.
        ui_->Option1_0->setChecked(true);
        AmortKind_ = 2;
    }
    // The kind choices are enabled only while a schedule is to be printed.
    ui_->fraIncAmort->setEnabled(included);
}

std::optional<AmortKind> frmLoans::printedSchedule() const {
    if (IncludeAmort_ != 1) return std::nullopt;
    // Any AmortKind_ other than 1 prints the annual schedule.
    return AmortKind_ == 1 ? AmortKind::Monthly : AmortKind::Annual;
}

std::optional<PrintRequest> frmLoans::printRequest(int) {
    // Recalculated first, so the record holds the figures of the fields as they stand.
    calculate();
    // A loan with a figure of 0 prints nothing; the frame stays open.
    if (!LoanPrintStatus(loan_, shared_).allowed) return std::nullopt;
    const std::optional<AmortKind> schedule = printedSchedule();
    LoanPrintout printout = LoanPrint(loan_, shared_, schedule);
    // LoanPrint can refuse on its own status too; then the focus goes to OK.
    if (!printout.status.allowed) {
        ui_->cmdOk->setFocus();
        return std::nullopt;
    }
    PrintRequest request = PrintRequest::OneRecord(kLoansTable, std::move(printout.loans),
                                                   printout.report.templateName,
                                                   printout.report.title.value_or(kLoanReportTitle));
    if (printout.amort) {
        // Loans and the schedule's rows in one transaction.
        request.writes.push_back({std::string(kAmortTable), TableWrite::Kind::ReplaceAll, std::move(*printout.amort)});
        // The balance chart uses the printed schedule's rows, and the year split chart always uses
        // the annual ones.
        const std::vector<ScheduleRow> rows = PrintedSchedule(loan_, shared_, *schedule);
        request.pictures.push_back({"balance", ChartPicture(BalanceChart(rows, loan_.LoanPrincipal, *schedule))});
        request.pictures.push_back({"years", ChartPicture(YearSplitChart(ShownAnnualSchedule(loan_, shared_)))});
    }
    return request;
}

}  // namespace gu
