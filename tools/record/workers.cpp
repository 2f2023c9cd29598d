#include "workers.hpp"

#include "recording_file.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace record {

namespace {

// Small enough that a write to the pipe is never split or mixed with another worker's.
struct Message {
    pid_t worker;
    WorkerEvent::Kind kind;
    int job;
    JobResult result;
};
static_assert(sizeof(Message) <= PIPE_BUF);

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopRequested = 0;
// The workers a stop is passed on to (they get a terminal's Ctrl-C themselves, but not a kill).
volatile pid_t workerPids[maxWorkers] = {};

void onStopInParent(int signal) {
    stopRequested = signal;
    for (const volatile pid_t& pid : workerPids) {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
        }
    }
}

void onStopInWorker(int signal) {
    removeRegisteredFiles();
    ::_exit(128 + signal);
}

void handleStops(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int s : stopSignals) {
        sigaddset(&action.sa_mask, s);
    }
    // No SA_RESTART: the parent's wait for messages must wake up.
    action.sa_flags = 0;
    for (const int s : stopSignals) {
        sigaction(s, &action, nullptr);
    }
}

void send(int fd, const Message& message) {
    while (::write(fd, &message, sizeof message) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void workerMain(pid_t parent, int out, std::atomic<int>* next, int count,
                             const std::function<JobResult(int)>& job) {
    handleStops(onStopInWorker);
    // A worker must not outlive a parent killed outright.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) {
        ::_exit(128 + SIGTERM);
    }
    for (;;) {
        const int i = next->fetch_add(1);
        if (i >= count) {
            break;
        }
        send(out, Message{::getpid(), WorkerEvent::Kind::started, i, {}});
        const JobResult result = job(i);
        send(out, Message{::getpid(), WorkerEvent::Kind::finished, i, result});
    }
    ::close(out);
    std::exit(0);
}

} // namespace

void catchStopSignals() {
    handleStops(onStopInParent);
}

int runJobs(int count, int workers, const std::function<JobResult(int)>& job,
            const std::function<void(const WorkerEvent&)>& report) {
    if (count <= 0) {
        return 0;
    }
    workers = std::max(1, std::min({workers, count, maxWorkers}));
    if (stopRequested != 0) {
        return stopRequested;
    }
    // Without them no worker can start: every job is reported as not reached, never as done.
    const auto noneReached = [&] {
        for (int i = 0; i < count; ++i) {
            report(WorkerEvent{WorkerEvent::Kind::notReached, i, {}, 0, 0});
        }
        return 0;
    };
    // The next job to take, shared by the workers.
    void* shared =
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        return noneReached();
    }
    auto* next = new (shared) std::atomic<int>(0);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ::munmap(shared, sizeof(std::atomic<int>));
        return noneReached();
    }
    const int in = pipeEnds[0];
    const int out = pipeEnds[1];
    ::fcntl(in, F_SETFL, O_NONBLOCK);
    std::vector<bool> finished(static_cast<std::size_t>(count), false);
    // Each worker's job in progress, -1 between jobs.
    std::map<pid_t, int> running;
    const pid_t self = ::getpid();
    // Enough for a worker dying on every job, never an endless chain of them.
    int spawnsLeft = workers + count;

    auto spawn = [&] {
        --spawnsLeft;
        // What is still buffered would otherwise be written once more by the worker.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(in);
            workerMain(self, out, next, count, job);
        }
        if (pid > 0) {
            running[pid] = -1;
            for (volatile pid_t& slot : workerPids) {
                if (slot <= 0) {
                    slot = pid;
                    break;
                }
            }
            // A stop that came while it was being made did not reach it.
            if (stopRequested != 0) {
                ::kill(pid, SIGTERM);
            }
        }
    };
    auto drain = [&] {
        Message m;
        while (::read(in, &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            if (m.job < 0 || m.job >= count) {
                continue;
            }
            if (m.kind == WorkerEvent::Kind::started) {
                running[m.worker] = m.job;
            } else {
                running[m.worker] = -1;
                finished[static_cast<std::size_t>(m.job)] = true;
            }
            report(WorkerEvent{m.kind, m.job, m.result, 0, 0});
        }
    };

    for (int i = 0; i < workers && stopRequested == 0; ++i) {
        spawn();
    }
    while (!running.empty()) {
        pollfd wait{in, POLLIN, 0};
        ::poll(&wait, 1, 100);
        drain();
        for (;;) {
            int status = 0;
            const pid_t pid = ::waitpid(-1, &status, WNOHANG);
            if (pid <= 0) {
                break;
            }
            for (volatile pid_t& slot : workerPids) {
                if (slot == pid) {
                    slot = 0;
                }
            }
            // Its last messages were written before it ended.
            drain();
            const auto it = running.find(pid);
            if (it == running.end()) {
                continue;
            }
            const int abandoned = it->second;
            running.erase(it);
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (abandoned >= 0 && stopRequested == 0) {
                finished[static_cast<std::size_t>(abandoned)] = true;
                report(WorkerEvent{WorkerEvent::Kind::workerDied,
                                   abandoned,
                                   {},
                                   WIFSIGNALED(status) ? WTERMSIG(status) : 0,
                                   WIFEXITED(status) ? WEXITSTATUS(status) : 0});
            }
            if (!clean && stopRequested == 0 && next->load() < count && spawnsLeft > 0) {
                spawn();
            }
        }
    }
    ::close(in);
    ::close(out);
    ::munmap(shared, sizeof(std::atomic<int>));
    const int stopped = stopRequested;
    if (stopped == 0) {
        for (int i = 0; i < count; ++i) {
            if (!finished[static_cast<std::size_t>(i)]) {
                report(WorkerEvent{WorkerEvent::Kind::notReached, i, {}, 0, 0});
            }
        }
    }
    return stopped;
}

} // namespace record
