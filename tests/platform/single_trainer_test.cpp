// One trainer per learner's folder: a trainer that holds the folder and does not answer keeps a
// second one out; one that was killed leaves the folder free for the next start at once; one that
// runs answers.
#include "platform/services/single_trainer.hpp"
#include "support/temp_dir.hpp"

#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A trainer in a process of its own that holds `folder` and then answers nothing until killed.
pid_t holdElsewhere(const std::filesystem::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        SingleTrainer holder(folder);
        const char claimed = holder.claim() == SingleTrainer::Claim::first ? '1' : '0';
        (void)write(ready[1], &claimed, 1);
        for (;;) {
            pause();
        }
    }
    char claimed = '0';
    const bool told = read(ready[0], &claimed, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    return told && claimed == '1' ? child : -1;
}

TEST(SingleTrainer, AHolderThatDoesNotAnswerKeepsOthersOutAndAKilledOneLeavesTheFolderFree) {
    TempDir folder;
    const pid_t holder = holdElsewhere(folder.path());
    ASSERT_GT(holder, 0);
    {
        SingleTrainer second(folder.path());
        EXPECT_EQ(second.claim(), SingleTrainer::Claim::unreachable);
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    SingleTrainer next(folder.path());
    EXPECT_EQ(next.claim(), SingleTrainer::Claim::first);
    SingleTrainer another(folder.path());
    EXPECT_EQ(another.claim(), SingleTrainer::Claim::unreachable) << "held by `next`, which is busy here";
}

TEST(SingleTrainer, ARunningHolderAnswersALaterStartAndIsToldToComeToTheFront) {
    TempDir folder;
    SingleTrainer running(folder.path());
    ASSERT_EQ(running.claim(), SingleTrainer::Claim::first);
    int wokenTimes = 0;
    QObject::connect(&running, &SingleTrainer::woken, [&wokenTimes] { ++wokenTimes; });

    for (int start = 1; start <= 2; ++start) {
        std::atomic<bool> done = false;
        SingleTrainer::Claim claimed = SingleTrainer::Claim::first;
        std::thread later([&] {
            SingleTrainer second(folder.path());
            claimed = second.claim();
            done = true;
        });
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        later.join();
        EXPECT_EQ(claimed, SingleTrainer::Claim::wokeTheRunning) << "start " << start;
        EXPECT_EQ(wokenTimes, start);
    }
}

} // namespace
