#pragma once
// How a payroll calculation refuses its inputs, and the words of the
// messages the windows and gu2013 show for it. Only the texts live here;
// showing them (message box, stderr) is the caller's business.

#include "core/common/dates.h"
#include "core/tax/payrollrules.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gu {

inline constexpr std::string_view kIncorrectDateTitle = "Incorrect Date";
inline constexpr std::string_view kIncorrectDaysTitle = "Incorrect Number of Days";

inline constexpr std::string_view kStartDateRangeMessage =
    "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013";
inline constexpr std::string_view kSameMonthMessage = "The Start and End dates entered must be for the same Month";
inline constexpr std::string_view kStartBeforeEndMessage = "The Start date entered must be before the End date";
inline constexpr std::string_view kDaysMessage =
    "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.";
// A week of no days worked cannot be annualised (52 x N / T).
inline constexpr std::string_view kThisDaysMessage = "The number of days in 'This work-week' must be at least 1.";

// The annual window's month boxes; the message box has no title of its own.
inline constexpr std::int16_t kMaxMonthBeneficiaries = 24;
inline constexpr std::string_view kMaxMonthBeneficiariesMessage =
    "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!";

// Whether the medical beneficiary fields are open for this age: up to 64;
// from 65 the windows set them to 0 and disable them.
inline bool BeneficiariesAllowed(std::int16_t age) { return age <= kCreditAgeLimit; }

// The end date's message names the start date as its field shows it.
std::string EndDateRangeMessage(DaySerial start);

enum class Refusal {
    None,
    StartDateOutOfRange,  // start not within the tax year
    EndDateOutOfRange,    // end not between the start (annual) or the tax year start (monthly) and the year end
    DifferentMonths,      // monthly: start and end in different months
    StartAfterEnd,        // monthly: start day after end day
    ThisDaysAboveNormal,  // weekly: more days worked than a normal week has
    ThisDaysBelowOne,     // weekly: no day worked
};

// Where the focus goes once the message is acknowledged.
enum class FocusTarget { None, StartDate, EndDate, ThisDays, Calculate };

struct CalcStatus {
    Refusal refusal = Refusal::None;
    std::string message;       // empty when the calculation ran
    std::string_view title;    // message box title; the error icon goes with every refusal
    FocusTarget focus = FocusTarget::None;

    bool ok() const { return refusal == Refusal::None; }
};

CalcStatus Refuse(Refusal refusal, DaySerial start = kTaxYearStart);

// The tax-year ranges of the date fields, shared by the annual and monthly
// calculations: the start within the tax year, the end from `earliestEnd`
// to the year end. A refusal or an ok status.
CalcStatus CheckTaxYearDates(DaySerial start, DaySerial end, DaySerial earliestEnd);

}  // namespace gu
