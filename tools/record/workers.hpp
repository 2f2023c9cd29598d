#pragma once
// Jobs shared out among worker processes. Processes rather than threads: the speech library's
// voices are process-wide state that it does not guard, and a voice that crashes on a sentence
// takes only its worker along; the others go on, and a new worker takes the dead one's place.
#include <functional>

namespace record {

struct JobResult {
    // Set by the job: 0 when it succeeded, else a code of the caller's.
    int outcome = 0;
    // An errno that explains a failure, or 0.
    int error = 0;
};

struct WorkerEvent {
    enum class Kind { started, finished, workerDied, notReached };
    Kind kind = Kind::finished;
    int job = 0;
    JobResult result;
    // For workerDied: the signal that ended the worker, or 0 when it exited on its own ...
    int signal = 0;
    // ... with this status (the voices end the process on an error of theirs).
    int exitStatus = 0;
};

// The most workers runJobs starts.
inline constexpr int maxWorkers = 64;

// From now on SIGINT, SIGTERM and SIGHUP stop runJobs (also one that is still to come) instead of
// ending the process at once, so that what is half done can be cleaned up.
void catchStopSignals();

// Runs `job(i)` for every i in [0, count) in `workers` child processes, each taking the next
// job as it gets free; `report` runs in this process for every event, in the order they arrive.
// After catchStopSignals, a stop signal ends the work: running jobs are abandoned (a worker
// removes its partial files first) and the signal's number is returned; otherwise 0.
int runJobs(int count, int workers, const std::function<JobResult(int)>& job,
            const std::function<void(const WorkerEvent&)>& report);

} // namespace record
