#pragma once
// One field of a report record, in the order a print routine writes it.
// Amounts and percentages are doubles, captions text, blank lines of some
// reports 16-bit integer zeros.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gu {

using FieldValue = std::variant<double, std::int16_t, std::string>;

struct RecordField {
    std::string name;
    FieldValue value;
};

using Record = std::vector<RecordField>;

// Print language of the bilingual reports.
enum class Language { English = 0, Afrikaans = 1 };

}  // namespace gu
