// The loan calculator's eight templates and the loan buster's, rendered
// from the records the windows write: every figure with its label, no tag
// left unfilled.

#include "storetest.h"

#include "core/finance/loanrecords.h"
#include "store/reportengine.h"

#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>
#include <vector>

namespace gu {
namespace {

using test::FakePreview;
using test::Std;
using test::TempStores;

// Prints through the engine with a fake preview attached, so each test reads the rendered title
// and text without a window.
class LoanReportsTest : public ::testing::Test {
protected:
    // The preview is set before any print; Printed and the tests read its lastText and lastTitle
    // afterwards.
    LoanReportsTest() { engine.setPreview(&preview); }

    // Prints what LoanPrint makes of the loan, as the loans window does.
    QString Printed(const LoanSection& loan, const LoanShared& shared, std::optional<AmortKind> schedule) {
        // LoanPrint builds the loans record, and the amortisation rows when a schedule is asked
        // for, along with the template to print it with.
        LoanPrintout out = LoanPrint(loan, shared, schedule);
        EXPECT_TRUE(out.status.allowed);
        // The loans record goes in as one record; a printout without its own title falls back to
        // kLoanReportTitle.
        PrintRequest request = PrintRequest::OneRecord(kLoansTable, out.loans, out.report.templateName,
                                                       out.report.title.value_or(kLoanReportTitle));
        // The schedule rows replace whatever the Amort table held, so a monthly print after an
        // annual one shows only its own rows.
        if (out.amort) request.writes.push_back({std::string(kAmortTable), TableWrite::Kind::ReplaceAll, *out.amort});
        const ReportOutcome outcome = engine.print(request);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        // Returns what the fake preview last received, which is the text of this print.
        return preview.lastText;
    }

    TempStores stores;
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
    FakePreview preview;
};

// Every expected line must appear somewhere in the text, and no unfilled "{{" tag may remain.
void ExpectShows(const QString& text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        EXPECT_TRUE(text.contains(QString::fromStdString(line))) << "missing \"" << line << "\" in\n" << Std(text);
    EXPECT_FALSE(text.contains("{{")) << Std(text);
}

// Pairs each calculate mode with the heading its template prints.
struct Template {
    LoanMode mode;
    const char* title;
};
const Template kTemplates[] = {
    {LoanMode::MonthlyRepayment, "Loan repayment calculation"},
    {LoanMode::PrincipalAmount, "Loan principal calculation"},
    {LoanMode::RepaymentPeriod, "Loan repayment period calculation"},
    {LoanMode::InterestRate, "Loan interest rate calculation"},
};

// P 100000 over 30 months at 10 %: A = 3781.14; month 1 2947.81, 833.33,
// 97052.19; year 1 37040.88, 8332.81, 62959.12.
struct Loan {
    LoanSection loan;
    LoanShared shared;
};
// LoanCalc runs before the mode and totals state are set, so every mode is printed with the same
// figures, those in kFigures.
Loan Example(LoanMode mode, TotalsState totals) {
    Loan l;
    l.loan.LoanPrincipal = 100000;
    l.loan.LoanPeriod = 30;
    l.loan.LoanRate = 10;
    LoanCalc(l.loan, l.shared);
    l.loan.LoanCalcMode = mode;
    l.loan.LoanTotalsState = totals;
    return l;
}

const std::vector<std::string> kFigures = {"Principal amount : R 100 000.00", "Period : 30 months",
                                           "Interest rate : 10.000 % p.a.", "Monthly repayment : R 3 781.14"};
// Total interest is total repayments less the 100 000 principal: 113 434.23 − 100 000 = 13 434.23.
const std::vector<std::string> kTotals = {"Total Interest : R 13 434.23", "Total Repayments : R 113 434.23"};

TEST_F(LoanReportsTest, EachTemplateWithoutScheduleShowsTheLoanAndItsTotals) {
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(std::string(LoanModeCaption(t.mode)));
        const Loan l = Example(t.mode, TotalsState::Down);
        const QString text = Printed(l.loan, l.shared, std::nullopt);
        // With no title of its own the printout takes kLoanReportTitle.
        EXPECT_EQ(Std(preview.lastTitle), kLoanReportTitle);
        ExpectShows(text, {t.title, "Calculate mode : " + std::string(LoanModeCaption(t.mode)), "E.& O.E."});
        ExpectShows(text, kFigures);
        ExpectShows(text, kTotals);
        // With no schedule asked for, no template shows the amortisation section.
        EXPECT_FALSE(text.contains("Amortisation schedule")) << Std(text);
    }
}

TEST_F(LoanReportsTest, HiddenTotalsLeaveNoEmptyLines) {
    // TotalsState::Up hides the totals; the text must then end directly with the repayment line
    // and E.& O.E., with no gap where the totals stood.
    const Loan l = Example(LoanMode::MonthlyRepayment, TotalsState::Up);
    const QString text = Printed(l.loan, l.shared, std::nullopt);
    ExpectShows(text, kFigures);
    EXPECT_FALSE(text.contains("Total")) << Std(text);
    EXPECT_TRUE(text.endsWith("Monthly repayment : R 3 781.14 E.& O.E.")) << Std(text);
}

TEST_F(LoanReportsTest, EachScheduleTemplateShowsTheRowsAndTheirTotals) {
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(std::string(LoanModeCaption(t.mode)));
        const Loan l = Example(t.mode, TotalsState::Down);

        // Thirty months make two full years and a six-month third: capital 37 040.88 + 40 919.54 +
        // 22 039.58 = 100 000.00 and interest 8 332.81 + 4 454.15 + 647.27 = 13 434.23, the Total
        // row.
        const QString years = Printed(l.loan, l.shared, AmortKind::Annual);
        ExpectShows(years, {t.title, "Calculate mode : " + std::string(LoanModeCaption(t.mode))});
        ExpectShows(years, kFigures);
        ExpectShows(years, kTotals);
        ExpectShows(years, {"Amortisation schedule Year Capital Interest Balance",
                            "1 37 040.88 8 332.81 62 959.12", "2 40 919.54 4 454.15 22 039.58",
                            "3 22 039.58 647.27 0.00", "Total 100 000.00 13 434.23 E.& O.E."});

        // Month 1 interest is 100 000 × 10 % / 12 = 833.33, so its capital is 3 781.14 − 833.33 =
        // 2 947.81, leaving 97 052.19.
        const QString months = Printed(l.loan, l.shared, AmortKind::Monthly);
        ExpectShows(months, kFigures);
        ExpectShows(months, {"Amortisation schedule Month Capital Interest Balance",
                             "1 2 947.81 833.33 97 052.19", "30 3 749.89 31.25 0.00",
                             "Total 100 000.00 13 434.23 E.& O.E."});
    }
}

// 100 000 over 240 months at 10 %: the report prints the rows to the cent
// as the grid shows them, and its Total row is their sum (each month's
// exact figures rounded on their own add up to 100 000.01 and 131 605.18).
TEST_F(LoanReportsTest, ScheduleTotalRowIsTheSumOfThePrintedRows) {
    Loan l;
    l.loan.LoanPrincipal = 100000;
    l.loan.LoanPeriod = 240;
    l.loan.LoanRate = 10;
    LoanCalc(l.loan, l.shared);
    const QString months = Printed(l.loan, l.shared, AmortKind::Monthly);
    // Month 1 capital 131.69 plus interest 833.33 is 965.02, the repayment; month 2's interest
    // 832.24 is 10 % / 12 of the 99 868.31 left.
    ExpectShows(months, {"1 131.69 833.33 99 868.31", "2 132.78 832.24 99 735.53", "240 957.05 7.97 0.00",
                         "Total 100 000.00 131 605.19 E.& O.E."});
    // The annual Total must equal the monthly one, so the years add up the same printed rows.
    const QString years = Printed(l.loan, l.shared, AmortKind::Annual);
    ExpectShows(years, {"1 1 654.74 9 925.52 98 345.26", "2 1 828.01 9 752.25 96 517.25",
                        "Total 100 000.00 131 605.19 E.& O.E."});
}

// The charts travel with the print: without them the report leaves their
// place out.
TEST_F(LoanReportsTest, ScheduleTemplatesShowTheChartsTheyAreGiven) {
    const Loan l = Example(LoanMode::MonthlyRepayment, TotalsState::Up);
    // The print puts the loan and its annual schedule in the store, which renderHtml reads below.
    Printed(l.loan, l.shared, AmortKind::Annual);
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    std::string html;
    // Both named pictures are handed over, and each must appear as an img whose source is its
    // name.
    ASSERT_TRUE(engine.renderHtml("\\LonrepaA.rpt", html, {{"balance", picture}, {"years", picture}}).ok());
    EXPECT_NE(html.find("<img src=\"balance\""), std::string::npos);
    EXPECT_NE(html.find("<img src=\"years\""), std::string::npos);
    // Rendered again without pictures, the template must leave their place out entirely.
    ASSERT_TRUE(engine.renderHtml("\\LonrepaA.rpt", html).ok());
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;
}

TEST_F(LoanReportsTest, LoanBusterShowsBothColumnsAndTheSaving) {
    BustSection bust;
    BustWindow window;
    LoanShared shared;
    bust.BustPrincipal = 100000;
    bust.BustRate = 10;
    bust.BustExtraPayment = 100;
    window.BustPeriod = 240;
    // BBCalc fills both columns: the loan without and with the extra payment of 100 a month.
    BBCalc(bust, window, shared);
    const ReportOutcome outcome = engine.print(PrintRequest::OneRecord(
        kBondBustTable, BondBustRecord(bust, window), kLoanBusterTemplate, kLoanBusterTitle));
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(Std(preview.lastTitle), kLoanBusterTitle);
    // The expected columns agree: 1 067.01 − 965.02 = 101.99 is the extra payments line, and 131
    // 605.19 − 95 263.13 = 36 342.06 is the saving. Each total repayment is 100 000 plus its own
    // total interest, and 965.02 and 131 605.19 match the 240-month schedule test.
    ExpectShows(preview.lastText,
                {"Loan Buster", "Without extra payment With extra payment",
                 "Principal amount : R 100 000.00 100 000.00", "Period : 240 183 months",
                 "Interest rate : 10.000 10.000 % p.a.", "Monthly repayment : R 965.02 1 067.01",
                 "Total interest : R 131 605.19 95 263.13", "Total repayments : R 231 605.19 195 263.13",
                 "Extra voluntary payments : R 101.99", "Total saving : R 36 342.06", "E.& O.E."});
}

}  // namespace
}  // namespace gu
