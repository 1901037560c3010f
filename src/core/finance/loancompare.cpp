#include "core/finance/loancompare.h"

#include "core/common/numformat.h"
#include "core/finance/annuity.h"
#include "core/finance/rowfigure.h"

namespace gu {

namespace {

// The working's names of a term's figures, in the order of the grid's
// columns; a figure of one term is named with its months.
enum CompColumn { kYearsColumn, kMonRepColumn, kIntPaidColumn, kTotalColumn };
constexpr std::array<std::string_view, kCompGridColumns> kCompColumnFigures = {"Years", "MonRep", "IntPaid", "Total"};
constexpr std::string_view kCompSharedFigure = "Terms";

std::string TermFigure(int column, int term) { return RowFigure(kCompColumnFigures[column], "Months", term); }

}  // namespace

double BCPayCalc(double amount, float rate, int term, Working* w, std::string_view figure) {
    // The annuity of the single-precision rate; the divisor of any rate a
    // float holds above 0 is above 0.
    return AnnuityRepayment(amount, term, static_cast<double>(rate), w, figure);
}

std::string TermLabel(int term) {
    std::string label = " ";
    label += std::to_string(term / 12);
    label += " yrs.";
    return label;
}

void CompareTerms(const LoanCompSection& section, LoanComparison& comparison, Working* w) {
    if (w) {
        w->step(kCompSharedFigure, "The bond amount as given: " + Rand(section.CompAmount), StepKind::Given,
                {{"amount", section.CompAmount}}, section.CompAmount);
        w->step(kCompSharedFigure, "The interest rate as given, held in single precision: " +
                             PlainNumber(static_cast<double>(section.CompRate)) + " % a year",
                StepKind::Given, {{"rate", static_cast<double>(section.CompRate)}},
                static_cast<double>(section.CompRate));
    }
    for (const std::int16_t term : kCompTerms) {
        const auto figure = [term](CompColumn column) { return TermFigure(column, term); };
        if (w) {
            w->step(figure(kYearsColumn),
                    "The term of " + std::to_string(term) + " months in years: " + std::to_string(term / 12),
                    StepKind::Quotient, {{"months", static_cast<double>(term)}, {"months a year", 12}}, term / 12);
        }
        comparison.CompTerm = term;
        comparison.CompRepayment = BCPayCalc(section.CompAmount, section.CompRate, term, w, figure(kMonRepColumn));
        const double total = term * comparison.CompRepayment;
        // Without a repayment nothing is paid back, so no interest either.
        comparison.TermIntPaid[term] = comparison.CompRepayment == 0 ? 0 : total - section.CompAmount;
        if (w) {
            w->step(figure(kTotalColumn),
                    RepaymentsText(term) + " of " + Rand(comparison.CompRepayment) + ": " + Rand(total),
                    StepKind::Product, {{"months", static_cast<double>(term)}, {"MonRep", comparison.CompRepayment}},
                    total);
            if (comparison.CompRepayment == 0)
                w->step(figure(kIntPaidColumn), "No repayment, so no interest either: R 0.00", StepKind::Rule,
                        {{"MonRep", 0}}, 0);
            else
                w->step(figure(kIntPaidColumn),
                        "The total paid less the amount: " + Rand(comparison.TermIntPaid[term]), StepKind::Difference,
                        {{"total paid", total}, {"amount", section.CompAmount}}, comparison.TermIntPaid[term]);
        }
        comparison.TermMonRep[term] = comparison.CompRepayment;
        comparison.TermTotal[term] = total;
        comparison.TermLabel[term] = TermLabel(term);
    }
}

std::array<CompRow, 6> CompRows(const LoanComparison& comparison) {
    std::array<CompRow, 6> rows;
    for (std::size_t k = 0; k < kCompTerms.size(); ++k) {
        const std::int16_t term = kCompTerms[k];
        rows[k] = {term,
                   term / 12,
                   comparison.TermLabel[term],
                   comparison.TermMonRep[term],
                   comparison.TermIntPaid[term],
                   comparison.TermTotal[term]};
    }
    return rows;
}

std::string CompGridText(const LoanComparison& comparison, int row, int column) {
    if (column < 0 || column >= kCompGridColumns || row < 0 || row >= kCompGridRows) return {};
    if (row == 0) return std::string(kCompGridHeader[column]);
    const int term = kCompTerms[row - 1];
    if (column == 0) return comparison.TermLabel[term];
    const double value = column == 1   ? comparison.TermMonRep[term]
                         : column == 2 ? comparison.TermIntPaid[term]
                                       : comparison.TermTotal[term];
    return FormatNumber(value, "# ### ### ##0.00") + " ";
}

std::string CompGridFigure(int row, int column) {
    if (column < 0 || column >= kCompGridColumns || row < 1 || row >= kCompGridRows)
        return std::string(kCompSharedFigure);
    return TermFigure(column, kCompTerms[row - 1]);
}

bool CanPrintLoanComparison(const LoanCompSection& section) {
    return section.CompAmount > 0 && section.CompRate > 0;
}

}  // namespace gu
