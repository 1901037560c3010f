#pragma once
// Loan, schedule and loan buster cases with the figures they must give,
// shared by the window tests (frmLoans, frmLoanBuster) and the gu2013 tests
// (loan, schedule, loanbuster): one list, so the windows and the command
// line are held to the same figures.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace gu::test {

struct LoanCase {
    const char* name;
    int mode;  // the calculate mode: 0 repayment, 1 principal, 2 period, 3 rate (optLoanCalc(mode))
    // The three given; the solved one is not typed.
    double principal, period, rate, repayment;
    // The figures, rounded as their fields show them.
    double LoanPrincipal, LoanPeriod, LoanRate, LoanRepayment, TotalInterest, TotalRepayments;
};

// The --solve word of a mode.
inline const char* SolveWord(int mode) {
    static const char* words[] = {"repayment", "principal", "period", "rate"};
    return words[mode];
}

// A figure as a user types it: no more decimals than it has.
inline std::string Typed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// The gu2013 options of a loan case: the solved quantity is left out.
inline std::vector<std::string> LoanArgs(const char* command, int mode, double principal, double period, double rate,
                                         double repayment) {
    std::vector<std::string> args = {command, "--solve", SolveWord(mode)};
    const std::pair<const char*, double> given[] = {
        {"--principal", principal}, {"--period", period}, {"--rate", rate}, {"--repayment", repayment}};
    const int solved = (mode + 3) % 4;  // modes: repayment, principal, period, rate
    for (int i = 0; i < 4; ++i)
        if (i != solved) args.insert(args.end(), {given[i].first, Typed(given[i].second)});
    return args;
}

inline const std::vector<LoanCase>& LoanCases() {
    static const std::vector<LoanCase> cases = {
        {"repayment", 0, 100000, 240, 10, 0, 100000, 240, 10, 965.02, 131605.19, 231605.19},
        // 965.02 / 965.021645... of 100000.
        {"principal", 1, 0, 240, 10, 965.02, 99999.83, 240, 10, 965.02, 131604.97, 231604.8},
        // The search runs with 999.99: 215 months, the repayment raised to whole cents.
        {"period", 2, 100000, 0, 10, 1000, 100000, 215, 10, 1001.52, 115326.8, 215326.8},
        {"rate", 3, 100000, 240, 0, 1000, 100000, 240, 10.52, 1000, 140000, 240000},
        // Never repaid within 600 months: period 0 and the repayment less the
        // cent; an incomplete loan has no totals.
        {"period not reached in 600 months", 2, 100000, 0, 10, 800, 100000, 0, 10, 799.99, 0, 0},
        {"repayment of an incomplete loan", 0, 100000, 0, 10, 0, 100000, 0, 10, 0, 0, 0},
    };
    return cases;
}

struct ScheduleLine {
    int Year;
    double Capital, Interest, Required;
};

struct ScheduleCase {
    const char* name;
    bool annual;
    double principal, period, rate;  // the repayment is solved
    int rowCount;
    std::vector<ScheduleLine> firstRows;  // the schedule's first rows
    double TotalCapital, TotalInterest;
};

inline const std::vector<ScheduleCase>& ScheduleCases() {
    static const std::vector<ScheduleCase> cases = {
        {"annual, 30 months", true, 100000, 30, 10, 3,
         {{1, 37040.88, 8332.81, 62959.12}, {2, 40919.54, 4454.15, 22039.58}, {3, 22039.58, 647.27, 0}},
         100000, 13434.23},
        {"monthly, 30 months", false, 100000, 30, 10, 30,
         {{1, 2947.81, 833.33, 97052.19}, {2, 2972.37, 808.77, 94079.82}},
         100000, 13434.23},
        // Shown to the cent, the rows add up to the totals: month by month
        // each exact figure rounded on its own would add up to 100000.01 of
        // capital and 131605.18 of interest.
        {"monthly, 240 months", false, 100000, 240, 10, 240,
         {{1, 131.69, 833.33, 99868.31}, {2, 132.78, 832.24, 99735.53}},
         100000, 131605.19},
        {"annual, 240 months", true, 100000, 240, 10, 20,
         {{1, 1654.74, 9925.52, 98345.26}, {2, 1828.01, 9752.25, 96517.25}},
         100000, 131605.19},
        // The largest loan at the smallest rate.
        {"monthly, 600 months at 0.001 %", false, 99999999.99, 600, 0.001, 600,
         {{1, 166625.07, 83.33, 99833374.92}, {2, 166625.21, 83.2, 99666749.71}},
         99999999.99, 25043.75},
        {"annual, 600 months at 0.001 %", true, 99999999.99, 600, 0.001, 50,
         {{1, 1999510.04, 990.84, 98000489.95}},
         99999999.99, 25043.75},
    };
    return cases;
}

struct BusterCase {
    const char* name;
    double principal, period, rate, extra;
    double MonRep, TotIntPaid, TotRep, BustExtraPayment, XMonRep, Xper, XTotIntPaid, XTotRep, XTotSavings;
};

inline const std::vector<BusterCase>& BusterCases() {
    static const std::vector<BusterCase> cases = {
        // The extra payment shown becomes what 183 whole months need.
        {"worked example", 100000, 240, 10, 100,
         965.02, 131605.19, 231605.19, 101.99, 1067.01, 183, 95263.13, 195263.13, 36342.06},
        {"no extra payment repeats the left column", 100000, 240, 10, 0,
         965.02, 131605.19, 231605.19, 0, 965.02, 240, 131605.19, 231605.19, 0},
        // 7.3 held in single precision (7.30000019...).
        {"rate in single precision", 250000, 120, 7.3, 500,
         2941.51, 102981.61, 352981.61, 504.36, 3445.87, 96, 80803.85, 330803.85, 22177.76},
        // One larger repayment already clears the loan: one month.
        {"one month clears the loan", 100000, 2, 10, 60000,
         50625.86, 1251.73, 101251.73, 50207.48, 100833.34, 1, 833.34, 100833.34, 418.39},
    };
    return cases;
}

}  // namespace gu::test
