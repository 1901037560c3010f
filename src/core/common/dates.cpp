/*
 * Converts between calendar dates and day serials counted from 30 December 1899, and reads and
 * writes dates as dd/mm/yyyy. Both directions use era arithmetic over 400-year cycles of 146097
 * days. Years are counted from March, so the leap day falls at a year's end. A serial is the day
 * count since 1970-01-01 less that of the epoch date. ParseDate checks the text's shape, then
 * IsValidDate, before converting.
 */
#include "core/common/dates.h"

#include <cstdio>

namespace gu {

namespace {
// Days from 1 January of year 0 (proleptic Gregorian) to the given date.
long DaysFromCivil(int y, int m, int d) {
    // With years counted from March, January and February belong to the year before.
    y -= m <= 2;
    // Floor division for negative years: y = -1 gives (-1 - 399) / 400 = -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of the year counted from 1 March: 1 March gives (153 * 0 + 2) / 5 + 0 = 0.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}
// kEpoch is -25569, so 1970-01-01 becomes serial 25569 and 30 December 1899 becomes 0.
const long kEpoch = DaysFromCivil(1899, 12, 30);
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    // Parsed text reaches here only with a four-digit year; other callers are held to years 100 to
    // 9999.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DaySerial ToSerial(int year, int month, int day) {
    return static_cast<DaySerial>(DaysFromCivil(year, month, day) - kEpoch);
}

Ymd FromSerial(DaySerial serial) {
    // Undoes the epoch shift, giving days counted from 1 March of year 0.
    long z = serial + kEpoch + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The year within the era, 0 to 399, with that era's leap days taken out before dividing.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 0 is March; mp 10 and 11 are January and February, which the next line moves into the
    // following year.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

std::string FormatDate(DaySerial serial) {
    const Ymd ymd = FromSerial(serial);
    // Holds "dd/mm/yyyy" and its terminator for any year of four digits.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", ymd.day, ymd.month, ymd.year);
    return buffer;
}

std::optional<DaySerial> ParseDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int index = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Capping each part at four digits keeps it well within int.
            if (++digits[index] > 4) return std::nullopt;
            parts[index] = parts[index] * 10 + (c - '0');
        } else if (c == '/' && index < 2 && digits[index] > 0) {
            ++index;
        } else {
            return std::nullopt;
        }
    }
    // Day and month take one or two digits and the year exactly four: "1/3/2012" passes,
    // "01/03/12" and "1/3/" do not.
    if (index != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4) return std::nullopt;
    // parts holds day, month, year in that order; 29/02/2013 fails here because February 2013 has
    // 28 days.
    if (!IsValidDate(parts[2], parts[1], parts[0])) return std::nullopt;
    return ToSerial(parts[2], parts[1], parts[0]);
}

}  // namespace gu
