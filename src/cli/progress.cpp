/*
 * Shows a progress line on standard error that rewrites itself with a carriage return, and only
 * when Start found a terminal there. Start must come first: it stamps the clock and checks for the
 * terminal. Tick and Count print nothing in the first two seconds and then at most every half
 * second. Clear erases the line only if one was shown.
 */
#include "cli/progress.h"

#include <cstdio>
#include <unistd.h>

namespace gu::cli {

namespace {
constexpr auto kFirstAfter = std::chrono::seconds(2);
constexpr auto kEvery = std::chrono::milliseconds(500);
constexpr long kLookEvery = 1024;  // rows between looks at the clock
}  // namespace

void Progress::Start() {
    terminal_ = isatty(STDERR_FILENO) != 0;
    start_ = last_ = Clock::now();
}

void Progress::Tick(long rows, long refused) {
    // The clock is read only on every 1024th row.
    if (!terminal_ || rows % kLookEvery != 0) return;
    const auto now = Clock::now();
    if (now - start_ < kFirstAfter || now - last_ < kEvery) return;
    last_ = now;
    std::fprintf(stderr, "\rgu2013: %ld rows, %ld refused", rows, refused);
    std::fflush(stderr);
    shown_ = true;
}

void Progress::Count(long done, long total, const char* what) {
    if (!terminal_) return;
    const auto now = Clock::now();
    if (now - start_ < kFirstAfter || now - last_ < kEvery) return;
    last_ = now;
    std::fprintf(stderr, "\rgu2013: %ld of %ld %s", done, total, what);
    std::fflush(stderr);
    shown_ = true;
}

void Progress::Clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", stderr);
    shown_ = false;
}

}  // namespace gu::cli
