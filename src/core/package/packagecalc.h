#pragma once
// The two package calculations. Both work in place on the case: they read
// its settings and inputs and leave their working values in it.

#include "core/package/packagecase.h"

namespace gu {

enum class PackageStatus {
    Done,
    NoAmount,               // N or P is 0: refused without a message
    FringeBenefitsAboveNet, // T + O + E - R0 above N: refused with kFringeBenefitsMessage
    NetUnreachable,         // the search passed its limit: kNetUnreachableMessage
};

// OK button only, no icon, the application's standard title.
inline constexpr const char* kFringeBenefitsMessage = "Fringe benefits more than salary required!";
// Same kind of message box as the one above.
inline constexpr const char* kNetUnreachableMessage = "The required net salary cannot be reached with these settings.";

// The message a window shows for a status; empty when it shows none.
const char* PackageMessage(PackageStatus status);

// The net-to-gross search gives up once the trial salary reaches this many
// rand a year (a twelfth of it in the monthly windows): no net salary a
// person is paid needs a gross anywhere near it, and a net that is still not
// exceeded there will never be (e.g. deductions of 100 % or more).
inline constexpr double kSearchLimitAnnual = 100'000'000;
inline constexpr double kSearchLimitMonthly = kSearchLimitAnnual / 12;

// Net-to-gross (Grossup windows): the smallest whole-rand trial salary S
// whose net is above N, found in one-rand steps from 0.
//
// On a refusal the error flag is set and the working values stay those of
// the last calculation that ran. The medical deductions and members field
// changes of the rebate and credit steps remain when the search is given
// up at its limit.
PackageStatus CalcNetToGross(PackageCase& c);

// Gross-to-net (Netplan windows), direct. Refuses P = 0 only.
PackageStatus CalcGrossToNet(PackageCase& c);

}  // namespace gu
