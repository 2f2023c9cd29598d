#pragma once
// What the learner sees while recordings are made: a bar redrawn in place on a terminal, plain
// lines otherwise (a log, a pipe, the build's output).
#include "progress_bar.hpp"

#include <chrono>
#include <string>

namespace record {

class Progress {
public:
    // `total`: the recordings to make; `interactive`: draw a bar on stderr.
    Progress(int total, bool interactive);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // One more recording is done (or given up); `line` says which, for the plain lines.
    void advance(const std::string& line);
    // A message that must stay visible: on stderr, above the bar.
    void problem(const std::string& message);
    // Removes the bar.
    void finish();

private:
    void draw();

    int total_;
    int done_ = 0;
    tools::ProgressBar bar_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace record
