#pragma once
// What every calculation's working must hold, over the figures a command
// prints: the last step of each figure is the figure to the cent, every
// step has words, names a printed figure and works out again from the
// values it shows to the cent.

#include "core/common/working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gu::test {

struct PrintedFigure {
    std::string name;
    double value;
};

inline long long InCents(double value) { return std::llround(value * 100); }

// A step worked again from its values as it shows them, to the cent (and
// to a part in 10^15 of the far larger amounts the fields allow).
inline bool RecomputesToTheCent(const WorkingStep& step) {
    return std::fabs(Recompute(step) - step.result) <= 0.005 + std::fabs(step.result) * 1e-15;
}

inline void ExpectWorkingOf(const Working& working, const std::vector<PrintedFigure>& figures) {
    for (const PrintedFigure& f : figures) {
        const std::vector<WorkingStep> steps = working.stepsOf(f.name);
        if (steps.empty()) {
            ADD_FAILURE() << f.name << " has no working";
            continue;
        }
        EXPECT_EQ(InCents(steps.back().result), InCents(f.value)) << f.name << ": " << steps.back().text;
    }
    for (const WorkingStep& step : working.steps()) {
        EXPECT_FALSE(step.text.empty()) << step.figure;
        EXPECT_TRUE(RecomputesToTheCent(step)) << step.figure << ": " << step.text << " gives " << Recompute(step)
                                               << ", not " << step.result;
        EXPECT_TRUE(std::any_of(figures.begin(), figures.end(),
                                [&](const PrintedFigure& f) { return f.name == step.figure; }))
            << step.figure << " is not a printed figure: " << step.text;
    }
}

}  // namespace gu::test
