#include "store/reportfield.h"

namespace gu {

std::string ReportFieldText(const std::string& text) {
    if (text.size() <= kReportFieldCharacters) return text;  // fewer bytes than the limit: fewer characters
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character begins at every byte but a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == kReportFieldCharacters - 1) {
            // Is there more than one character left?
            std::size_t rest = 0;
            for (std::size_t j = i; j < text.size() && rest < 2; ++j)
                if ((static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) ++rest;
            if (rest < 2) return text;
            return text.substr(0, i) + "\xE2\x80\xA6";
        }
        ++characters;
    }
    return text;
}

}  // namespace gu
