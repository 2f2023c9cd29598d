// A write killed at any moment leaves the old file or the new one, never a torn one.
#include "core/settings/settings_file.hpp"
#include "support/temp_dir.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int keyCount = 24;

std::string keyName(int i) {
    return "key" + std::to_string(i);
}

// Long values make each write take long enough to be caught in the middle.
std::string value(int round, int key) {
    return std::string(2000 + key, static_cast<char>('a' + round % 26));
}

// The stopped writer holds a file of the folder open other than the settings file itself: the new
// copy it is writing.
bool writingANewCopy(pid_t writer, const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(writer) + "/fd", error)) {
        const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), error);
        if (!error && target.parent_path() == folder && target.filename() != "log.ini") {
            return true;
        }
    }
    return false;
}

TEST(SettingsAtomicWrite, KillInTheMiddleOfAWriteLeavesAWholeFile) {
    TempDir dir;
    const std::filesystem::path folder = std::filesystem::canonical(dir.path());
    SettingsFile settings(folder / "log.ini");
    for (int k = 0; k < keyCount; ++k) {
        settings.writeSetting("loginfo", keyName(k), value(0, k));
    }
    std::mt19937 random(20261211);
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 1;; ++round) {
                for (int k = 0; k < keyCount; ++k) {
                    settings.writeSetting("loginfo", keyName(k), value(round, k));
                }
            }
        }
        // Stopped at random moments until one falls in the middle of a write, then killed there.
        bool caughtWriting = false;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!caughtWriting && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            kill(child, SIGSTOP);
            waitpid(child, &status, WUNTRACED);
            caughtWriting = writingANewCopy(child, folder);
            if (!caughtWriting) {
                kill(child, SIGCONT);
            }
        }
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(caughtWriting) << "attempt " << attempt << ": no stop fell in the middle of a write";

        SettingsFile reader(folder / "log.ini");
        reader.load();
        for (int k = 0; k < keyCount; ++k) {
            const Text stored = reader.readSetting("loginfo", keyName(k), MISSING());
            ASSERT_NE(stored, MISSING()) << "attempt " << attempt << ", " << keyName(k) << " lost";
            ASSERT_EQ(stored.size(), value(0, k).size()) << "attempt " << attempt << ", " << keyName(k);
            ASSERT_EQ(stored.find_first_not_of(stored[0]), std::string::npos);
        }
    }
}

} // namespace
