#pragma once
// A progress line for long batches, on standard error and only when that
// is a terminal: a file or a pipe that collects the errors gets none.

#include <chrono>

namespace gu::cli {

class Progress {
public:
    void Start();
    // Called after each row; shows the counts now and then, once the run
    // has taken a while.
    void Tick(long rows, long refused);
    // Called as a long piece of work goes on: "`done` of `total` `what`",
    // now and then, once it has taken a while.
    void Count(long done, long total, const char* what);
    // Takes the line away, before an error line and at the end.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    bool terminal_ = false;
    bool shown_ = false;
    Clock::time_point start_{};
    Clock::time_point last_{};
};

}  // namespace gu::cli
