/*
 * Turns a Refusal into what a window shows for it: the message, the title of its message box and
 * the field that takes the focus afterwards. The date check shared by the annual and monthly
 * calculations is built on Refuse. The start is tested first, so a period with both dates wrong
 * reports only the start.
 */
#include "core/payroll/calcstatus.h"

namespace gu {

std::string EndDateRangeMessage(DaySerial start) {
    return "The date entered is not correct please enter a date between " + FormatDate(start) + " and 28/02/2013";
}

// The switch has a case for each of the seven enumerators, so the last return is reached only by a
// value outside them. The start date matters only to the end date's message.
CalcStatus Refuse(Refusal refusal, DaySerial start) {
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::StartDateOutOfRange:
        return {refusal, std::string(kStartDateRangeMessage), kIncorrectDateTitle, FocusTarget::StartDate};
    case Refusal::EndDateOutOfRange:
        return {refusal, EndDateRangeMessage(start), kIncorrectDateTitle, FocusTarget::EndDate};
    case Refusal::DifferentMonths:
        return {refusal, std::string(kSameMonthMessage), kIncorrectDateTitle, FocusTarget::EndDate};
    case Refusal::StartAfterEnd:
        return {refusal, std::string(kStartBeforeEndMessage), kIncorrectDateTitle, FocusTarget::StartDate};
    case Refusal::ThisDaysAboveNormal:
        return {refusal, std::string(kDaysMessage), kIncorrectDaysTitle, FocusTarget::Calculate};
    case Refusal::ThisDaysBelowOne:
        return {refusal, std::string(kThisDaysMessage), kIncorrectDaysTitle, FocusTarget::ThisDays};
    }
    return {};
}

CalcStatus CheckTaxYearDates(DaySerial start, DaySerial end, DaySerial earliestEnd) {
    if (start < kTaxYearStart || start > kTaxYearEnd) return Refuse(Refusal::StartDateOutOfRange);
    // The annual calculation passes its start as `earliestEnd`, which refuses an end before the
    // start here. The monthly one passes the tax year start and leaves the order of the two dates
    // to its own checks.
    if (end < earliestEnd || end > kTaxYearEnd) return Refuse(Refusal::EndDateOutOfRange, start);
    return {};
}

}  // namespace gu
