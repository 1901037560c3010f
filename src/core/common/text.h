#pragma once
// Comparing names as the stores and the command line do: letters in any case.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace gu {

// The same text but for the case of its (ASCII) letters: "employeeuif" and
// "EmployeeUIF".
inline bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace gu
