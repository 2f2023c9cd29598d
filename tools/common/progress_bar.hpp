#pragma once
// A progress bar redrawn in place on stderr, for the command-line tools run on a terminal; on
// anything else (a log, a pipe, the build's output) it draws nothing.
#include <chrono>
#include <cstdint>
#include <string>

namespace tools {

class ProgressBar {
public:
    explicit ProgressBar(bool interactive);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool interactive() const { return interactive_; }
    // "[####------] <label>" for `done` of `total`. Unless `always`, at most ten redraws a second:
    // a terminal written to for every line of a large file slows the work down.
    void draw(std::int64_t done, std::int64_t total, const std::string& label, bool always = true);
    // Takes the bar off the line, so that a message can be written in its place.
    void clear();
    // Takes the bar away for good.
    void finish();

private:
    bool interactive_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

} // namespace tools
