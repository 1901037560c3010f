#include "ui/finance/frmloancomp.h"

#include "ui_frmloancomp.h"

#include "ui/charts/chartpicture.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/twips.h"
#include "ui/finance/comparisonchart.h"
#include "ui/finance/loancompmodel.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace gu {

namespace {

// Column widths of the grid beside the first, in twips.
constexpr int kRepaymentColumnWidth = 1750;
constexpr int kAmountColumnWidth = 1600;
constexpr int kGridRowHeight = 250;
constexpr int kGridSpare = 20;

}  // namespace

frmLoanComp::frmLoanComp(AppContext& context, QWidget* parent)
    : BusinessWindow(context, parent),
      ui_(std::make_unique<Ui::frmLoanComp>()),
      section_(context.state.LoanComparison) {
    ui_->setupUi(this);
    setUpBusiness(*ui_);

    model_ = new LoanCompModel(comparison_, this);
    ui_->grdPayments->setModel(model_);
    connect(ui_->grdPayments->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmLoanComp::figureInFocusMoved);
    layOutGrid();
    chart_ = new ComparisonChart;
    ui_->chtComparison->setChart(chart_);  // the view owns it
    ui_->chtComparison->setRenderHint(QPainter::Antialiasing);

    // The remembered case.
    ui_->numBAmt->setValue(section_.CompAmount);
    ui_->numIntRate->setValue(section_.CompRate);
    Bind(ui_->numBAmt, section_.CompAmount);
    Bind(ui_->numIntRate, section_.CompRate);
    declare(ui_->numBAmt, kCompAmountInput);
    declare(ui_->numIntRate, kCompRateInput);

    calculate();
}

frmLoanComp::~frmLoanComp() = default;

void frmLoanComp::layOutGrid() {
    QTableView* grid = ui_->grdPayments;
    QHeaderView* columns = grid->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setHighlightSections(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 250 twips high, or as high as the font needs.
    const int rowHeight = std::max(TwipsToPixelsY(*this, kGridRowHeight), QFontMetrics(font()).height() + 4);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    columns->setFixedHeight(std::max(rowHeight, columns->sizeHint().height()));

    // The first column is as wide as its header in the window's font, and a
    // fifth more.
    const int period = qRound(QFontMetrics(font()).horizontalAdvance(
                                  QString::fromUtf8(kCompGridHeader[0].data(), kCompGridHeader[0].size())) *
                              1.2);
    const int widths[kCompGridColumns] = {period, TwipsToPixelsX(*this, kRepaymentColumnWidth),
                                          TwipsToPixelsX(*this, kAmountColumnWidth),
                                          TwipsToPixelsX(*this, kAmountColumnWidth)};
    int total = 0;
    for (int column = 0; column < kCompGridColumns; ++column) {
        // No narrower than its header needs in the window's font.
        const int width = std::max(widths[column], columns->sectionSizeHint(column));
        grid->setColumnWidth(column, width);
        total += width;
    }
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(total + TwipsToPixelsX(*this, kGridSpare) + frame,
                       columns->height() + (kCompGridRows - 1) * grid->verticalHeader()->defaultSectionSize() + frame);

    // The chart stands beside the grid, whatever width the font gave it.
    QWidget* chart = ui_->chtComparison;
    const int margin = chart->y();
    chart->move(grid->geometry().right() + 2 * margin, chart->y());
    setFixedWidth(chart->geometry().right() + margin);
}

void frmLoanComp::calculate() {
    BusyGuard busy;
    CompareTerms(section_, comparison_);
    model_->refresh();
    chart_->show(CompRows(comparison_));
}

CalculatorWindow::WorkingRecorded frmLoanComp::recordWorking(Working& working) {
    // The terms worked out afresh; the section is only read.
    LoanComparison comparison;
    CompareTerms(section_, comparison, &working);
    return WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frmLoanComp::figureFields() const {
    // The model's rows are the grid's below its header row; no current
    // cell (row -1) is the header's.
    const QModelIndex cell = ui_->grdPayments->currentIndex();
    return {{ui_->grdPayments, CompGridFigure(cell.row() + 1, cell.column())}};
}

std::optional<PrintRequest> frmLoanComp::printRequest(int) {
    if (!CanPrintLoanComparison(section_)) return refusePrint();
    auto picture = std::make_unique<ComparisonChart>();
    picture->show(CompRows(comparison_));
    return BusinessRequest(kLoanComparisonReport, BondCompRecord(section_, comparison_),
                           {{"chart", ChartPicture(std::move(picture))}});
}

}  // namespace gu
