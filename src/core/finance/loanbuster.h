#pragma once
// The loan buster: what an extra voluntary payment on top of every monthly
// repayment saves. The left column is the loan as given (repayment, total
// interest, total repayments); the right column the same loan with the
// extra payment, repaid in the whole number of months that the larger
// repayment needs, with the total saving between them: the difference of
// the two total repayments as shown.
//
// The rate is held in single precision and every formula uses that value
// (7.3 is 7.30000019...). The working repayment is the loan calculator's
// LoanRepayment, so the loan window picks up the buster's last repayment
// on its next activation.

#include "core/finance/amortisation.h"
#include "core/finance/annuity.h"
#include "core/finance/loancalc.h"

#include <cstdint>
#include <vector>

namespace gu {

// The loan buster's section of the global state.
struct BustSection {
    double BustPrincipal = 0;
    float BustRate = 0;  // percent per year, single precision
    double BustExtraPayment = 0;
    void Reset() { *this = BustSection{}; }
};

// The window's own fields: 0 when a window is created, lost when it closes.
// The result fields bear the names of the report fields they fill.
struct BustWindow {
    std::int16_t BustPeriod = 0;  // the period entered, months
    std::int16_t WorkPeriod = 0;  // the period being searched
    std::int16_t Xper = 0;        // the period with the extra payment
    double MonRep = 0;
    double TotIntPaid = 0;
    double TotRep = 0;
    double XMonRep = 0;
    double XTotIntPaid = 0;
    double XTotRep = 0;
    double XTotSavings = 0;
};

// An extra payment above ten times the repayment is not calculated: the
// right column keeps what it showed.
inline constexpr double kMaxExtraTimesRepayment = 10;

inline constexpr FieldRefusal kExtraPaymentRefusal{"The maximum extra payment allowed is R99 999 999.99",
                                                   "Incorrect Extra Payment!"};
inline constexpr CalculatorInput kBustExtraInput{"extra", "Extra voluntary payment a month",
                                                 ValueKind::Amount, 0, 99999999.99, kExtraPaymentRefusal.message,
                                                 kExtraPaymentRefusal.title};

// Given a Working, BRPAYMENT records its steps under MonRep, BPER under Xper
// and XMonRep.
void BRPAYMENT(const BustSection& bust, const BustWindow& window, LoanShared& shared,
               Working* working = nullptr);                                           // M from P, WorkPeriod, rate
void BPAMOUNT(BustSection& bust, const BustWindow& window, const LoanShared& shared);  // P from WorkPeriod, rate, M
PeriodOutcome BPER(const BustSection& bust, BustWindow& window, LoanShared& shared,
                   Working* working = nullptr);  // WorkPeriod, M

// What a calculation did with the right column.
enum class BustOutcome {
    Calculated,         // the loan with the extra payment (or, with none, the loan as given)
    Incomplete,         // principal, period or rate 0: the right column cleared
    BeyondTenTimes,     // the extra payment above ten times the repayment: the right column kept
};

// Calculate (and each activation of the window). Afterwards the extra
// payment holds the extra amount actually needed to repay the loan in the
// whole number of months found (100 becomes 101.99 for R100000 over 240
// months at 10 %); LoanRepayment holds the last repayment worked with.
// Given a Working, each result is recorded under the name of its report
// field (MonRep, ..., XTotSavings, BustExtraPayment).
BustOutcome BBCalc(BustSection& bust, BustWindow& window, LoanShared& shared, Working* working = nullptr);

// The two loans of the last calculation month by month, for the chart of
// the balance: the loan over the period entered, and the same loan repaid
// in the months found with the extra payment. Each amortises the exact
// annuity of its period, so its balance reaches 0 in its last month. No
// rows for a loan that is incomplete or has no period.
struct BustSchedules {
    std::vector<ScheduleRow> without;
    std::vector<ScheduleRow> with;
};
BustSchedules BustBalanceSchedules(const BustSection& bust, const BustWindow& window);

}  // namespace gu
