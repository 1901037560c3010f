#pragma once
// Daily balance interest: the simple interest a capital accrues at a yearly
// rate between two dates, on a 365-day year. The start day earns nothing,
// the end day does.

#include "core/common/calculatorinput.h"
#include "core/common/dates.h"
#include "core/common/working.h"
#include "core/finance/spinstep.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gu {

// A date field left blank: 1 January 1800. A remembered date goes back into
// its field only from kDayBalFirstDate on.
inline constexpr std::int32_t kDayBalNoDate = -36522;
inline constexpr std::int32_t kDayBalFirstDate = -36520;
inline bool DayBalHasDate(std::int32_t serial) { return serial >= kDayBalFirstDate; }

// The daily balance section of the global state, kept while the window is
// closed.
struct DayBalSection {
    float DayBalCapital = 0;  // rand
    float DayBalRate = 0;     // percent per year
    std::int32_t DayBalStart = kDayBalNoDate;
    std::int32_t DayBalEnd = kDayBalNoDate;
    double DayBalRateStep = 0.25;  // one press of the rate spin

    void Reset() { *this = {}; }
};

// What the window shows; 0 in a new window.
struct DayBalResult {
    std::int32_t DayBalDays = 0;
    float DayBalInterest = 0;
};

// Days from the start to the end date and the interest over them, worked out
// in double precision from the single-precision inputs. Without both dates
// there is no period: 0 days and no interest. Given a Working, recorded as
// DayBalDays and DayBalInterest.
DayBalResult DayBalCalc(const DayBalSection& section, Working* w = nullptr);

// Printing needs interest and days above 0; otherwise the window moves the
// focus to "&OK" and does nothing more.
bool CanPrintDayBal(const DayBalResult& result);

// The window's limit on the rate field.
inline constexpr double kDayBalMaxRate = 40;
inline constexpr std::string_view kDayBalRateTitle = "Incorrect Interest Rate!";
inline constexpr std::string_view kDayBalRateMessage = "The maximum Interest Rate allowed is 40%";

// A balance below 0 accrues interest below 0; the field takes any amount.
inline constexpr CalculatorInput kDayBalCapitalInput{
    "capital", "Capital amount (a balance below 0 accrues interest below 0)", ValueKind::Amount,
    -kMostAmount, kMostAmount};
inline constexpr CalculatorInput kDayBalRateInput{"rate", "Interest rate, percent a year",
                                                  ValueKind::Percentage, 0, kDayBalMaxRate, kDayBalRateMessage,
                                                  kDayBalRateTitle};

// A date range ends at most 30 years (10960 days) after its start.
inline constexpr std::int32_t kDayBalMaxDays = 10960;

struct DayBalDateRange {
    std::int32_t earliest = 0;
    std::int32_t latest = 0;
};

// The dates a field accepts when it gets the focus, following the other
// field's date when that is after 30 December 1899; empty when it takes any
// date. The end: from the start to 30 years after; the start: from 30 years
// before the end to the day before it.
std::optional<DayBalDateRange> DayBalEndRange(std::int32_t start);
std::optional<DayBalDateRange> DayBalStartRange(std::int32_t end);

// The messages of a date outside its range or no date at all. Each says
// which side it lies on: an end before the start (or a start not before
// the end) names both dates; a date beyond the 30 years names the other
// field's date as it shows it.
inline constexpr std::string_view kDateOutOfRangeTitle = "DATE OUT OF RANGE";
inline constexpr std::string_view kInvalidDateTitle = "INVALID DATE";
inline constexpr std::string_view kInvalidDateMessage = "The date entered is invalid please enter a valid date.";
std::string DayBalEndRangeMessage(std::int32_t start, std::int32_t end);
std::string DayBalStartRangeMessage(std::int32_t end, std::int32_t start);

// spDate: moves the end date by a day, only when a start date has been
// entered; a step down stops at the start date. A blank end date steps from
// the start date. Empty when the press does nothing. The focus stays where
// it was.
std::optional<std::int32_t> DayBalDateSpin(const DayBalSection& section, SpinDirection direction);

// spRate: `step` (DayBalRateStep) a press, from 40 round to one step and
// back (the step down to 0 or below beeps); does nothing while the rate is
// 0. The window puts the focus on "&OK" after every press.
SpinStep DayBalRateSpin(double rate, double step, SpinDirection direction);

}  // namespace gu
