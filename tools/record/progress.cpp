/*
 * Counts finished recordings and shows them either as a bar redrawn on stderr or as one stdout
 * line per recording, chosen once at construction.
 */
#include "progress.hpp"

#include <cstdio>

namespace record {

Progress::Progress(int total, bool interactive)
    : total_(total), bar_(interactive), start_(std::chrono::steady_clock::now()) {
    draw();
}

void Progress::advance(const std::string& line) {
    ++done_;
    if (bar_.interactive()) {
        draw();
    } else {
        std::printf("%s (%d/%d)\n", line.c_str(), done_, total_);
        std::fflush(stdout);
    }
}

void Progress::problem(const std::string& message) {
    // The bar is on stderr too: the message replaces it and the bar comes back below it.
    bar_.clear();
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    draw();
}

void Progress::finish() {
    bar_.finish();
}

void Progress::draw() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string remaining;
    if (done_ > 0 && done_ < total_) {
        // The estimate uses the mean time per recording so far, e.g. 4 done in 10 s with 6 left
        // gives 10 / 4 * 6 = 15 s, rounded by adding 0.5. It is shown only while some are done and
        // some remain.
        const int left = static_cast<int>(seconds / done_ * (total_ - done_) + 0.5);
        remaining = ", about " + std::to_string(left) + " s left";
    }
    bar_.draw(done_, total_, std::to_string(done_) + "/" + std::to_string(total_) + " recorded" + remaining);
}

} // namespace record
