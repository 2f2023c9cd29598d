/*
 * Writes recordings as whole files and cleans up what interrupted runs leave. A recording is
 * written under a hidden name carrying this process's id and then renamed over split_<i>.mp3. The
 * pid in the partial and scratch names lets removeStalePartials tell the leftovers of dead
 * processes from those of live ones. Two fixed path buffers, one per CleanupSlot, hold what a
 * signal handler should unlink, and they are changed only while termination signals are blocked.
 */
#include "recording_file.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <system_error>
#include <unistd.h>

namespace record {

namespace {

constexpr std::string_view partialSuffix = ".part";
constexpr std::string_view scratchPrefix = ".venlorin-record.";
constexpr std::string_view scratchSuffix = ".tmp";

// Fixed buffers: a signal handler may only read plain memory.
std::array<std::array<char, PATH_MAX>, 2> registered{};

// Retries after EINTR and continues after short writes; any other negative or zero result ends
// with false.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Blocks the termination signals while a registration changes, so a handler never sees half a path.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&held, s);
        }
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

} // namespace

// E.g. split_3.mp3 in process 4242 becomes .split_3.mp3.4242.part, the shape removeStalePartials
// recognizes.
std::string partialName(const std::string& name) {
    return "." + name + "." + std::to_string(getpid()) + std::string(partialSuffix);
}

int writeRecording(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    const std::filesystem::path partial = folder / partialName(name);
    // Registered before open, so a signal at any point up to the rename removes the partial.
    removeOnSignal(CleanupSlot::recording, partial);
    // O_NOFOLLOW refuses a symlink at the partial name; O_TRUNC empties a leftover of the same
    // name.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        forgetOnSignal(CleanupSlot::recording);
        return error;
    }
    // errno is captured right after a failed write, before close can change it, and the first
    // error found is kept.
    int error = writeAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    // The rename stays within one folder and replaces any existing recording whole, as --redo
    // needs.
    if (error == 0 && ::rename(partial.c_str(), (folder / name).c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(partial.c_str());
    }
    forgetOnSignal(CleanupSlot::recording);
    return error;
}

std::string scratchName() {
    return std::string(scratchPrefix) + std::to_string(getpid()) + std::string(scratchSuffix);
}

void removeStalePartials(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // .split_<i>.mp3.<pid>.part and .venlorin-record.<pid>.tmp
        std::string_view rest = name;
        if (name.starts_with(".split_") && name.ends_with(partialSuffix)) {
            rest.remove_suffix(partialSuffix.size());
        } else if (name.starts_with(scratchPrefix) && name.ends_with(scratchSuffix)) {
            rest.remove_suffix(scratchSuffix.size());
        } else {
            continue;
        }
        // Once the suffix is gone, the pid follows the last dot: ".split_3.mp3.4242" gives "4242".
        const std::string_view digits = rest.substr(rest.find_last_of('.') + 1);
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
        // Only ESRCH, no such process, removes the entry; a process of another user gives EPERM
        // and keeps its files. pid > 0 keeps kill from addressing process groups.
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

void removeOnSignal(CleanupSlot slot, const std::filesystem::path& path) {
    const SignalsHeld held;
    auto& buffer = registered[static_cast<std::size_t>(slot)];
    const std::string& text = path.native();
    // A path that does not fit clears the slot instead, so the handler never unlinks a truncated
    // path; that file is then not removed on a signal.
    if (text.size() >= buffer.size()) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
}

void forgetOnSignal(CleanupSlot slot) {
    const SignalsHeld held;
    registered[static_cast<std::size_t>(slot)][0] = '\0';
}

// Uses only unlink and the fixed buffers, so it can run inside a signal handler.
void removeRegisteredFiles() {
    for (const auto& buffer : registered) {
        if (buffer[0] != '\0') {
            ::unlink(buffer.data());
        }
    }
}

} // namespace record
