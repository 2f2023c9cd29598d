// Start-up cost of a program against a reference one (a minimal Qt window): each is launched in
// turn on $DISPLAY and timed from the fork to the mapping of its top-level window, where its
// resident memory and the shared objects it has loaded are read.
// Meant for an X server without a window manager: top-level windows are then children of the root.
// Usage: startup_bench [--runs N] [--program-title T] [--minimal-title T] [--shared-objects]
//                      [--verbose] PROGRAM MINIMAL
// bench/startup builds everything, lays out an installation and runs it on a virtual display.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <set>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Lower bound for --runs; main's usage message states the same 7, so the two have to change
// together.
constexpr int minimumRuns = 7;
// How long launch waits for the program's top-level window before it ends the program and fails;
// the message prints this as 30 s.
constexpr double mapTimeoutMs = 30000;
// How long end waits after SIGTERM for the program to exit before it sends SIGKILL.
constexpr double terminateGraceMs = 2000;

// Every error the tool reports itself: main catches only this type, prints its text after
// "startup_bench: " and returns 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Monotonic time in milliseconds, so changes to the wall clock cannot bend a measured duration;
// tv_sec 2 and tv_nsec 500000 give 2000.5.
double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One launch, measured when its top-level window was mapped: ms counts from just before the fork,
// rssKb is VmRSS, and sharedObjects holds the mapped library paths.
struct Sample {
    double ms = 0;
    long rssKb = 0;
    std::set<std::string> sharedObjects;
};

// command is run through execvp with no arguments; name is its base name, used in messages and
// tables; an empty expectedTitle accepts any title; samples gets one entry per run.
struct Program {
    std::string command;
    std::string name;
    std::string expectedTitle;
    std::vector<Sample> samples;
};

// One connection kept for the whole run, with the root window watched for substructure events; an
// atom stays XCB_ATOM_NONE when interning it failed.
struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    xcb_atom_t nameAtom = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom = XCB_ATOM_NONE;
};

// Interns the atom synchronously, creating it when it does not exist yet; a failed request gives
// XCB_ATOM_NONE, and the reply is released with free as xcb requires.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// Connects to $DISPLAY and selects SUBSTRUCTURE_NOTIFY on the root, so a MapNotify arrives for
// every child of the root that is mapped; throws Failure when connecting or selecting fails.
Display openDisplay() {
    Display d;
    int screenNumber = 0;
    d.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d.connection)) {
        const char* name = std::getenv("DISPLAY");
        throw Failure(std::string("cannot connect to the X display ") +
                      (name != nullptr ? name : "(DISPLAY unset)"));
    }
    // The launched programs must not inherit the connection.
    fcntl(xcb_get_file_descriptor(d.connection), F_SETFD, FD_CLOEXEC);
    // Steps to the screen named in DISPLAY, stopping early if the server has fewer screens.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(d.connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    d.root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // A checked request, so a refused selection fails here instead of showing up later as events
    // that never come.
    xcb_generic_error_t* error = xcb_request_check(
        d.connection, xcb_change_window_attributes_checked(d.connection, d.root, XCB_CW_EVENT_MASK, &mask));
    if (error != nullptr) {
        std::free(error);
        throw Failure("cannot watch the root window of the X display for mapped windows");
    }
    d.pidAtom = atom(d.connection, "_NET_WM_PID");
    d.nameAtom = atom(d.connection, "_NET_WM_NAME");
    d.utf8Atom = atom(d.connection, "UTF8_STRING");
    return d;
}

// Reads up to 4096 32-bit units of the property; nullopt when the request fails or the window has
// no such property (reply type NONE).
std::optional<std::string> property(const Display& d, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        d.connection, xcb_get_property(d.connection, 0, window, name, type, 0, 4096), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (reply->type != XCB_ATOM_NONE) {
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
        value = std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return value;
}

// A window of an earlier launch may still be mapped as the next one starts; only a window that
// names another process is not the launched program's.
bool belongsTo(const Display& d, xcb_window_t window, pid_t pid) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        d.connection, xcb_get_property(d.connection, 0, window, d.pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    if (reply == nullptr) {
        return false; // already gone
    }
    // A window without a readable 32-bit _NET_WM_PID counts as the program's; only a pid that
    // differs rejects it.
    bool ours = true;
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        ours = *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == static_cast<uint32_t>(pid);
    }
    std::free(reply);
    return ours;
}

// Prefers the UTF-8 _NET_WM_NAME, falls back to WM_NAME as STRING, and gives an empty title when
// neither exists.
std::string title(const Display& d, xcb_window_t window) {
    if (auto name = property(d, window, d.nameAtom, d.utf8Atom)) {
        return *name;
    }
    return property(d, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).value_or("");
}

// Takes the kB figure of the VmRSS line: strtol skips the spaces after the 6-character prefix, so
// "VmRSS:    51234 kB" gives 51234; throws when no such line is found.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    throw Failure("cannot read the resident memory of process " + std::to_string(pid));
}

// True when the base name has ".so" at its end or followed by a dot: "libc.so.6" and "x.so" match,
// "a.sock" does not.
bool isSharedObject(const std::string& path) {
    const std::string base = path.substr(path.rfind('/') + 1);
    // The search continues past a ".so" that does not qualify: "a.sox.so" fails at position 1,
    // then matches at position 5.
    for (std::size_t at = base.find(".so"); at != std::string::npos; at = base.find(".so", at + 1)) {
        if (at + 3 == base.size() || base[at + 3] == '.') {
            return true;
        }
    }
    return false;
}

// The path is everything from the first slash in a maps line, so anonymous mappings are skipped;
// the set counts a library mapped in several segments once.
std::set<std::string> sharedObjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    if (!maps) {
        throw Failure("cannot read the memory map of process " + std::to_string(pid));
    }
    std::set<std::string> found;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        std::string path = line.substr(slash);
        const std::string deleted = " (deleted)";
        // The kernel appends " (deleted)" to files replaced on disk since they were mapped;
        // stripping it counts them under their path.
        if (path.size() > deleted.size() && path.ends_with(deleted)) {
            path.resize(path.size() - deleted.size());
        }
        if (isSharedObject(path)) {
            found.insert(path);
        }
    }
    return found;
}

// Rewinds first, because the child's writes through the shared descriptor have moved the file
// offset to the end.
std::string readAll(FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

// Keeps the last 2000 bytes behind "..." and starts with a space, so it can be appended directly
// to a failure sentence.
std::string outputTail(FILE* output) {
    std::string text = readAll(output);
    constexpr std::size_t keep = 2000;
    if (text.size() > keep) {
        text = "..." + text.substr(text.size() - keep);
    }
    if (text.empty()) {
        return " It printed nothing.";
    }
    return " Its output:\n" + text;
}

// A phrase that follows the program name, e.g. "exited with code 127" when execvp failed in the
// child.
std::string describeStatus(int status) {
    if (WIFEXITED(status)) {
        return "exited with code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("was killed by signal ") + strsignal(WTERMSIG(status));
    }
    return "stopped";
}

// Ends a launched program: a polite request first, then no more asking.
void end(pid_t pid) {
    kill(pid, SIGTERM);
    // Polls every 5 ms; ECHILD means the child was already reaped, e.g. by the WNOHANG waitpid in
    // launch.
    const double deadline = nowMs() + terminateGraceMs;
    while (nowMs() < deadline) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD)) {
            return;
        }
        usleep(5000);
    }
    // The blocking wait reaps the killed child, retrying only when interrupted, so no zombie
    // remains.
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Owns the temporary file that receives the child's stdout and stderr; it is closed when launch
// returns or throws, after any outputTail has read it.
class Output {
public:
    Output() : file_(std::tmpfile()) {
        if (file_ == nullptr) {
            throw Failure("cannot create a temporary file for a program's output");
        }
    }
    ~Output() { std::fclose(file_); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    FILE* get() const { return file_; }

private:
    FILE* file_;
};

Sample launch(const Display& d, const Program& program) {
    // Drops events queued since the last launch, such as late maps of the previous program, so
    // they cannot count for this one.
    while (xcb_generic_event_t* stale = xcb_poll_for_event(d.connection)) {
        std::free(stale);
    }
    Output output;
    // Taken before the fork, so the fork and exec are part of the measured time.
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        throw Failure(std::string("cannot start a process: ") + std::strerror(errno));
    }
    // Child: both streams go to the temporary file and the spare descriptor is closed; on exec
    // failure the message lands in that file and the child exits with 127.
    if (pid == 0) {
        dup2(fileno(output.get()), STDOUT_FILENO);
        dup2(fileno(output.get()), STDERR_FILENO);
        close(fileno(output.get()));
        char* const argv[] = {const_cast<char*>(program.command.c_str()), nullptr};
        execvp(argv[0], argv);
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }

    const double deadline = start + mapTimeoutMs;
    pollfd x{xcb_get_file_descriptor(d.connection), POLLIN, 0};
    try {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(d.connection)) {
                const double received = nowMs();
                // The high bit marks events sent with SendEvent; masking it lets those count as
                // well.
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                // Only unredirected children of the root count; menus, tooltips and other popups
                // set override-redirect and are skipped.
                const bool topLevel = mapped && map->event == d.root && !map->override_redirect;
                const xcb_window_t window = mapped ? map->window : 0;
                std::free(event);
                if (!topLevel) {
                    continue;
                }
                // Memory and libraries are read at once, before the ownership and title checks, so
                // the figures sit as close to the mapping as possible; received was taken before
                // the event was freed.
                Sample sample{received - start, residentKb(pid), sharedObjects(pid)};
                if (!belongsTo(d, window, pid)) {
                    continue;
                }
                const std::string shown = title(d, window);
                // A wrong title fails the whole benchmark with the program's output instead of
                // waiting for another window.
                if (!program.expectedTitle.empty() && shown != program.expectedTitle) {
                    throw Failure(program.name + " showed a window titled \"" + shown + "\" instead of \"" +
                                  program.expectedTitle + "\"." + outputTail(output.get()));
                }
                // The program is ended before its sample is returned, so no launch overlaps the
                // next.
                end(pid);
                return sample;
            }
            if (xcb_connection_has_error(d.connection)) {
                throw Failure("lost the connection to the X display");
            }
            int status = 0;
            // An exit before mapping is caught here; this call reaps the child, so end afterwards
            // sees ECHILD.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                throw Failure(program.name + " " + describeStatus(status) + " before showing a window." +
                              outputTail(output.get()));
            }
            const double remaining = deadline - nowMs();
            if (remaining <= 0) {
                throw Failure(program.name + " showed no window within " +
                              std::to_string(static_cast<int>(mapTimeoutMs / 1000)) + " s." +
                              outputTail(output.get()));
            }
            // The X connection wakes this at once; the short limit is for noticing an early exit.
            poll(&x, 1, static_cast<int>(std::min(remaining, 50.0)) + 1);
        }
    } catch (...) {
        // Any failure, including a throw from residentKb or sharedObjects, ends the child before
        // the exception is rethrown.
        end(pid);
        throw;
    }
}

// Sorts a copy; an even count averages the two middle values, so {3, 1, 4, 2} gives 2.5. main's
// samples always hold at least minimumRuns values.
template <typename T> double median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? static_cast<double>(values[n / 2])
                      : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

struct Medians {
    double ms;
    double rssMb;
    double sharedObjects;
};

// Each figure gets its own median, so the three may come from different launches; RSS is converted
// after the median, e.g. 52224 kB becomes 51.0 MiB.
Medians medians(const Program& p) {
    std::vector<double> ms;
    std::vector<long> rss;
    std::vector<std::size_t> objects;
    for (const Sample& s : p.samples) {
        ms.push_back(s.ms);
        rss.push_back(s.rssKb);
        objects.push_back(s.sharedObjects.size());
    }
    return {median(ms), median(rss) / 1024, median(objects)};
}

// Without a slash the whole string is kept, since npos + 1 wraps to 0.
std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

[[noreturn]] void usage(const char* message) {
    std::fprintf(stderr,
                 "%s\nUsage: startup_bench [--runs N] [--program-title T] [--minimal-title T] "
                 "[--shared-objects] [--verbose] PROGRAM MINIMAL\n",
                 message);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    bool listSharedObjects = false;
    bool verbose = false;
    // Index 0 belongs to the program and 1 to the minimal program, matching the order of the two
    // positional arguments.
    std::string titles[2];
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option needing a value that comes last falls through to the "--" branch and is
        // reported as missing its value.
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            char* rest = nullptr;
            const long n = std::strtol(argv[++i], &rest, 10);
            // The whole argument must be the number: "9x" and "6" are both rejected.
            if (*rest != '\0' || n < minimumRuns || n > 1000) {
                usage("--runs takes a number from 7 to 1000.");
            }
            runs = static_cast<int>(n);
        } else if (arg == "--program-title" && hasValue) {
            titles[0] = argv[++i];
        } else if (arg == "--minimal-title" && hasValue) {
            titles[1] = argv[++i];
        } else if (arg == "--shared-objects") {
            listSharedObjects = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg.starts_with("--")) {
            usage(("Unknown option or missing value: " + arg).c_str());
        } else {
            commands.push_back(arg);
        }
    }
    if (commands.size() != 2) {
        usage("Give the program and the minimal program.");
    }
    std::vector<Program> programs;
    for (int i = 0; i < 2; ++i) {
        programs.push_back({commands[i], baseName(commands[i]), titles[i], {}});
    }

    try {
        const Display display = openDisplay();
        // Within a run, programs are launched in order, first the program and then the minimal
        // program.
        for (int run = 1; run <= runs; ++run) {
            // Alternating spreads any drift in the machine's load over both programs alike.
            for (Program& p : programs) {
                p.samples.push_back(launch(display, p));
                if (verbose) {
                    const Sample& s = p.samples.back();
                    std::printf("run %2d  %-*s %8.1f ms %8.1f MiB %4zu shared objects\n", run,
                                static_cast<int>(std::max(programs[0].name.size(), programs[1].name.size())),
                                p.name.c_str(), s.ms, static_cast<double>(s.rssKb) / 1024,
                                s.sharedObjects.size());
                    std::fflush(stdout);
                }
            }
        }
        // Only reached when every launch succeeded; a Failure returns at once.
        xcb_disconnect(display.connection);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "startup_bench: %s\n", failure.what());
        return 1;
    }

    // The ratio below divides the program by the reference, so 450 ms against 150 ms prints 3.00.
    const Medians a = medians(programs[0]);
    const Medians b = medians(programs[1]);
    // At least 7 columns wide, so the header row stays aligned with short names.
    const int width =
        static_cast<int>(std::max({programs[0].name.size(), programs[1].name.size(), size_t{7}}));
    std::printf("Until the first window is mapped, median of %d launches each:\n", runs);
    std::printf("  %-*s %11s %12s %15s\n", width, "", "time", "RSS", "shared objects");
    for (const auto& [p, m] : {std::pair{&programs[0], a}, std::pair{&programs[1], b}}) {
        std::printf("  %-*s %8.1f ms %8.1f MiB %15.0f\n", width, p->name.c_str(), m.ms, m.rssMb,
                    m.sharedObjects);
    }
    std::printf("Time ratio (%s / %s): %.2f\n", programs[0].name.c_str(), programs[1].name.c_str(),
                a.ms / b.ms);
    std::printf("RSS difference: %+.1f MiB\n", a.rssMb - b.rssMb);

    if (listSharedObjects) {
        // Compares only the last launch of each; set_difference needs sorted ranges, which
        // std::set provides.
        const std::set<std::string>& mine = programs[0].samples.back().sharedObjects;
        const std::set<std::string>& theirs = programs[1].samples.back().sharedObjects;
        std::vector<std::string> extra;
        std::set_difference(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                            std::back_inserter(extra));
        std::printf("Shared objects %s maps and %s does not (last launch): %zu\n", programs[0].name.c_str(),
                    programs[1].name.c_str(), extra.size());
        for (const std::string& path : extra) {
            std::printf("  %s\n", path.c_str());
        }
    }
    return 0;
}
