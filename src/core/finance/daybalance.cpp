#include "core/finance/daybalance.h"

#include <algorithm>

namespace gu {

DayBalResult DayBalCalc(const DayBalSection& section) {
    // A blank date is no day to count from: the no-date value would give
    // some seventy thousand days of negative interest.
    if (!DayBalHasDate(section.DayBalStart) || !DayBalHasDate(section.DayBalEnd)) return {};
    DayBalResult result;
    result.DayBalDays = section.DayBalEnd - section.DayBalStart;
    const double interest = static_cast<double>(section.DayBalCapital) * static_cast<double>(section.DayBalRate) /
                            100 * result.DayBalDays / 365;
    result.DayBalInterest = static_cast<float>(interest);
    return result;
}

bool CanPrintDayBal(const DayBalResult& result) { return result.DayBalInterest > 0 && result.DayBalDays > 0; }

std::optional<DayBalDateRange> DayBalEndRange(std::int32_t start) {
    if (start <= 0) return std::nullopt;
    return DayBalDateRange{start, start + kDayBalMaxDays};
}

std::optional<DayBalDateRange> DayBalStartRange(std::int32_t end) {
    if (end <= 0) return std::nullopt;
    return DayBalDateRange{end - kDayBalMaxDays, end - 1};
}

std::string DayBalEndRangeMessage(std::int32_t start) {
    return "The date entered is more than 30 years(360 months) after " + FormatDate(start) + ".";
}

std::string DayBalStartRangeMessage(std::int32_t end) {
    return "The date entered is more than 30 years(360 months) before " + FormatDate(end) + ".";
}

std::optional<std::int32_t> DayBalDateSpin(const DayBalSection& section, SpinDirection direction) {
    if (!DayBalHasDate(section.DayBalStart)) return std::nullopt;
    // A blank end date would step to 2 January 1800.
    const std::int32_t end = DayBalHasDate(section.DayBalEnd) ? section.DayBalEnd : section.DayBalStart;
    if (direction == SpinDirection::Up) return end + 1;
    return std::max(end - 1, section.DayBalStart);
}

SpinStep DayBalRateSpin(double rate, double step, SpinDirection direction) {
    if (rate == 0) return {rate, false, false};
    SpinStep press{rate, true, false};
    if (direction == SpinDirection::Up) {
        press.value = rate + step;
        if (press.value > kDayBalMaxRate) press.value = step;
    } else {
        press.value = rate - step;
        // A rate below one step would otherwise go negative, outside the
        // field's range.
        if (press.value <= 0) {
            press.beep = true;
            press.value = kDayBalMaxRate;
        }
    }
    return press;
}

}  // namespace gu
