// venlorin-record: recordings of a chapter's answers, for the trainer's 朗 读.
#include "chapter_answers.hpp"
#include "core/chapter_files/chapter_paths.hpp"
#include "core/installation/install_folder.hpp"
#include "core/text/codec.hpp"
#include "installation_folder.hpp"
#include "music_folder.hpp"
#include "options.hpp"
#include "progress.hpp"
#include "record_question.hpp"
#include "recording_file.hpp"
#include "speech_library.hpp"
#include "workers.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace record;

namespace {

// Exit statuses, as the usage text lists them; a run stopped by signal n returns 128 + n instead,
// which lies outside this enum.
enum Exit : int { done = 0, someMissing = 1, badUsage = 2, noChapter = 3, notWritable = 4, noSpeech = 5 };

// Every diagnostic goes to stderr as one line with the program's name in front.
void fail(const std::string& message) {
    std::fprintf(stderr, "venlorin-record: %s\n", message.c_str());
}

// The sentence as the learner knows it, short enough for one line.
std::string shown(const Text& answer) {
    // The answer is kept in the trainer's encoding; converting it first makes the cut count
    // characters, not bytes. E.g. a 70-character sentence keeps its first 57 and gains "...", 60
    // in all.
    QString sentence = codec::toUnicode(answer);
    if (sentence.size() > 60) {
        sentence = sentence.left(57) + QStringLiteral("...");
    }
    return QStringLiteral("\"%1\"").arg(sentence).toStdString();
}

// The reason that ends a question's failure line. Worker-level kinds are handled first because for
// them event.result holds no outcome from recordQuestion; every other kind falls through to the
// outcome.
std::string why(const WorkerEvent& event) {
    switch (event.kind) {
    case WorkerEvent::Kind::workerDied:
        // A nonzero signal means the worker was killed by it; otherwise its exit status is
        // reported.
        return event.signal != 0
                   ? "the speech library crashed on it (signal " + std::to_string(event.signal) + ")"
                   : "the speech library ended on it (exit status " + std::to_string(event.exitStatus) + ")";
    case WorkerEvent::Kind::notReached:
        return "it was never reached: the workers kept failing";
    default:
        break;
    }
    switch (event.result.outcome) {
    case Outcome::unspeakable:
        return "the voice cannot speak it (nothing in it to read aloud?)";
    case Outcome::speechUnreadable:
        return "the speech library wrote no usable WAV file";
    case Outcome::notEncoded:
        return "the MP3 encoder refused the speech";
    case Outcome::notWritten:
        return std::string("it could not be written: ") + std::strerror(event.result.error);
    default:
        return "unknown failure";
    }
}

// The installation and chapter are checked, and the missing recordings counted, before the speech
// library is loaded or anything is written, so a run with nothing to do changes nothing.
int run(const Options& options) {
    catchStopSignals();
    const tools::Installation found = tools::installationFolder(options.folder);
    if (!found.problem.empty()) {
        fail(found.problem);
        return Exit::noChapter;
    }
    const fs::path& root = found.folder;
    std::error_code error;
    // The error_code form makes an unreadable path count as no folder instead of throwing.
    if (!fs::is_directory(root, error)) {
        fail("there is no installation folder " + root.string());
        return Exit::noChapter;
    }
    const InstallFolder installation(root);
    const Text chapter = options.chapter;
    // read.answers is meaningful only when the status is read, which the switch below ensures
    // before any use.
    const ChapterAnswers read = readChapterAnswers(installation, chapter);
    switch (read.status) {
    case ChapterAnswers::Status::noChapter:
        fail("there is no chapter " + chapter + " in " + root.string() + " (no folder " +
             read.folder.string() + ")");
        return Exit::noChapter;
    case ChapterAnswers::Status::noAnswerFile:
        fail("chapter " + chapter + " has no answer file TXT1.TXT in " + read.folder.string());
        return Exit::noChapter;
    case ChapterAnswers::Status::unreadable:
        fail("cannot read " + read.answerFile.string() +
             ": it is not a readable file, or another program holds it (the trainer, open at this chapter?)");
        return Exit::noChapter;
    case ChapterAnswers::Status::read:
        break;
    }
    // A readable TXT1.TXT may still hold no answer; then nothing is recorded and no library is
    // loaded.
    if (read.answers.empty()) {
        fail("chapter " + chapter + " has no questions: " + read.answerFile.string() +
             " has no answer to read");
        return Exit::noChapter;
    }
    const int questions = static_cast<int>(read.answers.size());
    const fs::path music = installation.locate(recordingsFolder(chapter));

    std::vector<int> todo;
    {
        const auto present = lowerCaseNames(music);
        // Questions are numbered from 1, matching answers[q - 1]; with --redo every question is
        // queued, otherwise only those whose recording name is absent from the folder.
        for (int q = 1; q <= questions; ++q) {
            if (options.redo || !present.contains(recordingName(q))) {
                todo.push_back(q);
            }
        }
    }
    // E.g. 20 questions with 15 recordings present gives 5 to do and kept = 15.
    const int kept = questions - static_cast<int>(todo.size());
    if (todo.empty()) {
        std::printf("Chapter %s: all %d recordings are there, in %s (--redo records them again).\n",
                    chapter.c_str(), questions, music.c_str());
        return Exit::done;
    }

    SpeechLibrary library;
    std::vector<fs::path> libraryFolders{root};
    // The modules folder is added only when it is not the installation folder; if the two cannot
    // be compared, equivalent reports false and the modules folder is tried as well.
    if (!found.modules.empty() && !fs::equivalent(found.modules, root, error)) {
        libraryFolders.push_back(found.modules);
    }
    if (const std::string problem = library.open(libraryFolders); !problem.empty()) {
        fail(problem);
        return Exit::noSpeech;
    }
    // ready() runs the library's initialization, which must report success before any synthesis.
    if (!library.ready()) {
        fail("the speech library " + library.location() + " has no voices ready");
        return Exit::noSpeech;
    }

    // Prepared only after the speech library works, so a run without speech never creates the
    // recordings folder.
    const PreparedFolder prepared = prepareMusicFolder(music);
    if (!prepared.problem.empty()) {
        fail(prepared.problem);
        return Exit::notWritable;
    }
    // Runs after prepareMusicFolder: this process's own scratch folder carries a live pid and is
    // kept.
    removeStalePartials(music);

    const RecordingSetup setup{&library, engineOf(options.voice), options.voice, music, prepared.scratch};

    // sysconf returns -1 when it cannot tell, so max gives at least one worker. The printed count
    // is capped by the work, e.g. 8 processors and 3 questions prints 3.
    const int workers =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    std::printf("Chapter %s: recording %zu of %d questions into %s with the voice %s (%d at a time).\n",
                chapter.c_str(), todo.size(), questions, music.c_str(), options.voice.c_str(),
                std::min(workers, static_cast<int>(todo.size())));
    std::fflush(stdout);

    // The bar is drawn only when stderr, where it is drawn, is a terminal.
    Progress progress(static_cast<int>(todo.size()), ::isatty(STDERR_FILENO) == 1);
    int recorded = 0;
    std::vector<int> failed;
    const int stopped = runJobs(
        static_cast<int>(todo.size()), workers,
        [&](int job) {
            const int q = todo[static_cast<std::size_t>(job)];
            return recordQuestion(setup, q, read.answers[static_cast<std::size_t>(q - 1)]);
        },
        [&](const WorkerEvent& event) {
            // started events are not counted; each other event advances the progress once, so its
            // count reaches the number of jobs.
            if (event.kind == WorkerEvent::Kind::started) {
                return;
            }
            const int q = todo[static_cast<std::size_t>(event.job)];
            const std::string name = recordingName(q);
            // Only a finished job with outcome recorded counts; a dead worker, an unreached job or
            // any other outcome is a failure.
            if (event.kind == WorkerEvent::Kind::finished && event.result.outcome == Outcome::recorded) {
                ++recorded;
                progress.advance(name + " recorded");
                return;
            }
            failed.push_back(q);
            progress.problem("venlorin-record: question " + std::to_string(q) + " " +
                             shown(read.answers[static_cast<std::size_t>(q - 1)]) + ": no " + name + ", " +
                             why(event));
            progress.advance(name + " not recorded");
        });
    progress.finish();
    // The scratch folder is removed whether or not the run was stopped.
    fs::remove_all(prepared.scratch, error);
    // Only a folder this run made is removed; rmdir leaves it if anything else is in it.
    if (prepared.created && recorded == 0) {
        // Nothing to play: the trainer keeps saying the chapter has no recordings.
        ::rmdir(music.c_str());
    }

    if (stopped != 0) {
        fail("stopped by signal " + std::to_string(stopped) + " after " + std::to_string(recorded) +
             " recordings; run it again to record the rest");
        // Same convention as a shell's status for a process ended by a signal.
        return 128 + stopped;
    }
    std::printf("Chapter %s: %d recorded, %d already there", chapter.c_str(), recorded, kept);
    if (!failed.empty()) {
        // Failures arrive in completion order, so they are sorted before listing, e.g. "3, 7, 12".
        std::sort(failed.begin(), failed.end());
        std::string list;
        for (const int q : failed) {
            list += (list.empty() ? "" : ", ") + std::to_string(q);
        }
        std::printf(", %zu not recorded (question%s %s)", failed.size(), failed.size() > 1 ? "s" : "",
                    list.c_str());
    }
    std::printf(".\n");
    return failed.empty() ? Exit::done : Exit::someMissing;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseOptions(argc, argv);
    if (const auto* usageError = std::get_if<UsageError>(&parsed)) {
        fail(usageError->message);
        std::fprintf(stderr, "Try 'venlorin-record --help'.\n");
        return Exit::badUsage;
    }
    const Options& options = std::get<Options>(parsed);
    // --help is honoured even without a chapter, since parseOptions accepts that case.
    if (options.help) {
        std::fputs(usage("venlorin-record").c_str(), stdout);
        return Exit::done;
    }
    return run(options);
}
