/*
 * Copies text byte by byte and writes each control byte in its C escape form. Bytes 0x80 and above
 * pass through untouched, so multibyte UTF-8 characters stay whole.
 */
#include "io/controltext.h"

namespace gu::io {

std::string ShownControls(std::string_view text, bool keepLineEnds) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // DEL (0x7f) is the one byte at or above a space that is still escaped.
        if (byte >= 0x20 && byte != 0x7f) {
            shown.push_back(c);
        } else if (keepLineEnds && (c == '\n' || c == '\r' || c == '\t')) {
            shown.push_back(c);
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            shown += "\\x";
            // The high and low nibbles become two hex digits: 0x1b gives 1 and 11, which is
            // written "\x1b".
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 15]);
        }
    }
    return shown;
}

}  // namespace gu::io
