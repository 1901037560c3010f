/*
 * Works a loan's repayment schedule. The exact annuity gives each month's capital, interest and
 * balance on its own, from a power of the monthly rate, so no month carries another's rounding.
 * InCents and RowInCents group those months into rows to the cent, each row the difference of two
 * running totals taken to the cent, so the rows add up to the totals and the last balance shown is
 * nil. CalcAnnAmort sums the months into years without rounding. The Shown functions work in cents
 * and, given a Working, record the first row and the last row or part year in full; the grid
 * checks say whether a schedule can be asked for.
 */
#include "core/finance/amortisation.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/finance/rowfigure.h"

#include <algorithm>
#include <cmath>

namespace gu {

namespace {

// A running sum that carries the low digits each addition drops (Neumaier's
// compensated summation): 600 months of interest add up to within an ulp of
// the total, so a running sum rounds to the cent its exact value rounds to.
class RunningSum {
public:
    // Whichever of the sum and x is larger in magnitude keeps its digits in t; the part of the
    // smaller one that the addition dropped is worked out exactly and gathered in lost_, which
    // value() adds back once at the end.
    void add(double x) {
        const double t = sum_ + x;
        if (std::fabs(sum_) >= std::fabs(x)) lost_ += (sum_ - t) + x;
        else lost_ += (x - t) + sum_;
        sum_ = t;
    }
    double value() const { return sum_ + lost_; }

private:
    double sum_ = 0;
    double lost_ = 0;
};

constexpr const char* kRows = "rows";  // the schedule's table, as gu2013 names it

// The name a row's figure goes under in the working, made by RowFigure from the column and the
// row's number.
std::string Column(std::string_view column, int row) { return RowFigure(column, "Year", row); }

// A loan's exact annuity A at the monthly rate i over n months, from which
// each month's figures are worked out on their own.
struct Annuity {
    // P the principal, A the exact monthly repayment, i the monthly rate as a fraction, n the
    // number of months.
    double P = 0, A = 0, i = 0, n = 0;

    // The repayment of month k is worth A × (1 + i)^(−(n + 1 − k)) at the
    // loan's start: that part of it repays capital.
    double Capital(int k) const { return A * DiscountFactor(i, n + 1 - k); }
    // The exponent counts the months from k to the end inclusive, so month 1's repayment is
    // discounted over all n months and month n's over one. The steps go to `s` only when it
    // records.
    double Interest(int k, const Steps& s = {}) const {
        const double oneLess = OneLessDiscount(i, n + 1 - k, s);
        return s.product({"repayment", A}, {"1 - (1 + i)^-(n + 1 - k)", oneLess}, [k](double r) {
            return "Month " + std::to_string(k) + "'s interest, the repayment less its worth today: " + Rand(r);
        });
    }
    // The worth of the repayments still to come after month k.
    double Balance(int k, const Steps& s = {}) const {
        // One month fewer than month k's own repayment, so at k = n the power shown is (1 + i)^0
        // and, by the formula the step shows, nothing is left owed.
        const double ahead = n + 1 - k;
        const double oneLess = OneLessDiscount(i, ahead - 1, s);
        const double worth = s.product({"repayment", A}, {"1 - (1 + i)^-(n - k)", oneLess},
                                       [this](double r) { return "Times the repayment " + Rand(A) + ": " + Rand(r); });
        return s.quotient({"that", worth}, {"monthly rate", i}, [k](double r) {
            return "Over the monthly rate, the balance after month " + std::to_string(k) +
                   ", the worth of the repayments still to come: " + Rand(r);
        });
    }
};

// Reads the loan's figures as given steps under the rows figure and works its annuity; with w null
// nothing is recorded.
Annuity LoanAnnuity(const LoanSection& loan, Working* w) {
    const Steps s(w, kRows);
    Annuity a;
    a.P = s.given({"principal", loan.LoanPrincipal}, [](double r) { return "The loan's principal: " + Rand(r); });
    a.n = s.given({"months", loan.LoanPeriod}, [](double r) { return "Its period: " + PlainNumber(r) + " months"; });
    const double rate =
        s.given({"rate", loan.LoanRate}, [](double r) { return "Its interest rate: " + Percent(r) + " a year"; });
    // A yearly percentage to a monthly fraction: 12 % gives 12 / 12 / 100 = 0.01.
    a.i = rate / 12 / 100;
    // The repayment's own steps go under the rows figure, before the rule that splits it.
    a.A = AnnuityRepayment(a.P, a.n, rate, w, kRows);
    s.rule(a.A, {{"repayment", a.A}, {"monthly rate", a.i}, {"months", a.n}}, [] {
        return "Each month k splits this exact repayment A: capital A x (1 + i)^-(n + 1 - k), its worth today, "
               "and interest, the rest; the balance after it is the worth of the repayments still to come, "
               "A x (1 - (1 + i)^-(n - k)) / i";
    });
    return a;
}

std::vector<ScheduleRow> MonthsOf(const Annuity& a) {
    std::vector<ScheduleRow> rows;
    // No months for a nil repayment or a period outside 1 to kMaxLoanPeriod; the negated test also
    // turns away a period that is not a number.
    if (a.A == 0 || !(a.n >= 1 && a.n <= kMaxLoanPeriod)) return rows;
    rows.reserve(static_cast<std::size_t>(a.n));
    for (int k = 1; k <= a.n; ++k)
        rows.push_back({static_cast<std::int16_t>(k), a.Capital(k), a.Interest(k), a.Balance(k)});
    return rows;
}

// The running sums of a shown schedule at the end of a row, and at the end
// of the row before.
struct RowEnds {
    // The row's number, from 1.
    int row = 0;
    std::size_t first = 0, last = 0;  // its months, from 0
    // The running sums of the months' exact interest at the end of the row before and at the end
    // of this row.
    double interestBefore = 0, interestAtEnd = 0;
    // The totals in cents that the rows before show; this row's figures are measured from them.
    double capitalShownBefore = 0, interestShownBefore = 0;
    // The capital repaid and interest paid by this row's end, each to the cent; InCents carries
    // them into the shown-before fields for the next row.
    double capitalSoFar = 0, interestSoFar = 0;
};

// One row of a shown schedule, to the cent, from the running sums at its
// end; given a Working, the row worked out in full from the annuity its
// months come from.
ScheduleRow RowInCents(const std::vector<ScheduleRow>& months, double principal, RowEnds& e,
                       const Annuity* a, Working* w) {
    // The figure names exist only when w is set and live in `named`, so these recorders must not
    // outlast this call.
    NamedSteps named(w);
    const Steps capital = named.of([&] { return Column("Capital", e.row); });
    const Steps interest = named.of([&] { return Column("Interest", e.row); });
    const Steps required = named.of([&] { return Column("Required", e.row); });
    // The number of the row's last month, from 1.
    const int end = static_cast<int>(e.last) + 1;
    ScheduleRow row{static_cast<std::int16_t>(e.row), 0, 0, 0};

    // The capital repaid so far is what the balance has come down by: no
    // sum of rounded figures in it, and exactly the principal once the
    // balance is 0. A row worked out works that month's balance again.
    const double balance = capital.recording() ? a->Balance(end, capital) : months[e.last].Required;
    const double repaid = capital.difference({"principal", principal}, {"balance", balance}, [end](double r) {
        return "The capital repaid by the end of month " + std::to_string(end) +
               ", the principal less that balance: " + Rand(r);
    });
    e.capitalSoFar = capital.inCents({"capital repaid", repaid}, [](double r) { return "To the cent: " + Rand(r); });
    // Differences of running totals in cents make the rows add up: with 1 000.00 repaid to the
    // cent after row 1 and 2 000.01 after row 2, row 2 shows 1 000.01, and all rows together show
    // the last total.
    const double rowCapital = capital.difference(
        {"capital repaid", e.capitalSoFar}, {"shown before", e.capitalShownBefore},
        [&](double r) { return "Less the capital the rows before show, " + Rand(e.capitalShownBefore) + ": " + Rand(r); });
    row.Capital = capital.inCents({"capital of the row", rowCapital},
                                  [](double r) { return "The row's capital, to the cent: " + Rand(r); });

    std::vector<StepValue> added;
    // Gathered only when recording: the interest of the rows before as a single value, then each
    // of this row's months worked again from the annuity with its own steps.
    if (e.first > 0) interest.tally(added, "interest of the months before", e.interestBefore);
    for (std::size_t m = e.first; m <= e.last; ++m)
        interest.tally(added, [m] { return "month " + std::to_string(m + 1); },
                       [&] { return a->Interest(static_cast<int>(m) + 1, interest); });
    // The result recorded is the compensated running sum from InCents, not a fresh addition of the
    // tallied values.
    const double interestAtEnd = interest.counted(StepKind::Sum, std::move(added), e.interestAtEnd, [end](double r) {
        return "The interest of the months to the end of month " + std::to_string(end) + ": " + Rand(r);
    });
    e.interestSoFar = interest.inCents({"interest", interestAtEnd}, [](double r) { return "To the cent: " + Rand(r); });
    const double rowInterest = interest.difference(
        {"interest so far", e.interestSoFar}, {"shown before", e.interestShownBefore}, [&](double r) {
            return "Less the interest the rows before show, " + Rand(e.interestShownBefore) + ": " + Rand(r);
        });
    row.Interest = interest.inCents({"interest of the row", rowInterest},
                                    [](double r) { return "The row's interest, to the cent: " + Rand(r); });

    // Once the exact balance is 0 the capital repaid is the principal, so its cents equal the
    // principal in cents and the balance shown is 0.00.
    const double opening =
        required.inCents({"principal", principal}, [](double r) { return "The principal as shown: " + Rand(r); });
    const double owed =
        required.difference({"principal as shown", opening}, {"capital shown so far", e.capitalSoFar},
                            [](double r) { return "Less the capital shown so far: " + Rand(r); });
    row.Required =
        required.inCents({"balance", owed}, [](double r) { return "The balance, to the cent: " + Rand(r); });
    return row;
}

// ScheduleInCents, working its first row in full and, when `lastWorked`, its
// last, from the annuity the months come from.
std::vector<ScheduleRow> InCents(const std::vector<ScheduleRow>& months, double principal, int monthsPerRow,
                                 Working* w = nullptr, const Annuity* a = nullptr, bool lastWorked = true) {
    std::vector<ScheduleRow> rows;
    // No rows for no months or for fewer than one month a row.
    if (months.empty() || monthsPerRow < 1) return rows;
    // Rows round up: 30 months at 12 a row give (30 + 11) / 12 = 3 rows, the last of 6 months.
    const std::size_t rowCount = (months.size() + monthsPerRow - 1) / monthsPerRow;
    rows.reserve(rowCount);
    Steps(w, kRows).rule(static_cast<double>(rowCount), {{"months a row", static_cast<double>(monthsPerRow)}}, [] {
        return "Each row, to the cent: the capital repaid and the interest paid by the row's end, each to the "
               "cent, less those by the end of the row before, so the rows add up to the totals; the capital "
               "repaid is the principal less the exact balance, and the balance shown the principal as shown "
               "less the capital shown so far";
    });

    RowEnds e;
    RunningSum interest;
    for (std::size_t m = 0; m < months.size(); ++m) {
        // Every month's exact interest is added, whether or not its row has ended.
        interest.add(months[m].Interest);
        // A row ends after each monthsPerRow months and at the last month, however short that last
        // row is.
        const bool rowEnds = (m + 1) % monthsPerRow == 0 || m + 1 == months.size();
        if (!rowEnds) continue;
        e.row = static_cast<int>(rows.size()) + 1;
        e.last = m;
        e.interestAtEnd = interest.value();
        // Only the first row and, when lastWorked, the final one are recorded, and only when the
        // annuity is known; the rest get no Working.
        const bool worked = a && (e.row == 1 || (lastWorked && m + 1 == months.size()));
        rows.push_back(RowInCents(months, principal, e, a, worked ? w : nullptr));
        // What this row showed becomes what the rows before show for the next row.
        e.capitalShownBefore = e.capitalSoFar;
        e.interestShownBefore = e.interestSoFar;
        e.interestBefore = e.interestAtEnd;
        e.first = m + 1;
    }
    return rows;
}

}  // namespace

std::vector<ScheduleRow> MonthlySchedule(const LoanSection& loan) { return MonthsOf(LoanAnnuity(loan, nullptr)); }

AnnualSchedule CalcAnnAmort(const LoanSection& loan, const LoanShared& shared) {
    const std::vector<ScheduleRow> months = MonthlySchedule(loan);
    AnnualSchedule annual;
    if (months.empty()) return annual;

    const double P = loan.LoanPrincipal;
    const double n = loan.LoanPeriod;
    const int monthCount = static_cast<int>(months.size());
    // Whole years of 12 months; a remainder makes the part year below.
    annual.FullYears = static_cast<std::int16_t>(monthCount / 12);
    double capitalSum = 0;
    double interestSum = 0;
    // Each whole year sums its twelve months' exact figures, unrounded, and takes the balance
    // after its last month.
    for (int k = 12; k <= monthCount; k += 12) {
        // Kind 1 when there is a whole year; a part year sets kind 2 after.
        annual.ScheduleKind = 1;
        ScheduleRow year{static_cast<std::int16_t>(k / 12), 0, 0, months[k - 1].Required};
        for (int m = k - 11; m <= k; ++m) {
            year.Capital += months[m - 1].Capital;
            year.Interest += months[m - 1].Interest;
        }
        capitalSum += year.Capital;
        interestSum += year.Interest;
        annual.rows.push_back(year);
    }
    if (monthCount % 12 != 0) {
        // The part year takes what the whole years left: the capital still
        // owed, and the interest of the repayment actually held.
        annual.ScheduleKind = 2;
        // The total interest comes from the repayment held in shared times the period, less the
        // principal, so the part year's interest takes any gap between that repayment and the
        // exact one the months use: 1 000 a month over 30 months on 25 000 gives 5 000 in all.
        const double totalInterest = shared.LoanRepayment * n - P;
        annual.rows.push_back(
            {static_cast<std::int16_t>(annual.FullYears + 1), P - capitalSum, totalInterest - interestSum, 0});
    }
    // Every row, the part year included: 30 months give FullYears 2 and ScheduleYears 3.
    annual.ScheduleYears = static_cast<std::int16_t>(annual.rows.size());
    return annual;
}

std::vector<ScheduleRow> ScheduleInCents(const std::vector<ScheduleRow>& months, double principal, int monthsPerRow) {
    return InCents(months, principal, monthsPerRow);
}

std::vector<ScheduleRow> ShownMonthlySchedule(const LoanSection& loan, Working* w) {
    const Annuity a = LoanAnnuity(loan, w);
    // One month a row, with the first and last rows recorded in full.
    return InCents(MonthsOf(a), loan.LoanPrincipal, 1, w, &a);
}

std::vector<ScheduleRow> ShownAnnualSchedule(const LoanSection& loan, const LoanShared& shared, Working* w) {
    const Annuity a = LoanAnnuity(loan, w);
    std::vector<ScheduleRow> months = MonthsOf(a);
    const std::size_t wholeYears = months.size() / 12 * 12;
    // A period of whole years, or no months at all, which gives no rows, is shown year by year
    // with its last year recorded.
    if (wholeYears == months.size()) return InCents(months, loan.LoanPrincipal, 12, w, &a);
    months.resize(wholeYears);
    // The last whole year is not recorded, as the part year after it is; a period under a year
    // leaves no whole years and the part year takes everything.
    std::vector<ScheduleRow> years = InCents(months, loan.LoanPrincipal, 12, w, &a, false);
    // The part year: what the years shown leave of the principal and of the
    // interest of the repayment held.
    const int row = static_cast<int>(years.size()) + 1;
    const std::string capital = Column("Capital", row);
    const std::string interestFigure = Column("Interest", row);
    // The sums of the years shown are recorded under the part year's own figures, as the first
    // steps of its capital and interest.
    const ScheduleTotal shown = ScheduleTotals(years, w, capital, interestFigure);
    NamedSteps named(w);
    const Steps capitalSteps(w, capital);
    const Steps interestSteps(w, interestFigure);
    ScheduleRow part{static_cast<std::int16_t>(row), 0, 0, 0};
    const double principal = AsShown(loan.LoanPrincipal);
    const double restOfPrincipal = capitalSteps.difference(
        {"principal as shown", principal}, {"capital of the years", shown.Capital}, [&](double r) {
            return "The part year takes the rest of the principal as shown, " + Rand(principal) + ": " + Rand(r);
        });
    part.Capital = capitalSteps.inCents({"capital of the part year", restOfPrincipal},
                                        [](double r) { return "To the cent: " + Rand(r); });
    // The loan's interest, as CalcAnnAmort takes it, but taken to the cent before the years'
    // interest shown comes off it.
    const double repaid = interestSteps.product(
        {"repayment", shared.LoanRepayment}, {"months", loan.LoanPeriod}, [&](double r) {
            return RepaymentsText(loan.LoanPeriod) + " of " + Rand(shared.LoanRepayment) +
                   ", the repayment held: " + Rand(r);
        });
    const double interest =
        interestSteps.difference({"repayments", repaid}, {"principal", loan.LoanPrincipal},
                                 [](double r) { return "Less the principal, the loan's interest: " + Rand(r); });
    const double interestShown =
        interestSteps.inCents({"interest", interest}, [](double r) { return "To the cent: " + Rand(r); });
    const double restOfInterest =
        interestSteps.difference({"interest", interestShown}, {"interest of the years", shown.Interest},
                                 [](double r) { return "The part year takes the rest of it: " + Rand(r); });
    part.Interest = interestSteps.inCents({"interest of the part year", restOfInterest},
                                          [](double r) { return "To the cent: " + Rand(r); });
    // The part year ends the loan, so its balance is given as nil.
    part.Required = named.of([row] { return Column("Required", row); }).given({"balance", 0}, [](double r) {
        return "Nothing is owed after the last year: " + Rand(r);
    });
    years.push_back(part);
    return years;
}

ScheduleTotal ScheduleTotals(const std::vector<ScheduleRow>& rows, Working* w, std::string_view capitalFigure,
                             std::string_view interestFigure) {
    const Steps capital(w, capitalFigure);
    const Steps interest(w, interestFigure);
    std::vector<StepValue> capitals, interests;
    ScheduleTotal total;
    // Plain sums of figures already in cents; the values' names are made only when recording.
    for (const ScheduleRow& row : rows) {
        total.Capital += row.Capital;
        capital.tally(capitals, [&] { return Column("Capital", row.Year); }, row.Capital);
        total.Interest += row.Interest;
        interest.tally(interests, [&] { return Column("Interest", row.Year); }, row.Interest);
    }
    // The sums of rows in cents, clear of the binary fractions they gather.
    const auto adds = [&rows](const char* word) {
        return [&rows, word](double r) {
            return "The " + std::string(word) + " of the " + std::to_string(rows.size()) + " rows adds up to " +
                   Rand(r);
        };
    };
    const auto toTheCent = [](double r) { return "To the cent: " + Rand(r); };
    ScheduleTotal shown;
    // Each sum is taken to the cent again: three rows of 0.10 add to a double just above 0.30,
    // which shows as 0.30.
    shown.Capital = capital.inCents(
        {"sum", capital.counted(StepKind::Sum, std::move(capitals), total.Capital, adds("capital"))}, toTheCent);
    shown.Interest = interest.inCents(
        {"sum", interest.counted(StepKind::Sum, std::move(interests), total.Interest, adds("interest"))}, toTheCent);
    return shown;
}

LoanRequestStatus MonthlyGridStatus(const LoanSection& loan, const LoanShared& shared) {
    // A loan LoanComplete turns down is sent back with the focus on the principal; otherwise the
    // default status stands.
    if (!LoanComplete(loan, shared)) return {false, LoanFocus::Principal};
    return {};
}

LoanRequestStatus AnnualGridStatus(const LoanSection& loan, const LoanShared& shared) {
    // The annual grid needs a principal, a rate and a repayment, none of them nil, and a period of
    // at least 13 months; otherwise the focus goes to the principal.
    if (loan.LoanPrincipal == 0 || loan.LoanRate == 0 || shared.LoanRepayment == 0 || loan.LoanPeriod < 13)
        return {false, LoanFocus::Principal};
    return {};
}

}  // namespace gu
