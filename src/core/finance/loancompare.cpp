/*
 * Fills the comparison's per-term arrays from one bond amount and rate, then reads them back as
 * rows and grid cells. CompareTerms loops over the six terms of kCompTerms, works out each term's
 * repayment through BCPayCalc, derives its total and interest, and stores all four figures at the
 * index of the term in months. CompRows, CompGridText and CompGridFigure only read those slots, so
 * they give zeros and empty labels until CompareTerms has run. Working steps are named by column
 * and term, which is how CompGridFigure maps a cell back to its step.
 */
#include "core/finance/loancompare.h"

#include "core/common/numformat.h"
#include "core/finance/annuity.h"
#include "core/finance/rowfigure.h"

namespace gu {

namespace {

// The working's names of a term's figures, in the order of the grid's
// columns; a figure of one term is named with its months.
enum CompColumn { kYearsColumn, kMonRepColumn, kIntPaidColumn, kTotalColumn };
// Indexed by CompColumn, so the enumerators must stay in the grid's column order.
constexpr std::array<std::string_view, kCompGridColumns> kCompColumnFigures = {"Years", "MonRep", "IntPaid", "Total"};
constexpr std::string_view kCompSharedFigure = "Terms";

std::string TermFigure(int column, int term) { return RowFigure(kCompColumnFigures[column], "Months", term); }

}  // namespace

// The float is widened as it stands, so an entered 7.3 works as 7.30000019... rather than 7.3.
double BCPayCalc(double amount, float rate, int term, Working* w, std::string_view figure) {
    // The annuity of the single-precision rate; the divisor of any rate a
    // float holds above 0 is above 0.
    return AnnuityRepayment(amount, term, static_cast<double>(rate), w, figure);
}

// Integer division: 60 gives " 5 yrs.", and a term that is not a whole number of years would lose
// its odd months.
std::string TermLabel(int term) {
    std::string label = " ";
    label += std::to_string(term / 12);
    label += " yrs.";
    return label;
}

void CompareTerms(const LoanCompSection& section, LoanComparison& comparison, Working* w) {
    const Steps shared(w, kCompSharedFigure);
    shared.given({"amount", section.CompAmount}, [](double r) { return "The bond amount as given: " + Rand(r); });
    shared.given({"rate", static_cast<double>(section.CompRate)}, [](double r) {
        return "The interest rate as given, held in single precision: " + PlainNumber(r) + " % a year";
    });
    NamedSteps s(w);
    // CompTerm and CompRepayment are overwritten on each pass, so afterwards they hold the
    // 360-month term's values.
    for (const std::int16_t term : kCompTerms) {
        const auto figure = [&s, term](CompColumn column) { return s.of([=] { return TermFigure(column, term); }); };
        const double months = term;
        // Recorded only in the Working; the grid's years come from TermLabel and CompRows instead.
        figure(kYearsColumn).quotient({"months", months}, {"months a year", 12}, [term] {
            return "The term of " + std::to_string(term) + " months in years: " + std::to_string(term / 12);
        });
        comparison.CompTerm = term;
        comparison.CompRepayment =
            BCPayCalc(section.CompAmount, section.CompRate, term, w, figure(kMonRepColumn).figure());
        const double total =
            figure(kTotalColumn).product({"months", months}, {"MonRep", comparison.CompRepayment}, [&](double r) {
                return RepaymentsText(term) + " of " + Rand(comparison.CompRepayment) + ": " + Rand(r);
            });
        // Without a repayment nothing is paid back, so no interest either.
        const Steps intPaid = figure(kIntPaidColumn);
        // Example: R100 000 repaid with a total of R200 000 gives R100 000 interest. At a
        // repayment of 0 the rule records 0 instead of minus R100 000.
        comparison.TermIntPaid[term] =
            comparison.CompRepayment == 0
                ? intPaid.rule(0, {{"MonRep", 0}}, [] { return "No repayment, so no interest either: R 0.00"; })
                : intPaid.difference({"total paid", total}, {"amount", section.CompAmount}, [](double r) {
                      return "The total paid less the amount: " + Rand(r);
                  });
        comparison.TermMonRep[term] = comparison.CompRepayment;
        comparison.TermTotal[term] = total;
        comparison.TermLabel[term] = TermLabel(term);
    }
}

std::array<CompRow, 6> CompRows(const LoanComparison& comparison) {
    std::array<CompRow, 6> rows;
    for (std::size_t k = 0; k < kCompTerms.size(); ++k) {
        const std::int16_t term = kCompTerms[k];
        // Rows follow the order of kCompTerms, so row k holds term kCompTerms[k], with its years
        // by integer division.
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
    // A cell outside the grid gives an empty string rather than reading past the arrays.
    if (column < 0 || column >= kCompGridColumns || row < 0 || row >= kCompGridRows) return {};
    if (row == 0) return std::string(kCompGridHeader[column]);
    // Grid row r maps to term kCompTerms[r - 1], so row 1 is 60 months.
    const int term = kCompTerms[row - 1];
    if (column == 0) return comparison.TermLabel[term];
    const double value = column == 1   ? comparison.TermMonRep[term]
                         : column == 2 ? comparison.TermIntPaid[term]
                                       : comparison.TermTotal[term];
    return FormatNumber(value, "# ### ### ##0.00") + " ";
}

std::string CompGridFigure(int row, int column) {
    // Unlike CompGridText, a cell outside the grid falls back to the shared figure's name instead
    // of an empty string.
    if (column < 0 || column >= kCompGridColumns || row < 1 || row >= kCompGridRows)
        return std::string(kCompSharedFigure);
    return TermFigure(column, kCompTerms[row - 1]);
}

bool CanPrintLoanComparison(const LoanCompSection& section) {
    // Both tests are strict, so a zero or negative amount or rate refuses printing.
    return section.CompAmount > 0 && section.CompRate > 0;
}

}  // namespace gu
