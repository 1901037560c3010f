/*
 * Reads a CSV file through a 64 KiB buffer one byte at a time. next() runs a small state machine
 * over get() to build each row's cells, tracking the file line each row starts on. It puts a byte
 * back with --at_, which only works because get() has just returned that byte from the current
 * buffer. Failures are left in error_ while next() returns false, so the caller tells the end of
 * the file from a failure by error().
 */
#include "io/csvreader.h"

#include <cerrno>
#include <cstring>

namespace gu::io {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Only spaces and tabs count here; other white space stays in an unquoted cell.
bool OnlySpaces(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    // "  ab \t" gives first 2 and last 3, so the result is "ab".
    return text.substr(first, last - first + 1);
}

}  // namespace

CsvReader::~CsvReader() {
    // file_ stays null when open failed or was never called.
    if (file_) std::fclose(file_);
}

bool CsvReader::open(const std::string& path, std::string& error) {
    path_ = path;
    // Binary mode passes CR bytes through unchanged, so next() handles CR LF itself.
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // Until open succeeds the buffer is empty, and get() returns EOF with at_ and size_ both 0.
    buffer_.resize(kBufferSize);
    return true;
}

int CsvReader::get() {
    if (at_ == size_) {
        if (!file_) return EOF;
        size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        at_ = 0;
        if (size_ == 0) {
            // A read of 0 bytes with no stream error is the plain end of the file; error_ is set
            // only on a failed read.
            if (std::ferror(file_)) error_ = "cannot read " + path_ + " on after line " + std::to_string(line_);
            return EOF;
        }
    }
    // The unsigned cast keeps byte 0xFF as 255, apart from EOF.
    return static_cast<unsigned char>(buffer_[at_++]);
}

bool CsvReader::next(CsvRow& row) {
    // Cleared so the flag always describes the row this call returns.
    unclosedQuote_ = false;
    if (!started_) {
        started_ = true;
        // The first get() fills the buffer so the byte order mark can be checked on its first
        // three bytes; --at_ puts the byte back. An empty file returns false here.
        if (get() == EOF) return false;
        --at_;
        // A UTF-8 byte order mark.
        if (size_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) at_ = 3;
    }
    for (;;) {
        // Set before the row is read, because newlines inside quotes advance line_ but not the
        // row's starting line.
        row.line = line_;
        row.cells.clear();
        std::string cell;
        bool quoted = false;     // inside a quoted part
        bool wasQuoted = false;  // the cell had a quoted part: keep its spaces
        bool any = false;        // the row has anything at all
        std::size_t bytes = 0;   // the row's length so far
        const auto endCell = [&] {
            // A cell that had a quoted part is kept untrimmed, including any text after its
            // closing quote.
            row.cells.push_back(wasQuoted ? cell : Trimmed(cell));
            cell.clear();
            wasQuoted = false;
        };
        int c;
        for (;;) {
            c = get();
            if (c == EOF) break;
            any = true;
            // A line without an end (a device, a damaged file) is not a row:
            // it is refused before it fills the memory.
            if (++bytes > kMostRowBytes) {
                error_ = path_ + " line " + std::to_string(row.line) + ": longer than " +
                         std::to_string(kMostRowBytes / (1 << 20)) + " MB, not a row of cases";
                return false;
            }
            if (quoted) {
                if (c == '"') {
                    // A doubled quote gives one quote. Any other byte closes the quoted part and
                    // is put back to be read unquoted, for example the comma ending the cell.
                    const int d = get();
                    if (d == '"') {
                        cell.push_back('"');
                    } else {
                        quoted = false;
                        if (d == EOF) break;
                        --at_;
                    }
                } else {
                    // A line end inside quotes belongs to the cell but still moves the line count
                    // on.
                    if (c == '\n') ++line_;
                    cell.push_back(static_cast<char>(c));
                }
            } else if (c == '"' && !wasQuoted && OnlySpaces(cell)) {
                // A quote opens a quoted cell only at its start; elsewhere
                // it is part of the text (Joe 5" stays Joe 5").
                cell.clear();
                quoted = true;
                // wasQuoted stops a second quote in the same cell from opening another quoted
                // part.
                wasQuoted = true;
            } else if (c == ',') {
                endCell();
            } else if (c == '\n' || c == '\r') {
                // CR LF counts as one line end, and a lone CR is a line end too.
                if (c == '\r') {
                    const int d = get();
                    if (d != '\n' && d != EOF) --at_;
                }
                ++line_;
                break;
            } else {
                cell.push_back(static_cast<char>(c));
            }
        }
        // Nothing was read at all, so the file ended with no row pending.
        if (!any) return false;
        // The last cell is closed by the line end or EOF: "a," gives two cells, the second empty.
        endCell();
        if (quoted) unclosedQuote_ = true;
        // An empty or all-space line, and a line holding only "", give one empty cell and are
        // skipped. A row with a quote still open is returned anyway.
        const bool blank = row.cells.size() == 1 && row.cells[0].empty();
        if (!blank || quoted) return true;
        // A blank last line at the end of the file ends reading.
        if (c == EOF) return false;
    }
}

bool ValidUtf8(std::string_view text) {
    // The lead byte sets the length n and the allowed range of the second byte. The later bytes
    // must each be 10xxxxxx. Leads C0, C1 and F5 to FF are refused.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char c = byte(i);
        std::size_t n = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c < 0x80) n = 1;
        else if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, low = 0xA0;             // not overlong
        else if (c == 0xED) n = 3, high = 0x9F;            // no surrogate
        else if (c >= 0xE1 && c <= 0xEF) n = 3;
        else if (c == 0xF0) n = 4, low = 0x90;             // not overlong
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) n = 4, high = 0x8F;            // at most U+10FFFF
        else return false;
        // A sequence cut short by the end of the text is refused.
        if (i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const unsigned char b = byte(i + k);
            // "\xE0\x80\x80" fails here because 0x80 is below low, 0xA0.
            if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

}  // namespace gu::io
