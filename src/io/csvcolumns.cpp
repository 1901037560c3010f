#include "io/csvcolumns.h"

#include "io/values.h"
#include "io/controltext.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace gu::io {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The length of the white space of any kind (a no-break space, a zero-width
// space, a byte order mark, ...) that `text` starts with at `at`, in bytes.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
    static constexpr std::string_view kSpaces[] = {
        " ", "\t", "\xC2\xA0", "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xEF\xBB\xBF", "\xE2\x80\xAF",
        "\xE2\x81\xA0", "\xE3\x80\x80"};
    const std::string_view rest = text.substr(at);
    for (const std::string_view space : kSpaces)
        if (rest.substr(0, space.size()) == space) return space.size();
    if (rest.size() >= 3 && rest[0] == '\xE2' && rest[1] == '\x80' && static_cast<unsigned char>(rest[2]) >= 0x80 &&
        static_cast<unsigned char>(rest[2]) <= 0x8A)
        return 3;  // the sized spaces U+2000 to U+200A
    return 0;
}

// A header name without the white space of any kind around it.
std::string TrimmedName(std::string_view name) {
    std::size_t first = 0;
    while (first < name.size())
        if (const std::size_t n = SpaceAt(name, first)) first += n;
        else break;
    std::size_t last = name.size();
    for (bool cut = true; cut && last > first;) {
        cut = false;
        for (std::size_t n = 1; n <= 3 && n <= last - first; ++n)
            if (SpaceAt(name.substr(0, last), last - n) == n) {
                last -= n;
                cut = true;
                break;
            }
    }
    return std::string(name.substr(first, last - first));
}

// The name a character at a time, in small letters: each character outside
// ASCII (however many bytes it takes) and each control character becomes
// one '?', so that a misspelling is counted in characters, not bytes.
std::string Letters(std::string_view name) {
    std::string letters;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xC0) continue;  // the rest of a character already counted
        letters.push_back(byte > 0x20 && byte < 0x7f ? static_cast<char>(std::tolower(byte)) : '?');
    }
    return letters;
}

// Which carried column the file's column c is (for naming it).
std::size_t CarriedIndex(const Columns& columns, std::size_t c) {
    std::size_t k = 0;
    for (std::size_t j = 0; j < c; ++j)
        if (columns.input[j] == -1) ++k;
    return k;
}

// Edit distance of at most one, a swap of two letters side by side
// counting as one edit (Damerau-Levenshtein): "salry", "salray" and
// "salaryx" for "salary".
bool OneEditApart(std::string_view a, std::string_view b) {
    if (a == b) return false;
    if (a.size() < b.size()) std::swap(a, b);
    if (a.size() - b.size() > 1) return false;
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i]) ++i;
    if (a.size() != b.size()) return a.substr(i + 1) == b.substr(i);  // one letter more
    if (a.substr(i + 1) == b.substr(i + 1)) return true;               // one letter changed
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

// A word and what it would be without a plural ending: "bonuses" gives
// "bonuse" and "bonus", "beneficiaries" "beneficiary".
std::vector<std::string> Forms(const std::string& word) {
    std::vector<std::string> forms{word};
    const auto ends = [&](std::string_view end) { return word.size() > end.size() && word.ends_with(end); };
    if (ends("ies")) forms.push_back(word.substr(0, word.size() - 3) + "y");
    if (ends("es")) forms.push_back(word.substr(0, word.size() - 2));
    if (ends("s")) forms.push_back(word.substr(0, word.size() - 1));
    return forms;
}

// Two words (or names) that are the same but for one edit or a plural
// ending; too short a word is its own.
bool Alike(const std::string& a, const std::string& b) {
    if (a == b) return true;
    constexpr std::size_t kShortest = 3;
    for (const std::string& x : Forms(a))
        for (const std::string& y : Forms(b))
            if (x.size() >= kShortest && y.size() >= kShortest && (x == y || OneEditApart(x, y))) return true;
    return false;
}

// Two words of a name that stand for each other: alike, or one the other
// cut short ("contrib", "contribution").
bool SameWord(const std::string& a, const std::string& b) {
    constexpr std::size_t kShortest = 3;
    if (Alike(a, b)) return true;
    return std::min(a.size(), b.size()) >= kShortest && (a.starts_with(b) || b.starts_with(a));
}

std::vector<std::string> Words(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : name + "-") {
        if (c == '-' || c == '_' || c == ' ' || c == '.') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    return words;
}

// Two names word by word, each standing for its own: how many words are
// not quite the same, or -1 when some word does not stand for its own.
int WordsOff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return -1;
    int off = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameWord(a[i], b[i])) return -1;
        if (a[i] != b[i]) ++off;
    }
    return off;
}

}  // namespace

std::string CellShown(std::string_view cell) {
    constexpr std::size_t kLongest = 40;
    const std::string shown = ShownControls(cell);
    return shown.size() > kLongest ? shown.substr(0, kLongest) + "..." : shown;
}

std::string Times(int n) {
    static const char* words[] = {"never", "once", "twice", "three times", "four times", "five times",
                                  "six times", "seven times", "eight times", "nine times", "ten times"};
    return n >= 0 && n <= 10 ? words[n] : std::to_string(n) + " times";
}

int Misspelling(const std::string& header, const std::string& input) {
    if (header == input) return 0;
    if (Alike(header, input)) return 1;
    // Names of several words: each word standing for its own, or one word
    // more or less ("pension-contribution", "pension-fund-contribution"),
    // two words at least left on either side.
    const std::vector<std::string> h = Words(header), n = Words(input);
    if (std::min(h.size(), n.size()) < 2) return 0;
    int best = WordsOff(h, n);
    const auto& longer = h.size() > n.size() ? h : n;
    const auto& shorter = h.size() > n.size() ? n : h;
    if (longer.size() == shorter.size() + 1)
        for (std::size_t k = 0; k < longer.size(); ++k) {
            std::vector<std::string> less = longer;
            less.erase(less.begin() + static_cast<long>(k));
            if (const int off = WordsOff(less, shorter); off >= 0 && (best < 0 || off + 1 < best)) best = off + 1;
        }
    return best < 0 ? 0 : 2 + best;
}

std::string MapColumns(const CsvRow& header, const std::string& file, const std::vector<InputDeclaration>& declarations,
                       const std::vector<std::string>& results, Columns& columns) {
    columns.seen.assign(declarations.size(), 0);
    const std::string where = file + " line " + std::to_string(header.line) + ": ";
    std::unordered_map<std::string, long> byName;
    for (std::size_t i = 0; i < declarations.size(); ++i) byName.emplace(Lower(declarations[i].name), static_cast<long>(i));
    std::unordered_set<std::string> carried;
    for (const std::string& cell : header.cells) {
        if (!ValidUtf8(cell)) return where + "a column's name is not UTF-8 text";
        const std::string name = TrimmedName(cell);
        const std::string lower = Lower(name);
        const auto match = byName.find(lower);
        const long found = match == byName.end() ? -1 : match->second;
        if (found >= 0) {
            const auto k = static_cast<std::size_t>(found);
            if (++columns.seen[k] > declarations[k].most) return where + "column " + Quoted(name) + " appears " + Times(columns.seen[k]);
            columns.input.push_back(found);
            continue;
        }
        if (name.empty()) {
            // A column without a name (a spreadsheet's trailing comma) is left out.
            columns.input.push_back(-2);
            continue;
        }
        const std::string letters = Letters(name);
        std::string plain = letters;
        std::erase(plain, '?');
        // The input it comes closest to, the first of those as close.
        const InputDeclaration* meant = nullptr;
        int closest = 0;
        for (const InputDeclaration& declaration : declarations) {
            const std::string input = Lower(declaration.name);
            if (plain == input && letters != plain)
                return where + "column " + Quoted(name, '"') + " is not known: did you mean \"" + declaration.name +
                       "\"? (it holds characters that are not plain letters)";
            if (const int off = Misspelling(letters, input); off > 0 && (closest == 0 || off < closest)) {
                closest = off;
                meant = &declaration;
            }
        }
        if (meant)
            return where + "column " + Quoted(name, '"') + " is not known: did you mean \"" + meant->name + "\"?";
        if (std::find(results.begin(), results.end(), name) != results.end())
            return where + "column " + Quoted(name) + " has the name of a result; rename it";
        if (!carried.insert(name).second) return where + "column " + Quoted(name) + " appears twice";
        columns.input.push_back(-1);
        columns.carriedAt.push_back(columns.input.size() - 1);
        columns.carriedNames.push_back(name);
    }
    return {};
}

bool ReadColumns(const CsvRow& row, const Columns& columns, const std::vector<InputDeclaration>& declarations,
                 std::vector<Value>& values, std::vector<std::string>& carried, std::string& problem,
                 const std::string& whose) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const long i = columns.input[c];
        if (i == -1) {
            // Carried text goes into JSON and CSV output as it is: it must be text.
            if (!ValidUtf8(row.cells[c])) {
                problem = columns.carriedNames[CarriedIndex(columns, c)] + whose + ": not UTF-8 text";
                return false;
            }
            carried.push_back(row.cells[c]);
        }
        if (i < 0 || row.cells[c].empty()) continue;
        const std::size_t k = static_cast<std::size_t>(i);
        const InputDeclaration& declaration = declarations[k];
        Value& value = values[k];
        // The row's value takes the option's place; a repeated input adds
        // its cells to the options' values.
        if (declaration.most == 1) value = Value{};
        const std::string refusal = ReadValue(declaration, row.cells[c], value);
        if (!refusal.empty()) {
            problem = declaration.name + whose + ": " + refusal;
            return false;
        }
        if (value.given > declaration.most) {
            problem = declaration.name + whose + ": given " + Times(value.given) + " with the options; at most " + Times(declaration.most);
            return false;
        }
    }
    return true;
}


}  // namespace gu::io
