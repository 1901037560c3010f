#pragma once
// The loan calculator: a loan repaid in equal monthly instalments at a fixed
// yearly rate compounded monthly, described by its principal P, period n in
// months, rate in percent per year and monthly repayment M. The user solves
// for one of the four (the calculate mode) from the other three.
//
// The loan section outlives the window; the repayment and the principal
// saved by the period search are working fields shared with the loan
// buster, so a buster calculation changes the repayment the loan calculator
// starts from on its next activation.

#include "core/common/calculatorinput.h"
#include "core/finance/annuity.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace gu {

// In the order of the option buttons optLoanCalc(0) to (3).
enum class LoanMode : std::int16_t { MonthlyRepayment, PrincipalAmount, RepaymentPeriod, InterestRate };

inline constexpr std::array<LoanMode, 4> kLoanModes = {LoanMode::MonthlyRepayment, LoanMode::PrincipalAmount,
                                                       LoanMode::RepaymentPeriod, LoanMode::InterestRate};

// The option button's caption, which is also the mode's text on the window
// (Label12(1)) and the report's heading.
std::string_view LoanModeCaption(LoanMode mode);

// "UP": the totals are hidden; "DOWN": they are shown.
enum class TotalsState : std::int16_t { Up, Down };

// The loan calculator's section of the global state.
struct LoanSection {
    LoanMode LoanCalcMode = LoanMode::MonthlyRepayment;
    double LoanPrincipal = 0;  // P, rand
    double LoanPeriod = 0;     // n, months
    double LoanRate = 0;       // percent per year
    TotalsState LoanTotalsState = TotalsState::Up;

    // Initialise All: every field back to its start, except the principal,
    // which the user keeps.
    void Reset();
};

// The working fields the loan calculator and the loan buster share.
struct LoanShared {
    double LoanRepayment = 0;        // M, rand
    double LoanSearchPrincipal = 0;  // the principal saved while a period search runs
    void Reset() { *this = LoanShared{}; }
};

// The four procedures of the calculator, each setting one quantity from the
// other three; given a Working, each records its steps under the names gu2013
// gives the figures (LoanRepayment, LoanPrincipal, LoanPeriod, LoanRate).
void RPAYMENT(const LoanSection& loan, LoanShared& shared, Working* w = nullptr);  // M from P, n, rate
void PAMOUNT(LoanSection& loan, const LoanShared& shared, Working* w = nullptr);   // P from n, rate, M
// n (and M raised to whole cents) from P, rate, M
PeriodOutcome PER(LoanSection& loan, LoanShared& shared, Working* w = nullptr);

// The rate search: the steps 5, 1, 0.1 and 0.01 added in turn in double
// precision, each as long as the repayment stays within M, so the rate is
// the largest on that grid of 0.01 whose repayment does not exceed M.
// A search that passes kRateSearchLimit with the repayment still within M
// gives up: the rate becomes 0 and the outcome says so.
inline constexpr double kRateSearchLimit = 1000;  // percent per year
enum class RateOutcome { Found, BeyondLimit };
RateOutcome Rate(LoanSection& loan, LoanShared& shared, Working* w = nullptr);

// A solved rate above this shows the "   Error" box over the rate field.
inline constexpr double kMaxLoanRate = 50;

// What a loan window says when a field is left above its maximum; the
// focus goes back to the field. The loan buster's fields say the same.
struct FieldRefusal {
    std::string_view message;
    std::string_view title;
};
inline constexpr FieldRefusal kRateRefusal{"The maximum interest rate allowed is 50%", "Incorrect Interest Rate!"};
inline constexpr FieldRefusal kPeriodRefusal{"The maximum period  allowed is 600 months", "Incorrect Period!"};
inline constexpr FieldRefusal kPrincipalRefusal{"The maximum principal amount allowed is R99 999 999.99",
                                                "Incorrect Principal Amount!"};
inline constexpr FieldRefusal kRepaymentRefusal{"The maximum monthly repayment allowed is R9 999 999.99",
                                                "Incorrect Monthly Repayment!"};

// The loan windows' four fields (the loan buster has the first three).
inline constexpr CalculatorInput kLoanPrincipalInput{"principal", "Principal amount",
                                                     ValueKind::Amount, 0, 99999999.99,
                                                     kPrincipalRefusal.message, kPrincipalRefusal.title};
inline constexpr CalculatorInput kLoanPeriodInput{"period", "Period in months", ValueKind::Count, 0,
                                                  kMaxLoanPeriod, kPeriodRefusal.message, kPeriodRefusal.title,
                                                  /*whole=*/true};
inline constexpr CalculatorInput kLoanRateInput{"rate", "Interest rate, % a year",
                                                ValueKind::Percentage, 0, kMaxLoanRate, kRateRefusal.message,
                                                kRateRefusal.title};
inline constexpr CalculatorInput kLoanRepaymentInput{"repayment", "Monthly repayment",
                                                     ValueKind::Amount, 0, 9999999.99,
                                                     kRepaymentRefusal.message, kRepaymentRefusal.title};

struct LoanCalcOutcome {
    // Text1, the "   Error" box, lies over the rate field: a solved rate
    // above 50, or one beyond the search's limit.
    bool ShowError = false;
    PeriodOutcome period = PeriodOutcome::Incomplete;  // mode "Repayment period" only
    RateOutcome rate = RateOutcome::Found;             // mode "Interest rate" only
};

// Calculate: solves for the quantity the mode names. In the mode
// "Repayment period" a cent comes off M before the search, so that the
// cent-by-cent raise starts its trials at M itself; an incomplete loan
// (P, rate or M 0) only sets the period to 0. Each of the three given
// quantities is recorded as given.
LoanCalcOutcome LoanCalc(LoanSection& loan, LoanShared& shared, Working* w = nullptr);

// What the totals toggle ("&Fin. charges") shows; both 0 for a loan that
// is not complete (LoanComplete).
struct LoanTotals {
    double TotalInterest = 0;    // numAns1: M × n − P
    double TotalRepayments = 0;  // numAns2: M × n
};
LoanTotals CalcLoanTotals(const LoanSection& loan, const LoanShared& shared, Working* w = nullptr);

// P, n, rate and M all given: what a schedule or a print needs.
bool LoanComplete(const LoanSection& loan, const LoanShared& shared);

}  // namespace gu
