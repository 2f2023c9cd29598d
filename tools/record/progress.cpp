#include "progress.hpp"

#include <cstdio>

namespace record {

namespace {
constexpr int barWidth = 30;
}

Progress::Progress(int total, bool interactive)
    : total_(total), interactive_(interactive), start_(std::chrono::steady_clock::now()) {
    if (interactive_) {
        draw();
    }
}

Progress::~Progress() {
    finish();
}

void Progress::advance(const std::string& line) {
    ++done_;
    if (interactive_) {
        draw();
    } else {
        std::printf("%s (%d/%d)\n", line.c_str(), done_, total_);
        std::fflush(stdout);
    }
}

void Progress::problem(const std::string& message) {
    // The bar is on stderr too: the message replaces it and the bar comes back below it.
    clearBar();
    std::fprintf(stderr, "%s\n", message.c_str());
    if (interactive_) {
        draw();
    }
    std::fflush(stderr);
}

void Progress::finish() {
    if (barShown_) {
        clearBar();
        std::fflush(stderr);
    }
    interactive_ = false;
}

void Progress::clearBar() {
    if (barShown_) {
        std::fputs("\r\033[K", stderr);
        barShown_ = false;
    }
}

void Progress::draw() {
    const int filled = total_ > 0 ? done_ * barWidth / total_ : barWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(barWidth - filled), '-');
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string remaining;
    if (done_ > 0 && done_ < total_) {
        const int left = static_cast<int>(seconds / done_ * (total_ - done_) + 0.5);
        remaining = ", about " + std::to_string(left) + " s left";
    }
    std::fprintf(stderr, "\r\033[K[%s] %d/%d recorded%s", bar.c_str(), done_, total_, remaining.c_str());
    std::fflush(stderr);
    barShown_ = true;
}

} // namespace record
