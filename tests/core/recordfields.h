#pragma once
// Reading a report record in the core tests: its field names in order, and
// one field by name and kind (a missing field or another kind fails the test).

#include "core/common/recordfield.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gu::testing_records {

inline std::vector<std::string> Names(const Record& record) {
    std::vector<std::string> names;
    for (const RecordField& f : record) names.push_back(f.name);
    return names;
}

inline const FieldValue& Field(const Record& record, const std::string& name) {
    for (const RecordField& f : record)
        if (f.name == name) return f.value;
    static const FieldValue missing = std::string("<missing>");
    ADD_FAILURE() << name << " is not in the record";
    return missing;
}

inline std::string Text(const Record& r, const std::string& name) {
    const FieldValue& v = Field(r, name);
    if (!std::holds_alternative<std::string>(v)) ADD_FAILURE() << name << " is not text";
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}
inline double Number(const Record& r, const std::string& name) {
    const FieldValue& v = Field(r, name);
    if (!std::holds_alternative<double>(v)) ADD_FAILURE() << name << " is not a double";
    return std::holds_alternative<double>(v) ? std::get<double>(v) : -1;
}
inline std::int16_t Whole(const Record& r, const std::string& name) {
    const FieldValue& v = Field(r, name);
    if (!std::holds_alternative<std::int16_t>(v)) ADD_FAILURE() << name << " is not a 16-bit whole number";
    return std::holds_alternative<std::int16_t>(v) ? std::get<std::int16_t>(v) : std::int16_t(-1);
}

}  // namespace gu::testing_records
