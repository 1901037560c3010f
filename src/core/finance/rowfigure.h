#pragma once
// The working's name of a figure in one row of a table: the column, and the
// row by its first column, "Capital (Year 1)", "MonRep (Months 60)"; the
// steps every row shares go under the table's own name.

#include <string>
#include <string_view>

namespace gu {

inline std::string RowFigure(std::string_view column, std::string_view key, int row) {
    return std::string(column) + " (" + std::string(key) + " " + std::to_string(row) + ")";
}

}  // namespace gu
