// The trainer answering on the real record, named on the command line, in the installation named
// second: submission i answers question i + 1, wrong when i is a multiple of 3, from the third
// argument up to the fourth, less one. Each number is printed once the trainer has shown the
// submission's result; the kill test ends this program at random moments and checks that every
// number printed is in the record. With a fifth, a synced folder: what the record kept is written out
// there and the other computers' files are merged, at the start, every few submissions and at the end.
#include "core/sync/study_sync.hpp"
#include "core/text/codec.hpp"
#include "platform/record/sqlite_record.hpp"
#include "platform/services/qt_services.hpp"
#include "support/fakes.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The learner sees the result of a submission in a message box: that is when it counts as shown.
class ReportingMessages final : public MessageBoxService {
public:
    MessageAnswer show(MessageKind, const Text&, const Text&) override {
        std::printf("%d\n", submission);
        std::fflush(stdout);
        // Stays on the question: the loop chooses the next one itself.
        return MessageAnswer::no;
    }
    int submission = -1;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s RECORD INSTALLATION FIRST END [SYNCED_FOLDER]\n", argv[0]);
        return 2;
    }
    SqliteRecord record(argv[1]);
    ReportingMessages messages;
    FakeServices fakes;
    SystemClock clock;
    const InstallFolder folder(argv[2]);
    PreferencesStore preferences(folder.locate("\\log.ini"));
    Skins skins(folder, fakes.skins);
    Hotkeys hotkeys(fakes.hotkeys);
    FakeView view;
    Trainer trainer(
        view, {messages, fakes.sound, fakes.end, fakes.events, fakes.speech, fakes.agreement, record, clock},
        folder, {preferences, skins, hotkeys});
    trainer.startUp();
    trainer.resumeStoredPosition();
    if (fakes.end.ended != 0) {
        std::fprintf(stderr, "the trainer could not start\n");
        return 1;
    }
    std::optional<StudySync> sync;
    if (argc == 6 && !sync.emplace(record, clock, folder).choose(argv[5])) {
        std::fprintf(stderr, "the synced folder cannot be used\n");
        return 1;
    }
    const auto syncNow = [&] {
        if (sync && !sync->writeOut()) {
            std::fprintf(stderr, "could not write out\n");
            std::exit(1);
        }
        // Small parts: a kill falls in a merge often.
        bool more = sync.has_value();
        while (more) {
            const MergeOutcome part = sync->mergeIn(500);
            if (part.failed) {
                std::fprintf(stderr, "could not merge\n");
                std::exit(1);
            }
            more = part.more;
        }
    };
    const int first = std::atoi(argv[3]);
    const int end = std::atoi(argv[4]);
    for (int i = first; i < end; ++i) {
        messages.submission = i;
        trainer.goToQuestion(i);
        const std::string number = std::to_string(i);
        trainer.submitAnswer(i % 3 == 0 ? "answer " + number : "Sentence " + number + ".");
        if (view.status == codec::gbk("学习记录无法保存，本次运行中的答题不再记录")) {
            std::fprintf(stderr, "submission %d was not kept\n", i);
            return 1;
        }
        // After a result was shown, so that kills fall in the middle of it.
        if (i == first || i % 25 == 0) {
            syncNow();
        }
    }
    syncNow();
    return 0;
}
