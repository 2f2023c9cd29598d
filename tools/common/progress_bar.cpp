/*
 * Draws a 30-character bar on stderr, overwriting the current line with a carriage return and the
 * erase-line escape. shown_ records whether a bar is on the line, so clear erases only when
 * needed; finish turns drawing off for good, and the destructor calls it.
 */
#include "progress_bar.hpp"

#include <algorithm>
#include <cstdio>

namespace tools {

namespace {
constexpr int barWidth = 30;
constexpr auto redrawInterval = std::chrono::milliseconds(100);
} // namespace

ProgressBar::ProgressBar(bool interactive) : interactive_(interactive) {}

ProgressBar::~ProgressBar() {
    finish();
}

void ProgressBar::draw(std::int64_t done, std::int64_t total, const std::string& label, bool always) {
    if (!interactive_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Throttling skips only unfinished states: with done at or past total the bar is drawn, so the
    // final state shows.
    if (!always && shown_ && done < total && now - lastDrawn_ < redrawInterval) {
        return;
    }
    lastDrawn_ = now;
    // 7 of 20 fills 7*30/20 = 10 places; done past total is capped, and a total of 0 or less draws
    // a full bar.
    const std::int64_t filled = total > 0 ? std::min(done, total) * barWidth / total : barWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(barWidth - filled), '-');
    std::fprintf(stderr, "\r\033[K[%s] %s", bar.c_str(), label.c_str());
    std::fflush(stderr);
    shown_ = true;
}

void ProgressBar::clear() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }
}

void ProgressBar::finish() {
    clear();
    interactive_ = false;
}

} // namespace tools
