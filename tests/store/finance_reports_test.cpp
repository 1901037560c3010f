// The loan comparison, inflation and daily balance templates, rendered from
// the records their windows write: every figure shows beside its label, no
// tag is left raw or blank, and the chart shows only when the print carries
// it.

#include "printroutines.h"
#include "storetest.h"

#include "core/finance/financerecords.h"
#include "store/reportengine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextDocument>

#include <string>
#include <vector>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

// One template under test: which report it is, the record its window writes, and the lines a
// reader must find once the rendered page is reduced to plain text.
struct Case {
    const char* name;
    BusinessReport report;
    Record record;
    std::vector<std::string> shown;  // label and figure, as a reader sees them
};

// Builds each record by running the window's own calculation first, so every expected figure
// checks the calculation and its formatting together.
std::vector<Case> Cases() {
    LoanCompSection comp{500000, 11.5f};
    LoanComparison comparison;
    CompareTerms(comp, comparison);

    InflationSection inflation;
    inflation.InflPresentCost = 1000;
    inflation.InflPeriod = 10;
    inflation.InflRate = 6.125;
    InflationCalc(inflation);

    // The window stores day numbers: the template prints 40969 as 01/03/2012 and 40999 as
    // 31/03/2012, and 40999 − 40969 = 30 is the "Number of days 30" line.
    DayBalSection day;
    day.DayBalCapital = 10000;
    day.DayBalRate = 12.3f;
    day.DayBalStart = 40969;
    day.DayBalEnd = 40999;

    // The expected lines agree with one another: in each loan row, total paid less the 500 000
    // bond is the total interest (659 778.22 − 500 000 = 159 778.22), and 1 000 × 1.06125^10 ≈ 1
    // 812.08 while 1 000 / 1.812 ≈ 551.85.
    return {
        {"LoanComparison",
         kLoanComparisonReport,
         BondCompRecord(comp, comparison),
         {"Loan Comparison", "Bond amount R 500 000.00", "Interest rate 11.5 % p.a.",
          "Period Monthly repayment Total interest Total paid", "5 yrs. R 10 996.30 R 159 778.22 R 659 778.22",
          "10 yrs. R 7 029.77 R 343 572.66 R 843 572.66", "15 yrs. R 5 840.95 R 551 370.83 R 1 051 370.83",
          "20 yrs. R 5 332.15 R 779 715.56 R 1 279 715.56", "25 yrs. R 5 082.34 R 1 024 703.45 R 1 524 703.45",
          "30 yrs. R 4 951.46 R 1 282 524.58 R 1 782 524.58"}},
        {"Inflation",
         kInflationReport,
         InflationRecord(inflation),
         {"Inflation Projection", "Present cost R 1 000.00", "Period 10 year/s", "Inflation rate 6.125 % p.a.",
          "Future value/cost R 1 812.08", "Buying power R 551.85"}},
        {"DailyBal",
         kDailyBalanceReport,
         DailyBalRecord(day, DayBalCalc(day)),
         {"Daily Balance Calculation", "Capital amount R 10 000.00", "Start date 01/03/2012", "End date 31/03/2012",
          "Interest rate 12.3 % p.a.", "Number of days 30", "Interest accrued R 101.10"}},
    };
}

class FinanceReports : public ::testing::TestWithParam<Case> {
protected:
    // The record written as its window writes it, then the template filled.
    std::string Render(const std::vector<ReportPicture>& pictures = {}) {
        const Case& c = GetParam();
        // Writes the case's record into the report store first, so renderHtml finds the data the
        // template's tags read; a failed write is reported but the render still runs.
        const ReportOutcome written = PrintRecord(engine, c.report.table, c.record, c.report.templateName,
                                                  c.report.previewTitle, /*destination=*/2);
        EXPECT_TRUE(written.ok()) << written.error;
        std::string html;
        const ReportOutcome out = engine.renderHtml(c.report.templateName, html, pictures);
        EXPECT_TRUE(out.ok()) << out.error;
        return html;
    }

    // Lets Qt lay the HTML out, then collapses every run of whitespace into one space, so a table
    // row reads as "5 yrs. R 10 996.30 ..." on one line and expected lines need no exact layout.
    static std::string PlainText(const std::string& html) {
        QTextDocument document;
        document.setHtml(QString::fromStdString(html));
        return Std(document.toPlainText().simplified());
    }

    TempStores stores;
    // Each test gets fresh temporary copies of the stores, so records from one case never reach
    // another.
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
};

TEST_P(FinanceReports, ShowEveryFigureWithItsLabel) {
    const std::string html = Render();
    const std::string text = PlainText(html);
    for (const std::string& shown : GetParam().shown)
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // Any "{{" or "}}" left in the output is a tag the engine did not fill.
    EXPECT_EQ(html.find("{{"), std::string::npos) << html;
    EXPECT_EQ(html.find("}}"), std::string::npos) << html;
    // Render passes no pictures here, so no template may emit an image.
    EXPECT_EQ(html.find("<img"), std::string::npos) << "a picture without one in the print";
}

TEST_P(FinanceReports, ShowTheChartTheyAreGiven) {
    QImage chart(40, 20, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    const std::string html = Render({{"chart", chart}});
    // Of the three templates only the daily balance one draws no chart; the other two must place
    // the picture they are given under the name "chart".
    const bool drawsCharts = GetParam().report.table != kDailyBalanceReport.table;
    EXPECT_EQ(html.find("<img src=\"chart\"") != std::string::npos, drawsCharts) << html;
}

// Names each instance after its case, so a failure reports as ".../LoanComparison" and so on.
INSTANTIATE_TEST_SUITE_P(Templates, FinanceReports, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gu
