// How long the installed grossup2013 takes to map its main window, beside
// a bare Qt program that shows a maximised main window with a
// multiple-document area and the same menus (bare_window.cpp): 8 starts of
// each, alternating, medians and their ratio. Each start is timed from the
// fork to the window manager's mapping of the program's first top-level
// window.
//
// It needs an X display with a window manager: bench/startup.sh starts
// Xvfb (1366 x 768) and openbox and runs this bench. The program is
// installed into a temporary root, as a package would put it, and started
// with a home folder of its own (its stores made on a first start that is
// not counted).

#include "childprocess.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 8;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The build installed under a temporary root, and a home folder.
class Installed {
public:
    Installed() {
        std::string pattern = (fs::temp_directory_path() / "gu_startup_bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        fs::create_directories(root_ / "home");
        const std::string command = "DESTDIR='" + root_.string() + "' '" GU_CMAKE "' --install '" GU_BUILD_TREE
                                    "' --prefix /usr >/dev/null 2>&1";
        ok_ = std::system(command.c_str()) == 0;
    }
    ~Installed() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    bool ok() const { return ok_; }
    std::string program() const { return (root_ / "usr/bin/grossup2013").string(); }
    std::string home() const { return (root_ / "home").string(); }

private:
    fs::path root_;
    bool ok_ = false;
};

// Milliseconds from starting the program to the mapping of its first
// top-level window (not a menu or tooltip); negative when none came in 20 s.
double MillisecondsToMap(Display* display, const std::string& program, const std::string& home) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);  // what came before is not ours
    const Clock::time_point start = Clock::now();
    const pid_t pid = gu::bench::StartChild(program, {}, {{"HOME", home}});
    double ms = -1;
    while (ms < 0 && Clock::now() - start < std::chrono::seconds(20)) {
        while (XPending(display) && ms < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (ms < 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
        }
    }
    kill(pid, SIGTERM);
    gu::bench::WaitChild(pid, start);
    XSync(display, True);
    // The window manager settles before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ms;
}

void BM_StartupToMainWindow(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display: run bench/startup.sh");
        return;
    }
    static Installed installed;
    if (!installed.ok()) {
        state.SkipWithError("the build could not be installed into a temporary root");
        return;
    }
    for (auto _ : state) {
        // First starts, not counted: the stores are made, the files cached.
        MillisecondsToMap(display, installed.program(), installed.home());
        MillisecondsToMap(display, GU_BARE_WINDOW, installed.home());
        std::vector<double> real, bare;
        for (int i = 0; i < kStarts; ++i) {
            bare.push_back(MillisecondsToMap(display, GU_BARE_WINDOW, installed.home()));
            real.push_back(MillisecondsToMap(display, installed.program(), installed.home()));
        }
        if (std::min(*std::min_element(real.begin(), real.end()), *std::min_element(bare.begin(), bare.end())) < 0)
            state.SkipWithError("a program mapped no window in 20 s");
        state.SetIterationTime(Median(real) / 1e3);
        state.counters["grossup2013_ms"] = Median(real);
        state.counters["bare_ms"] = Median(bare);
        state.counters["ratio"] = Median(real) / Median(bare);
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_StartupToMainWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
