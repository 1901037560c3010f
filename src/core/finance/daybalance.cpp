/*
 * Works out the daily balance window's day count and simple interest, and handles its date ranges,
 * range messages and spin presses. DayBalCalc first checks both dates. It then records each step
 * through Steps: the days as end serial less start serial, a year's interest as capital times rate
 * over 100, and that figure scaled by the days over 365 and narrowed back to single precision. The
 * range helpers give the bounds one date field accepts from the other field's serial. The message
 * helpers choose between two texts by which side a bad date falls on. The spin helpers return the
 * next value of a field.
 */
#include "core/finance/daybalance.h"

#include "core/common/numformat.h"

#include <algorithm>

namespace gu {

DayBalResult DayBalCalc(const DayBalSection& section, Working* w) {
    const Steps s(w);
    // A blank date is no day to count from: the no-date value would give
    // some seventy thousand days of negative interest.
    if (!DayBalHasDate(section.DayBalStart) || !DayBalHasDate(section.DayBalEnd)) {
        // Both figures are still recorded as nil, so the working has an entry for each even when
        // the calculation stops here. The default DayBalResult holds 0 days and 0 interest.
        for (const char* figure : {"DayBalDays", "DayBalInterest"})
            s.of(figure).rule(0, [] { return "Without both dates there is no period: nil"; });
        return {};
    }
    DayBalResult result;
    // Start serial 40000 and end serial 40030 give 30 days.
    const double days = s.of("DayBalDays").difference(
        {"end date", static_cast<double>(section.DayBalEnd)}, {"start date", static_cast<double>(section.DayBalStart)},
        [&](double r) {
            return "From " + FormatDate(section.DayBalStart) + " to " + FormatDate(section.DayBalEnd) +
                   ", the start day not counted and the end day counted: " + std::to_string(static_cast<int>(r)) +
                   " days";
        });
    result.DayBalDays = section.DayBalEnd - section.DayBalStart;
    const Steps interest = s.of("DayBalInterest");
    const double capital = interest.given({"capital", static_cast<double>(section.DayBalCapital)}, [](double r) {
        return "The capital as given, held in single precision: " + PlainNumber(r);
    });
    const double rate = interest.given({"rate", static_cast<double>(section.DayBalRate)}, [](double r) {
        return "The interest rate as given, held in single precision: " + PlainNumber(r) + " % a year";
    });
    // Capital 10000 at 10 % over 73 days: 100000, then 1000 a year, then 73000, then 200.
    const double yearly = interest.product({"capital", capital}, {"rate", rate},
                                           [](double r) { return "The capital times the rate: " + PlainNumber(r); });
    const double percent = interest.quotient({"capital times rate", yearly}, {"100", 100},
                                             [](double r) { return "Over 100, a year's interest: " + Rand(r); });
    const double forDays = interest.product({"a year's interest", percent}, {"days", days}, [&](double r) {
        return "For " + std::to_string(result.DayBalDays) + " days: " + Rand(r);
    });
    const double exact = interest.quotient({"interest for the days", forDays}, {"days a year", 365},
                                           [](double r) { return "Over the 365 days of a year: " + Rand(r); });
    // The result field is a float, so the double interest is narrowed here, as the working
    // records.
    result.DayBalInterest = interest.single(
        {"interest", exact}, [](double r) { return "Held in single precision: " + PlainNumber(r); });
    return result;
}

// Both tests are strict, so a negative capital (negative interest) or a zero-day range cannot be
// printed.
bool CanPrintDayBal(const DayBalResult& result) { return result.DayBalInterest > 0 && result.DayBalDays > 0; }

std::optional<DayBalDateRange> DayBalEndRange(std::int32_t start) {
    if (start <= 0) return std::nullopt;
    // Start 40000 gives 40000 to 50960. The start itself is accepted here.
    return DayBalDateRange{start, start + kDayBalMaxDays};
}

std::optional<DayBalDateRange> DayBalStartRange(std::int32_t end) {
    if (end <= 0) return std::nullopt;
    // End 50960 gives 40000 to 50959, so a start can never equal its end.
    return DayBalDateRange{end - kDayBalMaxDays, end - 1};
}

std::string DayBalEndRangeMessage(std::int32_t start, std::int32_t end) {
    // Only an end before the start gets the two-date text; any other end is treated as lying
    // beyond the far limit.
    if (end < start) return "The end date " + FormatDate(end) + " lies before the start date " + FormatDate(start) + ".";
    return "The date entered is more than 30 years(360 months) after " + FormatDate(start) + ".";
}

std::string DayBalStartRangeMessage(std::int32_t end, std::int32_t start) {
    // A start equal to the end counts as not before it.
    if (start >= end)
        return "The start date " + FormatDate(start) + " does not lie before the end date " + FormatDate(end) + ".";
    return "The date entered is more than 30 years(360 months) before " + FormatDate(end) + ".";
}

std::optional<std::int32_t> DayBalDateSpin(const DayBalSection& section, SpinDirection direction) {
    if (!DayBalHasDate(section.DayBalStart)) return std::nullopt;
    // A blank end date would step to 2 January 1800.
    const std::int32_t end = DayBalHasDate(section.DayBalEnd) ? section.DayBalEnd : section.DayBalStart;
    if (direction == SpinDirection::Up) return end + 1;
    // A step down from an end equal to the start returns the start again, a value but no change.
    return std::max(end - 1, section.DayBalStart);
}

SpinStep DayBalRateSpin(double rate, double step, SpinDirection direction) {
    // While the rate is 0 the press returns the rate unchanged with both flags false.
    if (rate == 0) return {rate, false, false};
    SpinStep press{rate, true, false};
    if (direction == SpinDirection::Up) {
        press.value = rate + step;
        // With the default step, 40 + 0.25 = 40.25 is above the limit and wraps to 0.25.
        if (press.value > kDayBalMaxRate) press.value = step;
    } else {
        press.value = rate - step;
        // A rate below one step would otherwise go negative, outside the
        // field's range.
        if (press.value <= 0) {
            press.beep = true;
            // From 0.25 a step down gives 0, which beeps and wraps to 40.
            press.value = kDayBalMaxRate;
        }
    }
    return press;
}

}  // namespace gu
