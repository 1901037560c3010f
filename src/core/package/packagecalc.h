#pragma once
// The two package calculations. Both work in place on the case: they read
// its settings and inputs and leave their working values in it.

#include "core/package/packagecase.h"

namespace gu {

enum class PackageStatus {
    Done,
    NoAmount,  // the amount (net required or package) is 0: refused without a message
    // The travel allowance, other fringe benefits and other expenses less the
    // R/A entered come to more than the net required: refused with
    // kFringeBenefitsMessage.
    FringeBenefitsAboveNet,
    NetUnreachable,  // the search passed its limit: kNetUnreachableMessage
};

// OK button only, no icon, the application's standard title.
inline constexpr const char* kFringeBenefitsMessage = "Fringe benefits more than salary required!";
// Same kind of message box as the one above.
inline constexpr const char* kNetUnreachableMessage = "The required net salary cannot be reached with these settings.";

// The message a window shows for a status; empty when it shows none.
const char* PackageMessage(PackageStatus status);

// The one-rand walk gives up once the trial salary reaches this many rand
// a year (a twelfth of it in the monthly windows). It walks only where net
// is not known to rise with every rand (fund and UIF percentages above those
// of NetRisesWithEveryRand); a net still not exceeded there is out of reach
// for the user's purposes (deductions of 100 % or more never reach one).
inline constexpr double kWalkLimitAnnual = 100'000'000;
inline constexpr double kWalkLimitMonthly = kWalkLimitAnnual / 12;
// Where net rises with every rand the search looks as high as an amount
// field goes, in both periods: the message is then given only when no
// trial salary a field can hold reaches the net.
inline constexpr double kSearchLimit = 999'999'999'999;

// Net-to-gross (Grossup windows): the smallest whole-rand trial salary whose
// net is above the net required. Where NetRisesWithEveryRand holds it is
// found by bisection over whole rand, elsewhere by the walk of the rule;
// either way the trial salary and every working value are those the
// one-rand walk ends with.
//
// On a refusal the error flag is set and the working values stay those of
// the last calculation that ran. The medical deductions and members field
// changes of the rebate and credit steps remain when the search is given
// up at its limit.
//
// With `working`, the steps of every figure gu2013 grossup prints, under its
// names: the search's answer (TrialSalary: the net of the trial salary and
// of the rand below it) and the whole working of that salary, once, not of
// every trial.
PackageStatus CalcNetToGross(PackageCase& c, Working* working = nullptr);

// The rule as it stands: one-rand steps from 0 up to kWalkLimitAnnual (or
// kWalkLimitMonthly). The reference the search must equal, in its working
// too.
PackageStatus CalcNetToGrossWalk(PackageCase& c, Working* working = nullptr);

// Whether net rises by at least a cent with every further rand of trial
// salary: true when the employee's pension, provident and UIF percentages
// together come to 59 or less (with the top tax rate of 40 % they take at
// most 99 cents of each rand) and every input is finite and within an
// amount field's range. False for a case the search would refuse.
bool NetRisesWithEveryRand(const PackageCase& c);

// The net salary the rule gives for a trial salary (0 for a case the search
// would refuse); the case itself is not changed.
double NetOfTrialSalary(const PackageCase& c, double salary);

// Gross-to-net (Netplan windows), direct. Refuses a package amount of 0 only. With
// `working`, the steps of every figure gu2013 netplan prints.
PackageStatus CalcGrossToNet(PackageCase& c, Working* working = nullptr);

}  // namespace gu
