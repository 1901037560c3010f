#pragma once
// Cases of the loan comparison, inflation and daily balance that gu2013 and
// the windows both work out: the command-line tests give the texts as option
// values, the window tests type the same texts into the fields, and both
// expect the same figures. Figures are to the cent, as the command prints
// them and as the reports print them.

#include <array>

namespace gu::test {

struct LoanCompCase {
    const char* name;
    const char* amount;  // --amount, numBAmt
    const char* rate;    // --rate, numIntRate
    // For the terms of 5, 10, ... 30 years.
    std::array<double, 6> monRep;
    std::array<double, 6> intPaid;
    std::array<double, 6> total;
};

inline constexpr LoanCompCase kLoanCompCases[] = {
    {"500000 at 11.5",
     "500000",
     "11.5",
     {10996.30, 7029.77, 5840.95, 5332.15, 5082.34, 4951.46},
     {159778.22, 343572.66, 551370.83, 779715.56, 1024703.45, 1282524.58},
     {659778.22, 843572.66, 1051370.83, 1279715.56, 1524703.45, 1782524.58}},
    // 9.99 is not a single-precision number: the formula takes 9.98999977...,
    // and every total interest is a cent or more below that of 9.99 exactly.
    {"750000 at 9.99 in single precision",
     "750000",
     "9.99",
     {15931.59, 9907.15, 8054.95, 7232.69, 6809.97, 6576.25},
     {205895.60, 438858.30, 699891.11, 985846.52, 1292990.74, 1617448.23},
     {955895.60, 1188858.30, 1449891.11, 1735846.52, 2042990.74, 2367448.23}},
    // No repayment at rate 0, so no interest either (not minus the amount).
    {"rate 0", "500000", "0", {}, {}, {}},
    {"amount 0", "0", "11.5", {}, {}, {}},
};

struct InflationCase {
    const char* name;
    const char* presentCost;  // --present-cost, numPresCost
    const char* period;       // --period, numPeriod
    const char* rate;         // --rate, numInflaRate
    double futureValue;
    double buyingPower;
    bool tooLarge;  // the window shows "Amount too large to display" instead of the future value
};

inline constexpr InflationCase kInflationCases[] = {
    {"6 % for 10 years", "1000", "10", "6", 1790.85, 558.39, false},
    {"-5 % for 10 years", "1000", "10", "-5", 598.74, 1670.18, false},
    {"period 0", "1000", "0", "6", 1000, 1000, false},
    {"rate 0", "1000", "10", "0", 1000, 1000, false},
    {"2.375 % for 25 years", "123456", "25", "2.375", 222003.63, 68653.76, false},
    {"-4.875 % for 7 years", "50000", "7", "-4.875", 35239.74, 70942.64, false},
    {"40 % for 40 years, just shown", "999", "40", "40", 699337658.89, 0.00, false},
    {"too large to display", "2000000000", "40", "20", 2939543135938.17, 1360755.67, true},
};

struct DayBalCase {
    const char* name;
    const char* capital;  // --capital, numCapAmount
    const char* rate;     // --rate, numIntRate
    const char* start;    // --start, dtStartDate (dd/mm/yyyy)
    const char* end;      // --end, dtEndDate
    int days;
    double interest;
};

inline constexpr DayBalCase kDayBalCases[] = {
    {"March 2012", "10000", "12", "01/03/2012", "31/03/2012", 30, 98.63},
    {"365 days", "10000", "12", "01/03/2012", "01/03/2013", 365, 1200.00},
    {"same day", "10000", "12", "01/03/2012", "01/03/2012", 0, 0},
    {"30 years, the longest range", "10000", "12", "01/03/2012", "04/03/2042", 10960, 36032.88},
    {"a balance below 0", "-5000", "10", "01/03/2012", "13/05/2012", 73, -100.00},
    // The capital, the rate and the interest are single precision: in double
    // precision the interest would be 137160.49.
    {"single precision", "1234567.89", "11.11", "01/03/2012", "01/03/2013", 365, 137160.48},
};

}  // namespace gu::test
