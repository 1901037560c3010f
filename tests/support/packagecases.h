#pragma once
// The settings of the package examples, shared by the package and search
// tests: employee pension 7.5 %, no other fund, UIF 1 % each side under the
// given ceiling, skills levy 1 %, inclusion rates 0.8, age 40.

#include "core/package/packagecase.h"

namespace gu::test {

inline PackageCase ExampleSettingsCase(PackageDirection direction, PackagePeriod period, double amount,
                                       double uifCeiling) {
    PackageCase c;
    c.direction = direction;
    c.period = period;
    c.settings.pEE = 7.5;
    c.settings.uEE = 1;
    c.settings.uER = 1;
    c.settings.L = uifCeiling;
    c.settings.sdl = 1;
    c.settings.tr = 0.8;
    c.settings.cr = 0.8;
    c.age = 40;
    c.N = amount;
    return c;
}

}  // namespace gu::test
