/*
 * Builds the records and the report choice that a loan or loan buster printout needs. LoanPrint
 * checks completeness first, then assembles the loan record, the amortisation records when a
 * schedule is asked for, and the report file and title for the mode. ReportsOf holds each mode's
 * file names and titles, and ChooseLoanReport picks among them. BondBustRecord copies the buster's
 * section and window fields under their report field names.
 */
#include "core/finance/loanrecords.h"

#include <string>

namespace gu {

namespace {

// The file name depends on whether a schedule is printed; the title is chosen by the schedule's
// kind.
struct ModeReports {
    std::string_view plain;      // without the schedule
    std::string_view scheduled;  // with either schedule
    std::string_view annualTitle;
    std::string_view monthlyTitle;
};

ModeReports ReportsOf(LoanMode mode) {
    switch (mode) {
    case LoanMode::MonthlyRepayment:
        return {"\\Lonrepa.rpt", "\\LonrepaA.rpt",
                "Annual repayment of Loan with Amortisation - To export printout click on the suitcase button or "
                "goto Fiscor Help",
                "Annual repayment of Loan with Monthly Amortisation - To export printout click on the suitcase "
                "button or goto Fiscor Help"};
    case LoanMode::PrincipalAmount:
        return {"\\LonPrAm.rpt", "\\LonPrAmA.rpt",
                "Principal calculation of Loan with Annual Amortisation - To export printout click on the suitcase "
                "button or goto Fiscor Help",
                "Principal calculation of Loan with Monthly Amortisation - To export printout click on the suitcase "
                "button or goto Fiscor Help"};
    case LoanMode::RepaymentPeriod:
        return {"\\LonRPer.rpt", "\\LonRPerA.rpt",
                "Repayment period calculation of Loan with Annual Amortisation - To export printout click on the "
                "suitcase button or goto Fiscor Help",
                "Repayment period calculation of Loan with Monthly Amortisation - To export printout click on the "
                "suitcase button or goto Fiscor Help"};
    case LoanMode::InterestRate:
        return {"\\LonInRt.rpt", "\\LonInRtA.rpt",
                "Interest rate calculation of Loan with Annual Amortisation - To export printout click on the "
                "suitcase button or goto Fiscor Help",
                "Interest rate calculation of Loan with Monthly Amortisation - To export printout click on the "
                "suitcase button or goto Fiscor Help"};
    }
    // Reached only for a mode value outside the four enumerators.
    return ReportsOf(LoanMode::MonthlyRepayment);
}

}  // namespace

LoanReportChoice ChooseLoanReport(LoanMode mode, std::optional<AmortKind> schedule) {
    const ModeReports reports = ReportsOf(mode);
    // Without a schedule no title is returned, whatever the mode.
    if (!schedule) return {reports.plain, std::nullopt};
    return {reports.scheduled, *schedule == AmortKind::Annual ? reports.annualTitle : reports.monthlyTitle};
}

Record LoansRecord(const LoanSection& loan, const LoanShared& shared, std::optional<AmortKind> schedule) {
    const bool totalsShown = loan.LoanTotalsState == TotalsState::Down;
    // Worked out even when the totals are hidden; the record then carries empty texts and zeros in
    // their place.
    const LoanTotals totals = CalcLoanTotals(loan, shared);
    Record r{
        {"Heading", std::string(LoanModeCaption(loan.LoanCalcMode))},
        {"Num1", loan.LoanPrincipal},
        {"Num2", loan.LoanPeriod},
        {"Num3", loan.LoanRate},
        {"Num4", shared.LoanRepayment},
        {"FinText1", std::string(totalsShown ? "Total Interest" : "")},
        {"FinText1A", std::string(totalsShown ? ": R" : "")},
        {"FinNum1", totalsShown ? totals.TotalInterest : 0.0},
        {"FinText2", std::string(totalsShown ? "Total Repayments" : "")},
        {"FinNum2", totalsShown ? totals.TotalRepayments : 0.0},
    };
    // The schedule's column heading is added only when a schedule is printed, so a plain record
    // has ten fields.
    if (schedule) r.push_back({"YearMon", std::string(*schedule == AmortKind::Annual ? "Year" : "Month")});
    return r;
}

std::vector<Record> AmortRecords(const std::vector<ScheduleRow>& rows) {
    std::vector<Record> records;
    records.reserve(rows.size());
    // One record for each schedule row, in the rows' order.
    for (const ScheduleRow& row : rows)
        records.push_back(
            {{"Year", row.Year}, {"Capital", row.Capital}, {"Interest", row.Interest}, {"Required", row.Required}});
    return records;
}

std::vector<ScheduleRow> PrintedSchedule(const LoanSection& loan, const LoanShared& shared, AmortKind kind,
                                         Working* w) {
    // The monthly schedule is built from the loan section alone; the annual one also takes the
    // shared repayment.
    return kind == AmortKind::Monthly ? ShownMonthlySchedule(loan, w) : ShownAnnualSchedule(loan, shared, w);
}

LoanRequestStatus LoanPrintStatus(const LoanSection& loan, const LoanShared& shared) {
    // An incomplete loan is refused with no change of focus, unlike LoanPrint, which sends the
    // focus to the OK button.
    if (!LoanComplete(loan, shared)) return {false, LoanFocus::None};
    return {};
}

LoanPrintout LoanPrint(const LoanSection& loan, const LoanShared& shared, std::optional<AmortKind> schedule) {
    LoanPrintout out;
    if (!LoanComplete(loan, shared)) {
        out.status = {false, LoanFocus::OkButton};
        return out;
    }
    out.loans = LoansRecord(loan, shared, schedule);
    if (schedule) out.amort = AmortRecords(PrintedSchedule(loan, shared, *schedule));
    out.report = ChooseLoanReport(loan.LoanCalcMode, schedule);
    return out;
}

LoanRequestStatus BustPrintStatus(const BustSection& bust) {
    // Only the principal is checked; a zero, negative or NaN principal fails the test.
    if (!(bust.BustPrincipal > 0)) return {false, LoanFocus::OkButton};
    return {};
}

// The rate is widened from single precision, so the report carries the float's value, while both
// periods are passed as the window holds them.
Record BondBustRecord(const BustSection& bust, const BustWindow& w) {
    return {
        {"PAmt", bust.BustPrincipal},
        {"Period", w.BustPeriod},
        {"IntRate", static_cast<double>(bust.BustRate)},
        {"MonRep", w.MonRep},
        {"TotIntPaid", w.TotIntPaid},
        {"TotRep", w.TotRep},
        {"XtraPay", bust.BustExtraPayment},
        {"Xper", w.Xper},
        {"XMonRep", w.XMonRep},
        {"XTotIntPaid", w.XTotIntPaid},
        {"XTotRep", w.XTotRep},
        {"XTotSavings", w.XTotSavings},
    };
}

}  // namespace gu
