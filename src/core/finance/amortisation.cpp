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

std::string Column(std::string_view column, int row) { return RowFigure(column, "Year", row); }

// A loan's exact annuity A at the monthly rate i over n months, from which
// each month's figures are worked out on their own.
struct Annuity {
    double P = 0, A = 0, i = 0, n = 0;

    // The repayment of month k is worth A × (1 + i)^(−(n + 1 − k)) at the
    // loan's start: that part of it repays capital.
    double Capital(int k) const { return A * DiscountFactor(i, n + 1 - k); }
    double Interest(int k, Working* w = nullptr, std::string_view figure = {}) const {
        const double oneLess = OneLessDiscount(i, n + 1 - k, w, figure);
        const double interest = A * oneLess;
        if (w)
            w->step(figure, "Month " + std::to_string(k) + "'s interest, the repayment less its worth today: " +
                                Rand(interest),
                    StepKind::Product, {{"repayment", A}, {"1 - (1 + i)^-(n + 1 - k)", oneLess}}, interest);
        return interest;
    }
    // The worth of the repayments still to come after month k.
    double Balance(int k, Working* w = nullptr, std::string_view figure = {}) const {
        const double ahead = n + 1 - k;
        const double oneLess = OneLessDiscount(i, ahead - 1, w, figure);
        const double worth = A * oneLess;
        const double balance = worth / i;
        if (w) {
            w->step(figure, "Times the repayment " + Rand(A) + ": " + Rand(worth), StepKind::Product,
                    {{"repayment", A}, {"1 - (1 + i)^-(n - k)", oneLess}}, worth);
            w->step(figure, "Over the monthly rate, the balance after month " + std::to_string(k) +
                                ", the worth of the repayments still to come: " + Rand(balance),
                    StepKind::Quotient, {{"that", worth}, {"monthly rate", i}}, balance);
        }
        return balance;
    }
};

Annuity LoanAnnuity(const LoanSection& loan, Working* w) {
    Annuity a{loan.LoanPrincipal, 0, loan.LoanRate / 12 / 100, loan.LoanPeriod};
    if (w) {
        w->step(kRows, "The loan's principal: " + Rand(a.P), StepKind::Given, {{"principal", a.P}}, a.P);
        w->step(kRows, "Its period: " + PlainNumber(a.n) + " months", StepKind::Given, {{"months", a.n}}, a.n);
        w->step(kRows, "Its interest rate: " + Percent(loan.LoanRate) + " a year", StepKind::Given,
                {{"rate", loan.LoanRate}}, loan.LoanRate);
    }
    a.A = AnnuityRepayment(a.P, a.n, loan.LoanRate, w, kRows);
    if (w)
        w->step(kRows, "Each month k splits this exact repayment A: capital A x (1 + i)^-(n + 1 - k), its worth today, "
                       "and interest, the rest; the balance after it is the worth of the repayments still to come, "
                       "A x (1 - (1 + i)^-(n - k)) / i",
                StepKind::Rule, {{"repayment", a.A}, {"monthly rate", a.i}, {"months", a.n}}, a.A);
    return a;
}

std::vector<ScheduleRow> MonthsOf(const Annuity& a) {
    std::vector<ScheduleRow> rows;
    if (a.A == 0 || !(a.n >= 1 && a.n <= kMaxLoanPeriod)) return rows;
    rows.reserve(static_cast<std::size_t>(a.n));
    for (int k = 1; k <= a.n; ++k)
        rows.push_back({static_cast<std::int16_t>(k), a.Capital(k), a.Interest(k), a.Balance(k)});
    return rows;
}

// The running sums of a shown schedule at the end of a row, and at the end
// of the row before.
struct RowEnds {
    int row = 0;
    std::size_t first = 0, last = 0;  // its months, from 0
    double interestBefore = 0, interestAtEnd = 0;
    double capitalShownBefore = 0, interestShownBefore = 0;
    double capitalSoFar = 0, interestSoFar = 0;
};

// One row of a shown schedule worked out in full, from the months it takes.
void WorkRow(const Annuity& a, double principal, const RowEnds& e, const ScheduleRow& shown, Working& w) {
    const std::string capital = Column("Capital", e.row);
    const std::string interest = Column("Interest", e.row);
    const std::string required = Column("Required", e.row);
    const int end = static_cast<int>(e.last) + 1;
    const double balance = a.Balance(end, &w, capital);
    w.step(capital, "The capital repaid by the end of month " + std::to_string(end) +
                        ", the principal less that balance: " + Rand(principal - balance),
           StepKind::Difference, {{"principal", principal}, {"balance", balance}}, principal - balance);
    w.step(capital, "To the cent: " + Rand(e.capitalSoFar), StepKind::InCents,
           {{"capital repaid", principal - balance}}, e.capitalSoFar);
    w.step(capital, "Less the capital the rows before show, " + Rand(e.capitalShownBefore) + ": " +
                        Rand(e.capitalSoFar - e.capitalShownBefore),
           StepKind::Difference, {{"capital repaid", e.capitalSoFar}, {"shown before", e.capitalShownBefore}},
           e.capitalSoFar - e.capitalShownBefore);
    w.step(capital, "The row's capital, to the cent: " + Rand(shown.Capital), StepKind::InCents,
           {{"capital of the row", e.capitalSoFar - e.capitalShownBefore}}, shown.Capital);

    std::vector<StepValue> added;
    if (e.first > 0) added.push_back({"interest of the months before", e.interestBefore});
    for (std::size_t m = e.first; m <= e.last; ++m)
        added.push_back({"month " + std::to_string(m + 1), a.Interest(static_cast<int>(m) + 1, &w, interest)});
    w.step(interest, "The interest of the months to the end of month " + std::to_string(end) + ": " +
                         Rand(e.interestAtEnd),
           StepKind::Sum, std::move(added), e.interestAtEnd);
    w.step(interest, "To the cent: " + Rand(e.interestSoFar), StepKind::InCents, {{"interest", e.interestAtEnd}},
           e.interestSoFar);
    w.step(interest, "Less the interest the rows before show, " + Rand(e.interestShownBefore) + ": " +
                         Rand(e.interestSoFar - e.interestShownBefore),
           StepKind::Difference, {{"interest so far", e.interestSoFar}, {"shown before", e.interestShownBefore}},
           e.interestSoFar - e.interestShownBefore);
    w.step(interest, "The row's interest, to the cent: " + Rand(shown.Interest), StepKind::InCents,
           {{"interest of the row", e.interestSoFar - e.interestShownBefore}}, shown.Interest);

    const double opening = AsShown(principal);
    w.step(required, "The principal as shown: " + Rand(opening), StepKind::InCents, {{"principal", principal}},
           opening);
    w.step(required, "Less the capital shown so far: " + Rand(opening - e.capitalSoFar), StepKind::Difference,
           {{"principal as shown", opening}, {"capital shown so far", e.capitalSoFar}}, opening - e.capitalSoFar);
    w.step(required, "The balance, to the cent: " + Rand(shown.Required), StepKind::InCents,
           {{"balance", opening - e.capitalSoFar}}, shown.Required);
}

// ScheduleInCents, working its first row in full and, when `lastWorked`, its
// last, from the annuity the months come from.
std::vector<ScheduleRow> InCents(const std::vector<ScheduleRow>& months, double principal, int monthsPerRow,
                                 Working* w = nullptr, const Annuity* a = nullptr, bool lastWorked = true) {
    std::vector<ScheduleRow> rows;
    if (months.empty() || monthsPerRow < 1) return rows;
    const std::size_t rowCount = (months.size() + monthsPerRow - 1) / monthsPerRow;
    rows.reserve(rowCount);
    if (w)
        w->step(kRows, "Each row, to the cent: the capital repaid and the interest paid by the row's end, each to the "
                       "cent, less those by the end of the row before, so the rows add up to the totals; the capital "
                       "repaid is the principal less the exact balance, and the balance shown the principal as shown "
                       "less the capital shown so far",
                StepKind::Rule, {{"months a row", static_cast<double>(monthsPerRow)}},
                static_cast<double>(rowCount));

    const double opening = AsShown(principal);
    RowEnds e;
    RunningSum interest;
    for (std::size_t m = 0; m < months.size(); ++m) {
        interest.add(months[m].Interest);
        const bool rowEnds = (m + 1) % monthsPerRow == 0 || m + 1 == months.size();
        if (!rowEnds) continue;
        // The capital repaid so far is what the balance has come down by:
        // no sum of rounded figures in it, and exactly the principal once
        // the balance is 0.
        e.row = static_cast<int>(rows.size()) + 1;
        e.last = m;
        e.interestAtEnd = interest.value();
        e.capitalSoFar = AsShown(principal - months[m].Required);
        e.interestSoFar = AsShown(e.interestAtEnd);
        rows.push_back({static_cast<std::int16_t>(e.row), AsShown(e.capitalSoFar - e.capitalShownBefore),
                        AsShown(e.interestSoFar - e.interestShownBefore), AsShown(opening - e.capitalSoFar)});
        if (w && a && (e.row == 1 || (lastWorked && m + 1 == months.size())))
            WorkRow(*a, principal, e, rows.back(), *w);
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
    annual.FullYears = static_cast<std::int16_t>(monthCount / 12);
    double capitalSum = 0;
    double interestSum = 0;
    for (int k = 12; k <= monthCount; k += 12) {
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
        const double totalInterest = shared.LoanRepayment * n - P;
        annual.rows.push_back(
            {static_cast<std::int16_t>(annual.FullYears + 1), P - capitalSum, totalInterest - interestSum, 0});
    }
    annual.ScheduleYears = static_cast<std::int16_t>(annual.rows.size());
    return annual;
}

std::vector<ScheduleRow> ScheduleInCents(const std::vector<ScheduleRow>& months, double principal, int monthsPerRow) {
    return InCents(months, principal, monthsPerRow);
}

std::vector<ScheduleRow> ShownMonthlySchedule(const LoanSection& loan, Working* w) {
    const Annuity a = LoanAnnuity(loan, w);
    return InCents(MonthsOf(a), loan.LoanPrincipal, 1, w, &a);
}

std::vector<ScheduleRow> ShownAnnualSchedule(const LoanSection& loan, const LoanShared& shared, Working* w) {
    const Annuity a = LoanAnnuity(loan, w);
    std::vector<ScheduleRow> months = MonthsOf(a);
    const std::size_t wholeYears = months.size() / 12 * 12;
    if (wholeYears == months.size()) return InCents(months, loan.LoanPrincipal, 12, w, &a);
    months.resize(wholeYears);
    std::vector<ScheduleRow> years = InCents(months, loan.LoanPrincipal, 12, w, &a, false);
    // The part year: what the years shown leave of the principal and of the
    // interest of the repayment held.
    const int row = static_cast<int>(years.size()) + 1;
    const std::string capital = Column("Capital", row);
    const std::string interestFigure = Column("Interest", row);
    const ScheduleTotal shown = ScheduleTotals(years, w, capital, interestFigure);
    const double repaid = shared.LoanRepayment * loan.LoanPeriod;
    const double interest = repaid - loan.LoanPrincipal;
    years.push_back({static_cast<std::int16_t>(row), AsShown(AsShown(loan.LoanPrincipal) - shown.Capital),
                     AsShown(AsShown(interest) - shown.Interest), 0});
    if (w) {
        const ScheduleRow& part = years.back();
        const double principal = AsShown(loan.LoanPrincipal);
        w->step(capital, "The part year takes the rest of the principal as shown, " + Rand(principal) + ": " +
                             Rand(principal - shown.Capital),
                StepKind::Difference, {{"principal as shown", principal}, {"capital of the years", shown.Capital}},
                principal - shown.Capital);
        w->step(capital, "To the cent: " + Rand(part.Capital), StepKind::InCents,
                {{"capital of the part year", principal - shown.Capital}}, part.Capital);
        w->step(interestFigure, RepaymentsText(loan.LoanPeriod) + " of " + Rand(shared.LoanRepayment) +
                                    ", the repayment held: " + Rand(repaid),
                StepKind::Product, {{"repayment", shared.LoanRepayment}, {"months", loan.LoanPeriod}}, repaid);
        w->step(interestFigure, "Less the principal, the loan's interest: " + Rand(interest), StepKind::Difference,
                {{"repayments", repaid}, {"principal", loan.LoanPrincipal}}, interest);
        w->step(interestFigure, "To the cent: " + Rand(AsShown(interest)), StepKind::InCents, {{"interest", interest}},
                AsShown(interest));
        w->step(interestFigure, "The part year takes the rest of it: " + Rand(AsShown(interest) - shown.Interest),
                StepKind::Difference, {{"interest", AsShown(interest)}, {"interest of the years", shown.Interest}},
                AsShown(interest) - shown.Interest);
        w->step(interestFigure, "To the cent: " + Rand(part.Interest), StepKind::InCents,
                {{"interest of the part year", AsShown(interest) - shown.Interest}}, part.Interest);
        w->step(Column("Required", row), "Nothing is owed after the last year: R 0.00", StepKind::Given,
                {{"balance", 0}}, 0);
    }
    return years;
}

ScheduleTotal ScheduleTotals(const std::vector<ScheduleRow>& rows, Working* w, std::string_view capitalFigure,
                             std::string_view interestFigure) {
    ScheduleTotal total;
    for (const ScheduleRow& row : rows) {
        total.Capital += row.Capital;
        total.Interest += row.Interest;
    }
    // The sums of rows in cents, clear of the binary fractions they gather.
    const ScheduleTotal shown{AsShown(total.Capital), AsShown(total.Interest)};
    if (w) {
        const struct {
            std::string_view figure;
            const char* column;
            const char* word;
            double ScheduleRow::*member;
            double sum, shown;
        } columns[] = {
            {capitalFigure, "Capital", "capital", &ScheduleRow::Capital, total.Capital, shown.Capital},
            {interestFigure, "Interest", "interest", &ScheduleRow::Interest, total.Interest, shown.Interest}};
        for (const auto& c : columns) {
            std::vector<StepValue> values;
            values.reserve(rows.size());
            for (const ScheduleRow& row : rows) values.push_back({Column(c.column, row.Year), row.*c.member});
            w->step(c.figure,
                    "The " + std::string(c.word) + " of the " + std::to_string(rows.size()) + " rows adds up to " +
                        Rand(c.sum),
                    StepKind::Sum, std::move(values), c.sum);
            w->step(c.figure, "To the cent: " + Rand(c.shown), StepKind::InCents, {{"sum", c.sum}}, c.shown);
        }
    }
    return shown;
}

LoanRequestStatus MonthlyGridStatus(const LoanSection& loan, const LoanShared& shared) {
    if (!LoanComplete(loan, shared)) return {false, LoanFocus::Principal};
    return {};
}

LoanRequestStatus AnnualGridStatus(const LoanSection& loan, const LoanShared& shared) {
    if (loan.LoanPrincipal == 0 || loan.LoanRate == 0 || shared.LoanRepayment == 0 || loan.LoanPeriod < 13)
        return {false, LoanFocus::Principal};
    return {};
}

}  // namespace gu
