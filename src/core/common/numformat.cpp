#include "core/common/numformat.h"

#include "core/common/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace gu {

std::string FormatNumber(double value, std::string_view pattern) {
    const auto point = pattern.find('.');
    const std::string_view intPattern = pattern.substr(0, point);
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);

    int minIntDigits = 0;
    char separator = 0;
    int groupSize = 0;
    for (char c : intPattern)
        if (c == '0') ++minIntDigits;
    // The group size is the run of digit places after the last separator.
    const auto lastSep = intPattern.find_last_of(" ,");
    if (lastSep != std::string_view::npos) {
        separator = intPattern[lastSep];
        groupSize = static_cast<int>(intPattern.size() - lastSep - 1);
    }

    const double rounded = RoundHalfEven(std::fabs(value), decimals);
    // The exact decimal of the rounded double, as printf's %.*f writes it.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text(buffer, written.ptr);
    std::string intDigits = text.substr(0, text.find('.'));
    std::string fraction = decimals > 0 ? text.substr(text.find('.') + 1) : std::string();

    if (intDigits == "0" && minIntDigits == 0) intDigits.clear();
    while (static_cast<int>(intDigits.size()) < minIntDigits) intDigits.insert(intDigits.begin(), '0');

    std::string grouped;
    if (groupSize > 0) {
        const int n = static_cast<int>(intDigits.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % groupSize == 0) grouped.push_back(separator);
            grouped.push_back(intDigits[i]);
        }
    } else {
        grouped = intDigits;
    }

    std::string result;
    const bool isZero = rounded == 0.0;
    if (value < 0 && !isZero) result.push_back('-');
    result += grouped;
    if (decimals > 0) result += "." + fraction;
    return result;
}

std::string PlainNumber(double value) {
    // The shortest text that reads back to the same double, so that a large
    // value shows no noise of its binary form (999999999999.99, not
    // 999999999999.9899902344); past ten decimals, ten.
    char shortest[400];
    const auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (ec == std::errc()) {
        const std::string text(shortest, end);
        const auto point = text.find('.');
        if (point == std::string::npos || text.size() - point - 1 <= 10) return text == "-0" ? "0" : text;
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.10f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string Fixed2(double value) {
    // FormatNumber(value, "0.00") without the pattern's machinery: a batch
    // writes this text for every figure of every row.
    const double rounded = RoundHalfEven(std::fabs(value), 2);
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer + 1, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    if (ec != std::errc()) return FormatNumber(value, "0.00");
    char* begin = buffer + 1;
    if (value < 0 && rounded != 0.0) *--begin = '-';
    return std::string(begin, end);
}

}  // namespace gu
