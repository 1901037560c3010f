#pragma once
// The working gu2013 --explain adds to a case's JSON: a Working array of
// objects with Figure, Text, Uses and Result, and for every figure the
// case prints at least one step, the last its value to the cent (of a list
// of counts, its last count).

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace gu::test {

// The steps' texts, one a line, to look for a sentence in.
inline std::string ExpectJsonWorking(const nlohmann::json& doc, const std::string& what) {
    std::string texts;
    if (!doc.contains("Working") || !doc["Working"].is_array()) {
        ADD_FAILURE() << what << ": no Working array in " << doc.dump();
        return texts;
    }
    std::map<std::string, double> last;
    for (const auto& step : doc["Working"]) {
        const bool shaped = step.is_object() && step.size() == 4 && step.contains("Figure") &&
                            step["Figure"].is_string() && step.contains("Text") && step["Text"].is_string() &&
                            step.contains("Uses") && step["Uses"].is_object() && step.contains("Result") &&
                            step["Result"].is_number();
        EXPECT_TRUE(shaped) << what << ": " << step.dump();
        if (!shaped) continue;
        last[step["Figure"].get<std::string>()] = step["Result"].get<double>();
        texts += step["Text"].get<std::string>() + "\n";
    }
    for (const auto& [name, value] : doc.items()) {
        if (name == "Working") continue;
        const auto step = last.find(name);
        if (step == last.end()) {
            ADD_FAILURE() << what << ": " << name << " has no working";
            continue;
        }
        const double shown = value.is_array() ? value.back().get<double>() : value.get<double>();
        EXPECT_EQ(std::llround(step->second * 100), std::llround(shown * 100)) << what << ": " << name;
    }
    return texts;
}

}  // namespace gu::test
