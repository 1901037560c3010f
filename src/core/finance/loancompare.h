#pragma once
// The loan comparison: one bond amount at one rate over six terms, 5 to 30
// years, each with its monthly repayment, total interest and total paid.

#include "core/common/calculatorinput.h"
#include "core/common/working.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gu {

// The comparison's section of the global state, kept while the window is
// closed.
struct LoanCompSection {
    double CompAmount = 0;  // bond amount, rand
    float CompRate = 0;     // percent per year; the repayment formula takes this single-precision value

    void Reset() { *this = {}; }
};

// The window's limits on its two fields.
inline constexpr double kCompAmountMax = 99999999.99;
inline constexpr double kCompRateMax = 50;
inline constexpr std::string_view kCompRateTitle = "Incorrect Interest Rate!";
inline constexpr std::string_view kCompRateMessage = "The maximum interest rate allowed is 50%";
// The amount field's limit is told in the rate's words.
inline constexpr std::string_view kCompAmountTitle = "Incorrect Bond Amount!";
inline constexpr std::string_view kCompAmountMessage = "The maximum bond amount allowed is R99 999 999.99";

inline constexpr CalculatorInput kCompAmountInput{"amount", "Bond amount", ValueKind::Amount, 0,
                                                  kCompAmountMax, kCompAmountMessage, kCompAmountTitle};
inline constexpr CalculatorInput kCompRateInput{"rate", "Interest rate, percent a year",
                                                ValueKind::Percentage, 0, kCompRateMax, kCompRateMessage,
                                                kCompRateTitle};

// The six terms compared, in months; grid row k (1 to 6) holds 60 x k.
inline constexpr std::array<std::int16_t, 6> kCompTerms = {60, 120, 180, 240, 300, 360};
inline constexpr int kCompMaxTerm = 360;

// What the window works out, indexed by the term in months; only the six
// terms of kCompTerms are filled. Empty in a new window.
struct LoanComparison {
    std::int16_t CompTerm = 0;     // the term last computed, months
    double CompRepayment = 0;      // its repayment
    std::array<double, kCompMaxTerm + 1> TermMonRep{};
    std::array<double, kCompMaxTerm + 1> TermIntPaid{};
    std::array<double, kCompMaxTerm + 1> TermTotal{};
    std::array<std::string, kCompMaxTerm + 1> TermLabel{};
};

// The monthly annuity repayment of `amount` over `term` months at `rate`
// percent a year; 0 when any of the three is 0.
double BCPayCalc(double amount, float rate, int term, Working* w = nullptr, std::string_view figure = {});

// Works out the six terms from the section. A term without a repayment (rate
// 0) costs no interest: its total interest is 0, not minus the amount. Given
// a Working, the amount and the rate go under "Terms" and each term's figures
// under their column and its months, "MonRep (Months 60)".
void CompareTerms(const LoanCompSection& section, LoanComparison& comparison, Working* w = nullptr);

// " 5 yrs.", " 10 yrs.", ...: the years written with the space of a
// positive number's sign.
std::string TermLabel(int term);

// One row of the comparison, in grid order.
struct CompRow {
    std::int16_t Months = 0;
    int Years = 0;
    std::string Label;
    double MonRep = 0;
    double IntPaid = 0;
    double Total = 0;
};

std::array<CompRow, 6> CompRows(const LoanComparison& comparison);

// The 7 x 4 grid: row 0 the header, rows 1 to 6 the terms; column 0 the
// label, columns 1 to 3 the repayment, total interest and total paid as
// "# ### ### ##0.00 " (the trailing space belongs to the cell).
inline constexpr int kCompGridRows = 7;
inline constexpr int kCompGridColumns = 4;
inline constexpr std::array<std::string_view, kCompGridColumns> kCompGridHeader = {
    " Period ", "Monthly repayment", "   Total Interest   ", "  Total Paid    "};
std::string CompGridText(const LoanComparison& comparison, int row, int column);
// The figure a cell of the grid shows, as CompareTerms names its steps:
// "MonRep (Months 60)" in row 1, column 1; the header row's (and a cell
// outside the grid) "Terms", under which the steps every term shares go.
std::string CompGridFigure(int row, int column);

// Printing needs an amount and a rate above 0; otherwise the window moves
// the focus to "&OK" and does nothing more.
bool CanPrintLoanComparison(const LoanCompSection& section);

}  // namespace gu
