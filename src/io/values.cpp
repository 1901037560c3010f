/*
 * Reads and judges input values against their InputDeclaration. Text typed as an option or a CSV
 * cell goes through ReadValue, a value held by a store through ReadStored, and a plain number
 * through HeldProblem. Each path ends in CheckRange, which applies RangeOf (the kind's range
 * narrowed by the declaration) and the only-list, so the same limits give the same refusals
 * everywhere. Expected and the declaration's window words phrase a refusal, and an empty string
 * means the value was taken. Accepted and TypeName describe the same declaration for --help.
 */
#include "io/values.h"

#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/common/text.h"
#include "io/controltext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace gu::io {

// Digits with an optional decimal point and at least one digit; a leading
// minus only where the range takes negatives. Nothing else: no plus, no
// exponent, no hex, no inf or nan, no spaces.
std::optional<double> PlainDecimal(std::string_view text, bool negatives) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    // The minus is skipped only for the character check; from_chars below reads the whole text,
    // sign included.
    if (negatives && digits.front() == '-') digits.remove_prefix(1);
    bool point = false;
    bool anyDigit = false;
    for (char c : digits) {
        if (c >= '0' && c <= '9') anyDigit = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    // A "." or "-" alone has no digit and is refused.
    if (!anyDigit) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text can hold only digits, one point and a sign by now. An error such as a value too
    // large for a double, a stop before the end, or a non-finite result refuses it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

// More characters than any value a field holds ("99999999999.99" and a
// few leading zeros): a text of 400 digits is no amount.
constexpr std::size_t kLongestNumber = 24;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal of no more than kLongestNumber characters.
bool ReadDecimal(std::string_view text, bool negatives, double& value) {
    // "99999999999.99" is 14 characters, leaving room for a sign and leading zeros within 24.
    if (text.size() > kLongestNumber) return false;
    const std::optional<double> read = PlainDecimal(text, negatives);
    if (read) value = *read;
    return read.has_value();
}

bool PlainWhole(std::string_view text, double& value) {
    if (text.empty() || text.size() > kLongestNumber) return false;
    // No sign and no point are taken, so "-1" and "30.0" are refused for ages and counts.
    if (!std::all_of(text.begin(), text.end(), IsDigit)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

ValueRange RangeOf(const InputDeclaration& declaration) {
    ValueRange r = KindRange(declaration.kind);
    if (declaration.minimum) r.minimum = *declaration.minimum;
    if (declaration.maximum) r.maximum = *declaration.maximum;
    // A whole-number field holds no fraction of its largest amount.
    if (declaration.whole) r.maximum = std::floor(r.maximum);
    return r;
}

// A number as a refusal shows it: plain, or short for the huge ones.
std::string Shown(double value) {
    // Below 1e15 the digits are written in full. Larger or non-finite values use %g, as in 1e+20
    // or inf.
    if (std::isfinite(value) && std::fabs(value) < 1e15) return PlainNumber(value);
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Between(const ValueRange& r) { return PlainNumber(r.minimum) + " to " + PlainNumber(r.maximum); }

std::string OnlyList(const std::vector<double>& only) {
    std::string text;
    for (std::size_t i = 0; i < only.size(); ++i)
        text += (i == 0 ? "" : i + 1 == only.size() ? " or " : ", ") + PlainNumber(only[i]);
    return text;
}

std::string WordList(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

std::string DateRange(const InputDeclaration& declaration) {
    // A date field left at its kind's range names no limits; only a narrowed one does.
    if (!declaration.minimum && !declaration.maximum) return {};
    const ValueRange r = RangeOf(declaration);
    return " from " + FormatDate(static_cast<DaySerial>(r.minimum)) + " to " +
           FormatDate(static_cast<DaySerial>(r.maximum));
}

// A whole-number field of kilometres rather than rand.
bool Kilometres(const InputDeclaration& declaration) { return declaration.typeName == "KM"; }

// "an amount: ...": what the kind is called and what it takes.
std::string Expected(const InputDeclaration& declaration) {
    const ValueRange r = RangeOf(declaration);
    // A declaration with words is described by them whatever its kind, matching ReadOne, which
    // tries the words first.
    if (!declaration.words.empty()) return "one of " + WordList(declaration.words);
    switch (declaration.kind) {
    case ValueKind::Amount:
        if (declaration.whole) return (Kilometres(declaration) ? "a whole number of km: " : "an amount in whole rand: ") + Between(r);
        return "an amount: plain digits with an optional decimal point, " + Between(r);
    case ValueKind::Percentage: return "a percentage: a plain number from " + Between(r);
    case ValueKind::Fraction:
        if (!declaration.only.empty()) return "a rate: " + OnlyList(declaration.only);
        return "a fraction: a plain number from " + Between(r);
    case ValueKind::Age: return "an age: a whole number of years from " + Between(r);
    case ValueKind::Count: return "a count: a whole number from " + Between(r);
    case ValueKind::Date: return "a date (dd/mm/yyyy)" + DateRange(declaration);
    case ValueKind::Flag: return "yes or no";
    }
    return {};
}

// Whole rand may still be written with a point ("1000.00"), as a whole-number
// field takes it; ages and counts are digits only.
bool Whole(const InputDeclaration& declaration) {
    // An age or count is always whole. An amount is whole only when declared so.
    return declaration.whole || declaration.kind == ValueKind::Age || declaration.kind == ValueKind::Count;
}

// The checks after the text was read, shared with the stored values: empty
// when the value is taken, else what it is not ("a percentage: ...") or the
// window's own words for a value outside the range.
struct Outside {
    std::string expected;
    std::string windowWords;
    // A refusal carries at most one of these; an empty Outside means the value is taken.
    bool any() const { return !expected.empty() || !windowWords.empty(); }
};

Outside CheckRange(const InputDeclaration& declaration, double v) {
    const ValueRange r = RangeOf(declaration);
    // Below the range with window words for it, those words win over the checks that follow.
    if (v < r.minimum && !declaration.belowRange.empty()) return {{}, declaration.belowRange};
    // A fraction in a whole field, a value below the range, or one missing from the only-list gets
    // the expected wording. For instance, 1000.5 in a whole-rand field is refused as not "an
    // amount in whole rand: ...".
    if ((Whole(declaration) && v != std::floor(v)) || v < r.minimum ||
        (!declaration.only.empty() && std::find(declaration.only.begin(), declaration.only.end(), v) == declaration.only.end()))
        return {Expected(declaration), {}};
    // Above the range, the window's words are used when it has them; otherwise the expected
    // wording is used.
    if (v > r.maximum) return declaration.aboveRange.empty() ? Outside{Expected(declaration), {}} : Outside{{}, declaration.aboveRange};
    return {};
}

std::string Refusal(const std::string& shown, const Outside& outside) {
    // This gives either "X is not an amount: ..." or "X: " followed by the window's words.
    return outside.windowWords.empty() ? shown + " is not " + outside.expected : shown + ": " + outside.windowWords;
}

// One element of the text: a number, a date or a flag.
std::string ReadOne(const InputDeclaration& declaration, std::string_view text, double& v) {
    // Quoting is deferred, so a value that is taken never builds its shown text.
    const auto shown = [text] { return Quoted(text); };
    if (!declaration.words.empty()) {
        for (std::size_t i = 0; i < declaration.words.size(); ++i)
            if (SameLetters(text, declaration.words[i])) {
                // A word's value is its index, so the order of the words is part of their meaning.
                v = static_cast<double>(i);
                return {};
            }
        return shown() + " is not " + Expected(declaration);
    }
    switch (declaration.kind) {
    case ValueKind::Date: {
        const auto serial = ParseDate(text);
        if (!serial) return shown() + " is not " + Expected(declaration);
        v = *serial;
        break;
    }
    case ValueKind::Flag:
        // Flags compare letters in any case and return at once, so they skip the range check.
        for (const char* yes : {"yes", "y", "true", "1"})
            if (SameLetters(text, yes)) {
                v = 1;
                return {};
            }
        for (const char* no : {"no", "n", "false", "0"})
            if (SameLetters(text, no)) {
                v = 0;
                return {};
            }
        return shown() + " is not " + Expected(declaration);
    case ValueKind::Age:
    case ValueKind::Count:
        if (!PlainWhole(text, v)) return shown() + " is not " + Expected(declaration);
        break;
    case ValueKind::Amount:
    case ValueKind::Percentage:
    case ValueKind::Fraction:
        // A whole amount may come with zero decimals ("100000.00", as
        // spreadsheets write it); a fraction is refused by the range check.
        if (!ReadDecimal(text, RangeOf(declaration).minimum < 0, v)) return shown() + " is not " + Expected(declaration);
        break;
    }
    // Dates, whole numbers and decimals all reach the same range check that stored values get.
    const Outside outside = CheckRange(declaration, v);
    return outside.any() ? Refusal(shown(), outside) : std::string();
}

}  // namespace

std::string Quoted(std::string_view text, char quote) {
    // Control characters are shown, not sent: a refusal stays one line and
    // nothing reaches the terminal as a command of its own.
    constexpr std::size_t kLongest = 40;
    const std::string shown = ShownControls(text);
    const std::string q(1, quote);
    // The shown text is cut at 40 characters with "..." inside the quotes.
    return shown.size() > kLongest ? q + shown.substr(0, kLongest) + "..." + q : q + shown + q;
}

std::string ReadValue(const InputDeclaration& declaration, std::string_view text, Value& value) {
    if (declaration.labelled) {
        // "AMOUNT" or "DESCRIPTION=AMOUNT"; the description may hold '=' itself.
        const auto eq = text.rfind('=');
        const std::string_view amount = eq == std::string_view::npos ? text : text.substr(eq + 1);
        double v = 0;
        const std::string problem = ReadOne(declaration, amount, v);
        if (!problem.empty())
            return Quoted(text) + ": " + problem + " (AMOUNT or DESCRIPTION=AMOUNT)";
        value.numbers.push_back(v);
        // The label is empty when no '=' was given, so labels stay paired one to one with numbers.
        value.labels.emplace_back(eq == std::string_view::npos ? std::string_view() : text.substr(0, eq));
        ++value.given;
        return {};
    }
    if (declaration.listOf > 0) {
        std::vector<double> list;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = text.find(',', from);
            // Each part is trimmed of spaces. An empty part, as in "1,,2", reaches ReadOne as ""
            // and is refused there.
            const std::string_view part =
                Trimmed(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            double v = 0;
            const std::string problem = ReadOne(declaration, part, v);
            if (!problem.empty()) return problem;
            list.push_back(v);
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        // The count is checked only after every part has read cleanly: "1,2" for a list of 3 gives
        // "2 values given; 3 are needed".
        if (static_cast<int>(list.size()) != declaration.listOf)
            return std::to_string(list.size()) + " values given; " + std::to_string(declaration.listOf) + " are needed";
        // Appended, so a list given twice holds both lists one after the other.
        value.numbers.insert(value.numbers.end(), list.begin(), list.end());
        ++value.given;
        return {};
    }
    double v = 0;
    const std::string problem = ReadOne(declaration, text, v);
    if (!problem.empty()) return problem;
    value.numbers.push_back(v);
    ++value.given;
    return {};
}

std::string ReadStored(const InputDeclaration& declaration, const FieldValue& stored, bool null, double& number) {
    // A null field is refused for every kind, flags included.
    if (null) return "is empty, not " + Expected(declaration);
    if (const auto* text = std::get_if<std::string>(&stored)) {
        // Yes and No as text are how some stores keep a flag.
        if (declaration.kind == ValueKind::Flag) {
            Value v;
            // Flag text goes through ReadValue, so "Yes", "no", "1" and the rest are taken in any
            // case.
            if (ReadValue(declaration, *text, v).empty()) {
                number = v.numbers.front();
                return {};
            }
        }
        return "holds the text " + Quoted(*text) + ", not " + Expected(declaration);
    }
    // A value that is not text is read as a double or as a 16-bit integer widened to double.
    const double d = std::holds_alternative<double>(stored) ? std::get<double>(stored) : std::get<std::int16_t>(stored);
    if (declaration.kind == ValueKind::Flag) {
        // Any number but 0 is yes, as the windows read it.
        if (!std::isfinite(d)) return "holds " + Shown(d) + ", not " + Expected(declaration);
        number = d != 0 ? 1 : 0;
        return {};
    }
    if (!std::isfinite(d)) return "holds " + Shown(d) + ", not " + Expected(declaration);
    const Outside outside = CheckRange(declaration, d);
    if (outside.any())
        return "holds " + Shown(d) + ", " +
               (outside.windowWords.empty() ? "not " + outside.expected : outside.windowWords);
    number = d;
    return {};
}

std::string HeldProblem(const InputDeclaration& declaration, double number) {
    // A flag takes any finite number.
    if (declaration.kind == ValueKind::Flag) return std::isfinite(number) ? std::string() : "is not yes or no";
    const bool day = declaration.kind == ValueKind::Date;
    // A date must also be a whole day serial, since a fraction of a day passes the range check.
    if (std::isfinite(number) && !CheckRange(declaration, number).any() && (!day || number == std::floor(number)))
        return {};
    const ValueRange r = RangeOf(declaration);
    // Dates name their range as dates rather than as serial numbers.
    if (day)
        return "is not a date from " + FormatDate(static_cast<DaySerial>(r.minimum)) + " to " +
               FormatDate(static_cast<DaySerial>(r.maximum));
    if (!declaration.only.empty()) return "is not " + OnlyList(declaration.only);
    std::string kind;
    switch (declaration.kind) {
    case ValueKind::Age: kind = "an age"; break;
    case ValueKind::Count: kind = "a whole number"; break;
    case ValueKind::Percentage: kind = "a percentage"; break;
    case ValueKind::Fraction: kind = "a fraction"; break;
    default:
        // Only amounts reach the default, since dates and flags returned above.
        kind = !declaration.whole ? "an amount" : Kilometres(declaration) ? "a whole number of km" : "an amount in whole rand";
    }
    return "is not " + kind + " from " + Between(r);
}

std::string Accepted(const InputDeclaration& declaration) {
    // The description is built from the same RangeOf values the checks use. List, label, repeat
    // and required notes are added in that order, so a required labelled amount reads "AMOUNT or
    // DESCRIPTION=AMOUNT, rand, ... to ...; required".
    const ValueRange r = RangeOf(declaration);
    std::string text;
    if (!declaration.words.empty()) text = WordList(declaration.words);
    else switch (declaration.kind) {
    case ValueKind::Amount:
        text = (!declaration.whole ? "rand, " : Kilometres(declaration) ? "whole km, " : "whole rand, ") + Between(r);
        break;
    case ValueKind::Percentage: text = Between(r) + " %"; break;
    case ValueKind::Fraction: text = declaration.only.empty() ? Between(r) : OnlyList(declaration.only); break;
    case ValueKind::Age: text = "whole years, " + Between(r); break;
    case ValueKind::Count: text = "whole, " + Between(r); break;
    case ValueKind::Date: text = "dd/mm/yyyy" + DateRange(declaration); break;
    case ValueKind::Flag: text = "yes or no"; break;
    }
    if (declaration.listOf > 0) text = std::to_string(declaration.listOf) + " values, each " + text;
    if (declaration.labelled) text = "AMOUNT or DESCRIPTION=AMOUNT, " + text;
    if (declaration.most > 1) text += "; up to " + std::to_string(declaration.most) + " times";
    if (declaration.required) text += "; required";
    return text;
}

std::string TypeName(const InputDeclaration& declaration) {
    // The first match wins: an explicit typeName, then words, a label, a list, and last the kind.
    // A flag gets an empty name, as it takes no value word.
    if (!declaration.typeName.empty()) return declaration.typeName;
    if (!declaration.words.empty()) return "WORD";
    if (declaration.labelled) return "[TEXT=]RAND";
    if (declaration.listOf > 0) return "N,N,...";
    switch (declaration.kind) {
    case ValueKind::Amount: return "RAND";
    case ValueKind::Percentage: return "PERCENT";
    case ValueKind::Fraction: return "RATE";
    case ValueKind::Age: return "YEARS";
    case ValueKind::Count: return "N";
    case ValueKind::Date: return "DD/MM/YYYY";
    case ValueKind::Flag: return "";
    }
    return {};
}

}  // namespace gu::io
