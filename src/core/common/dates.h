#pragma once
// Day serials: whole days counted from 30 December 1899 (day 0).
// 1 March 2012 is 40969 and 28 February 2013 is 41333.

#include <optional>
#include <string>
#include <string_view>

namespace gu {

using DaySerial = int;

struct Ymd {
    int year = 1899;
    int month = 12;
    int day = 30;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

DaySerial ToSerial(int year, int month, int day);
Ymd FromSerial(DaySerial serial);

// "dd/mm/yyyy"
std::string FormatDate(DaySerial serial);
// Accepts "d/m/yyyy" and "dd/mm/yyyy"; empty when the text is no real date.
std::optional<DaySerial> ParseDate(std::string_view text);

// The 2012/13 tax year.
inline constexpr DaySerial kTaxYearStart = 40969;  // 01/03/2012
inline constexpr DaySerial kTaxYearEnd = 41333;    // 28/02/2013

}  // namespace gu
