#include "core/finance/loancompare.h"

#include "core/common/numformat.h"
#include "core/finance/annuity.h"

namespace gu {

double BCPayCalc(double amount, float rate, int term) {
    const double i = static_cast<double>(rate) / 12 / 100;
    if (amount == 0 || term == 0 || rate == 0) return 0;
    return (i * amount) / OneLessDiscount(i, term);
}

std::string TermLabel(int term) {
    std::string label = " ";
    label += std::to_string(term / 12);
    label += " yrs.";
    return label;
}

void CompareTerms(const LoanCompSection& section, LoanComparison& comparison) {
    for (const std::int16_t term : kCompTerms) {
        comparison.CompTerm = term;
        comparison.CompRepayment = BCPayCalc(section.CompAmount, section.CompRate, term);
        const double total = term * comparison.CompRepayment;
        // Without a repayment nothing is paid back, so no interest either.
        comparison.TermIntPaid[term] = comparison.CompRepayment == 0 ? 0 : total - section.CompAmount;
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

bool CanPrintLoanComparison(const LoanCompSection& section) {
    return section.CompAmount > 0 && section.CompRate > 0;
}

}  // namespace gu
