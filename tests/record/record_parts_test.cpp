// The parts of venlorin-record: its command line, reading a chapter's answers the trainer's way,
// WAV in and MP3 out (with the real speech library), putting a recording in place, and the
// worker processes.
#include "chapter_answers.hpp"
#include "mp3_encoding.hpp"
#include "mp3_frames.hpp"
#include "options.hpp"
#include "recording_file.hpp"
#include "speech_library.hpp"
#include "support/temp_dir.hpp"
#include "workers.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace record;
using record_test::parseMp3;

namespace {

// Reads the whole file in binary mode, so CR and other bytes come back unchanged. A file that
// cannot be opened gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists only the folder's own entries, without descending into subfolders. A scratch folder
// therefore shows up as a single name, and its contents never appear in the set.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

// ---- command line ----

struct OptionsCase {
    // The arguments after the program name; the test puts "venlorin-record" in front of them as
    // argv[0].
    std::vector<const char*> args;
    // Empty: accepted; else a part of the message.
    std::string error;
    // The expectations below are checked only when the case is accepted. Their defaults are what
    // an accepted command line gives without the option: no folder, jobs 0 and voice xiaoyu. The
    // chapter is kept as written, so "03" stays "03".
    std::string chapter = "";
    bool redo = false;
    std::string voice = "xiaoyu";
    int jobs = 0;
    std::string folder = "";
};

// Lets gtest print a failing case as the command line it stands for, with each argument quoted so
// that "/x y" shows its space.
void PrintTo(const OptionsCase& c, std::ostream* out) {
    *out << "venlorin-record";
    for (const char* arg : c.args) {
        *out << " '" << arg << "'";
    }
}

class CommandLine : public ::testing::TestWithParam<OptionsCase> {};

// An error case passes when the usage message contains the expected piece. An accepted case must
// match all five fields.
TEST_P(CommandLine, IsReadAsDocumented) {
    const OptionsCase& c = GetParam();
    std::vector<const char*> argv{"venlorin-record"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto parsed = parseOptions(static_cast<int>(argv.size()), argv.data());
    if (!c.error.empty()) {
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_NE(std::get<UsageError>(parsed).message.find(c.error), std::string::npos)
            << std::get<UsageError>(parsed).message;
        return;
    }
    // The streamed message is only built when the assertion fails, and at that point parsed holds
    // a UsageError.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
    const Options& o = std::get<Options>(parsed);
    EXPECT_EQ(o.chapter, c.chapter);
    EXPECT_EQ(o.redo, c.redo);
    EXPECT_EQ(o.voice, c.voice);
    EXPECT_EQ(o.jobs, c.jobs);
    EXPECT_EQ(o.folder.string(), c.folder);
}

// Fields follow OptionsCase's order: args, error, chapter, redo, voice, jobs, folder. For example,
// {"--jobs", "1", "2"} must give chapter "2" with jobs 1. "-1" is refused as an option, not taken
// as a chapter. Both 0 and 65 are refused for --jobs, and an empty "--folder=" counts as a missing
// folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(OptionsCase{{"4"}, "", "4"}, OptionsCase{{"03"}, "", "03"},
                      OptionsCase{{"--redo", "12"}, "", "12", true},
                      OptionsCase{{"2", "--voice", "xiaoyan"}, "", "2", false, "xiaoyan"},
                      OptionsCase{{"--voice=vixq", "2"}, "", "2", false, "vixq"},
                      OptionsCase{{"--jobs", "1", "2"}, "", "2", false, "xiaoyu", 1},
                      OptionsCase{{"--folder", "/x y", "2"}, "", "2", false, "xiaoyu", 0, "/x y"},
                      OptionsCase{{}, "which chapter"}, OptionsCase{{"four"}, "is a number"},
                      OptionsCase{{"-1"}, "unknown option"}, OptionsCase{{"1/../2"}, "is a number"},
                      OptionsCase{{"1", "2"}, "one chapter at a time"},
                      OptionsCase{{"--voice", "robot", "1"}, "unknown voice"},
                      OptionsCase{{"--jobs", "0", "1"}, "--jobs takes"},
                      OptionsCase{{"--jobs", "65", "1"}, "--jobs takes"},
                      OptionsCase{{"1", "--folder"}, "--folder needs"},
                      OptionsCase{{"--folder=", "1"}, "--folder needs"}));

// --help is accepted without a chapter. The usage text must name each option and the output file
// pattern.
TEST(CommandLine, HelpNeedsNoChapterAndTellsTheOptions) {
    const char* argv[] = {"venlorin-record", "--help"};
    const auto parsed = parseOptions(2, argv);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_TRUE(std::get<Options>(parsed).help);
    const std::string text = usage("venlorin-record");
    for (const char* part : {"<chapter>", "--redo", "--voice", "--folder", "--jobs", "split_<i>.mp3"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

TEST(CommandLine, EachVoiceGoesWithTheTrainersEngine) {
    EXPECT_EQ(engineOf("xiaoyu"), "intp65");
    EXPECT_EQ(engineOf("xiaoyan"), "intp65");
    EXPECT_EQ(engineOf("vixq"), "vivi21");
}

// ---- the chapter's answers ----

struct AnswersCase {
    // Also becomes the test's name through the lambda below, so it uses only letters and
    // underscores.
    const char* name;
    std::string bytes;
    std::vector<std::string> answers;
};

void PrintTo(const AnswersCase& c, std::ostream* out) {
    *out << c.name;
}

class ChapterAnswersRead : public ::testing::TestWithParam<AnswersCase> {};

// Chapter "4" is read from res/section4/TXT1.TXT under the install folder; each case only changes
// that file's bytes.
TEST_P(ChapterAnswersRead, AsTheTrainerNumbersItsQuestions) {
    TempDir dir;
    dir.write("res/section4/TXT1.TXT", GetParam().bytes);
    const ChapterAnswers read = readChapterAnswers(InstallFolder(dir.path()), "4");
    ASSERT_EQ(read.status, ChapterAnswers::Status::read);
    EXPECT_EQ(read.answers, GetParam().answers);
}

// An empty file still has status read and gives no answers. Byte 26 stops reading, so nothing
// after it counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterAnswersRead,
    ::testing::Values(AnswersCase{"crlf", "One.\r\nTwo.\r\nThree.\r\n", {"One.", "Two.", "Three."}},
                      AnswersCase{"no_final_break", "One.\nTwo.\nThree.", {"One.", "Two.", "Three."}},
                      AnswersCase{"empty_lines_at_the_end", "One.\nTwo.\n\n\n", {"One.", "Two."}},
                      // The trainer's loader passes over a blank line without making it a question.
                      AnswersCase{"blank_line_in_the_middle", "One.\n\nTwo.\n", {"One.", "Two."}},
                      AnswersCase{"spaces_only", "One.\n  \xA1\xA1\nTwo.\n", {"One.", "Two."}},
                      AnswersCase{"byte_26_ends_the_text", "One.\nTwo.\n\x1AThree.\n", {"One.", "Two."}},
                      AnswersCase{
                          "two_byte_characters_kept", "\xC4\xE3\xBA\xC3 Li.\n", {"\xC4\xE3\xBA\xC3 Li."}},
                      AnswersCase{"empty_file", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The checks step through each status in turn. With no section folder the status is noChapter.
// With only TXT2 present it is noAnswerFile. With TXT1 locked it is unreadable, and once the lock
// is released it is read.
TEST(ChapterAnswersRead, TellsAMissingChapterFromAMissingOrHeldAnswerFile) {
    TempDir dir;
    const InstallFolder folder(dir.path());
    EXPECT_EQ(readChapterAnswers(folder, "4").status, ChapterAnswers::Status::noChapter);
    dir.write("res/section4/TXT2.TXT", "x\n");
    EXPECT_EQ(readChapterAnswers(folder, "4").status, ChapterAnswers::Status::noAnswerFile);
    dir.write("res/section4/TXT1.TXT", "x\n");
    // The trainer holds the answer file of its current chapter exclusively.
    const int held = ::open(dir.file("res/section4/TXT1.TXT").c_str(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes flock return at once rather than wait, so a lock already held elsewhere fails
    // the assertion instead of hanging the test.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(readChapterAnswers(folder, "4").status, ChapterAnswers::Status::unreadable);
    ::close(held);
    EXPECT_EQ(readChapterAnswers(folder, "4").status, ChapterAnswers::Status::read);
}

// The folder and file names differ in letter case from res/section4/TXT1.TXT, yet the answers are
// still found.
TEST(ChapterAnswersRead, FindsTheFilesWhateverTheirLetterCase) {
    TempDir dir;
    dir.write("res/Section4/txt1.txt", "One.\n");
    const ChapterAnswers read = readChapterAnswers(InstallFolder(dir.path()), "4");
    ASSERT_EQ(read.status, ChapterAnswers::Status::read);
    EXPECT_EQ(read.answers, std::vector<std::string>{"One."});
}

// ---- MP3 out, of the library's real speech ----

class RealSpeech : public ::testing::Test {
protected:
    // VENLORIN_APP_DIR is a build-time definition. An empty problem string means the library
    // loaded; a failed ASSERT here stops the test before its body runs.
    void SetUp() override {
        const std::string problem = library_.open({fs::path(VENLORIN_APP_DIR)});
        ASSERT_EQ(problem, "");
        ASSERT_TRUE(library_.ready());
    }
    SpeechLibrary library_;
    TempDir dir_;
};

// The speech length is samples / channels / rate. For example, 32000 mono samples at 16000 Hz last
// 2.0 s, so the MP3 must last at least 2.0 s and less than 2.2 s.
TEST_F(RealSpeech, EncodesAWholeMp3StreamThatPlaysAsLongAsTheSpeech) {
    // Each sentence is copied into a std::string from the list of literals.
    for (const std::string sentence :
         {"Hi.", "Nice to meet you.", "The train to the airport leaves from platform nine every morning."}) {
        const fs::path wav = dir_.file("speech.wav");
        ASSERT_TRUE(library_.synthesize(sentence, wav, "intp65", "xiaoyu")) << sentence;
        const auto sound = wav::parse(fileBytes(wav));
        ASSERT_TRUE(sound) << sentence;
        const double speech = double(sound->samples.size()) / sound->channels / sound->sampleRate;
        const std::string mp3 = encodeMp3(*sound);
        const auto stream = parseMp3(mp3);
        ASSERT_TRUE(stream) << sentence;
        EXPECT_EQ(stream->sampleRate, sound->sampleRate) << sentence;
        // The encoder adds its delay and pads the last frame: well under a fifth of a second.
        EXPECT_GE(stream->seconds(), speech) << sentence;
        EXPECT_LT(stream->seconds(), speech + 0.2) << sentence;
    }
}

// Each of these texts is refused, and none of the attempts leaves a WAV file behind.
TEST_F(RealSpeech, RefusesNothingToSay) {
    for (const std::string text : {"", "...!", "\xC4\xE3\xBA\xC3", "   "}) {
        EXPECT_FALSE(library_.synthesize(text, dir_.file("speech.wav"), "intp65", "xiaoyu")) << text;
    }
    EXPECT_FALSE(fs::exists(dir_.file("speech.wav")));
}

TEST(Mp3Encoding, KeepsBothChannelsAndRefusesNoSamples) {
    // 22050 × 2 samples is one second of two interleaved channels.
    wav::Pcm stereo{22050, 2, std::vector<std::int16_t>(22050 * 2)};
    for (std::size_t i = 0; i < stereo.samples.size(); ++i) {
        // An amplitude of 8000 keeps every sample well inside the int16 range.
        stereo.samples[i] = std::int16_t(8000 * std::sin(double(i) / 20));
    }
    const auto stream = parseMp3(encodeMp3(stereo));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->sampleRate, 22050);
    EXPECT_NEAR(stream->seconds(), 1.0, 0.2);
    // Both an empty sample list and zero channels give an empty string rather than a stream.
    EXPECT_EQ(encodeMp3(wav::Pcm{16000, 1, {}}), "");
    EXPECT_EQ(encodeMp3(wav::Pcm{16000, 0, {1, 2}}), "");
}

TEST(Mp3Encoding, TakesOneOrTwoChannelsAt8To48kHz) {
    struct Case {
        int sampleRate, channels;
        bool encodable;
    };
    for (const Case c :
         {Case{16000, 1, true}, Case{8000, 2, true}, Case{48000, 1, true}, Case{16000, 3, false},
          Case{7999, 1, false}, Case{48001, 2, false}, Case{96000, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.sampleRate) + " Hz, " + std::to_string(c.channels) + " channels");
        // Each buffer holds a tenth of a second. For example, 16000 Hz × 1 channel / 10 = 1600
        // samples.
        const wav::Pcm speech{c.sampleRate, c.channels,
                              std::vector<std::int16_t>(c.sampleRate * c.channels / 10)};
        // encodableAsMp3 must agree with whether encodeMp3 returns bytes. Rates from 8000 to 48000
        // Hz with one or two channels pass; the cases just outside on each side fail.
        EXPECT_EQ(encodableAsMp3(speech), c.encodable);
        EXPECT_EQ(encodeMp3(speech).empty(), !c.encodable);
    }
}

TEST(SpeechLibraryOpen, NamesWhatItTriedWhenNoneIsThere) {
    SpeechLibrary library;
    TempDir dir;
    // Not a library at all, under the library's name.
    dir.write("libvideo.so", "junk");
    // The problem text must contain both the full path tried and the file name followed by a
    // colon. After the failure the library stays not ready, and synthesis is refused.
    const std::string problem = library.open({fs::path(dir.path())});
    EXPECT_NE(problem.find(dir.file("libvideo.so")), std::string::npos) << problem;
    EXPECT_NE(problem.find("libvideo.so:"), std::string::npos) << problem;
    EXPECT_FALSE(library.ready());
    EXPECT_FALSE(library.synthesize("Hello.", dir.file("x.wav"), "intp65", "xiaoyu"));
}

// ---- a recording put in place ----

TEST(RecordingFile, AppearsWholeUnderItsNameAndNothingElseIsLeft) {
    // Writing the same name twice replaces the content. Only the final name is left, with no
    // partial file beside it.
    TempDir dir;
    ASSERT_EQ(writeRecording(dir.path(), "split_1.mp3", "first"), 0);
    ASSERT_EQ(writeRecording(dir.path(), "split_1.mp3", "second"), 0);
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"split_1.mp3"});
    EXPECT_EQ(dir.read("split_1.mp3"), "second");
}

// The target name is a non-empty folder. writeRecording returns a nonzero error and removes its
// partial file, so only the folder remains.
TEST(RecordingFile, AFailureLeavesNoPartialFile) {
    TempDir dir;
    // The name is taken by a folder: the rename fails after the bytes are written.
    fs::create_directories(dir.file("split_2.mp3/inside"));
    EXPECT_NE(writeRecording(dir.path(), "split_2.mp3", "bytes"), 0);
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"split_2.mp3"});
    // A missing destination folder is reported as ENOENT; success is 0.
    EXPECT_EQ(writeRecording(dir.file("no such folder"), "split_3.mp3", "bytes"), ENOENT);
}

// Leftovers named after a dead pid are removed, including scratch folders together with their
// contents. Ones named after this process, a non-numeric pid such as "x", or no pid pattern at all
// are kept.
TEST(RecordingFile, StaleLeftoversOfDeadProcessesAreRemovedOthersKept) {
    TempDir dir;
    // A pid that is surely gone: a child that has been waited for.
    const pid_t gone = ::fork();
    // The child leaves through _exit so it runs none of the parent's exit handlers or buffered
    // output.
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    for (const std::string& name :
         std::vector<std::string>{".split_1.mp3." + dead + ".part", ".split_2.mp3." + alive + ".part",
                                  "split_3.mp3", ".split_4.mp3.x.part", "notes.txt"}) {
        dir.write(name, "x");
    }
    dir.write(".venlorin-record." + dead + ".tmp/question_1.wav", "x");
    dir.write(".venlorin-record." + alive + ".tmp/question_2.wav", "x");
    removeStalePartials(dir.path());
    EXPECT_EQ(names(dir.path()),
              (std::set<std::string>{".split_2.mp3." + alive + ".part", "split_3.mp3", ".split_4.mp3.x.part",
                                     "notes.txt", ".venlorin-record." + alive + ".tmp"}));
    // Both scratch and partial names embed the calling process's pid, which is what
    // removeStalePartials matches against.
    EXPECT_EQ(scratchName(), ".venlorin-record." + alive + ".tmp");
    EXPECT_EQ(partialName("split_9.mp3"), ".split_9.mp3." + alive + ".part");
}

// ---- worker processes ----

struct Seen {
    // The outcome each finished job reported, keyed by job number.
    std::map<int, int> finished; // job -> outcome
    std::map<int, WorkerEvent> died;
    std::vector<int> notReached;
};

// Collects events by kind and ignores started events. A job reported finished twice fails the
// test, and runJobs must return 0.
Seen runAll(int count, int workers, const std::function<JobResult(int)>& job) {
    Seen seen;
    // The callback fills seen, so events reach this process even though the jobs run elsewhere.
    const int stopped = runJobs(count, workers, job, [&](const WorkerEvent& e) {
        switch (e.kind) {
        case WorkerEvent::Kind::finished:
            EXPECT_FALSE(seen.finished.contains(e.job)) << "job " << e.job << " twice";
            seen.finished[e.job] = e.result.outcome;
            break;
        case WorkerEvent::Kind::workerDied:
            seen.died[e.job] = e;
            break;
        case WorkerEvent::Kind::notReached:
            seen.notReached.push_back(e.job);
            break;
        case WorkerEvent::Kind::started:
            break;
        }
    });
    EXPECT_EQ(stopped, 0);
    return seen;
}

TEST(Workers, EveryJobRunsOnceInAChildProcess) {
    const pid_t self = ::getpid();
    // A job returns job % 3 only when run outside the test's own process; otherwise it returns -1.
    // Each outcome matching job % 3 shows that every job ran in a child and that its result came
    // back.
    const Seen seen = runAll(40, 2, [&](int job) { return JobResult{::getpid() != self ? job % 3 : -1, 0}; });
    ASSERT_EQ(seen.finished.size(), 40u);
    for (const auto& [job, outcome] : seen.finished) {
        EXPECT_EQ(outcome, job % 3);
    }
    EXPECT_TRUE(seen.died.empty());
}

TEST(Workers, TwoWorkersWorkAtTheSameTime) {
    // Each job waits until both workers have one under way (up to a bound).
    TempDir dir;
    const std::string folder = dir.path();
    // Each job marks itself with a file and then polls for both marks, up to 500 × 10 ms = 5 s. If
    // the jobs ran one after the other, the first would time out and report 1.
    const Seen seen = runAll(2, 2, [&](int job) {
        std::ofstream(folder + "/" + std::to_string(job)).put('x');
        for (int i = 0; i < 500 && !(fs::exists(folder + "/0") && fs::exists(folder + "/1")); ++i) {
            ::usleep(10000);
        }
        return JobResult{fs::exists(folder + "/0") && fs::exists(folder + "/1") ? 0 : 1, 0};
    });
    EXPECT_EQ(seen.finished, (std::map<int, int>{{0, 0}, {1, 0}}));
}

TEST(Workers, AJobThatKillsItsWorkerIsReportedAndTheOthersStillRun) {
    // Job 3 dies by a signal and job 7 exits without returning a result. Both must be reported as
    // died with their signal or exit status, while the other ten finish and none is left not
    // reached.
    const Seen seen = runAll(12, 2, [](int job) {
        if (job == 3) {
            ::raise(SIGKILL);
        }
        if (job == 7) {
            // What the voices do on an error of theirs.
            ::_exit(255);
        }
        return JobResult{0, 0};
    });
    EXPECT_EQ(seen.finished.size(), 10u);
    ASSERT_TRUE(seen.died.contains(3));
    EXPECT_EQ(seen.died.at(3).signal, SIGKILL);
    ASSERT_TRUE(seen.died.contains(7));
    EXPECT_EQ(seen.died.at(7).signal, 0);
    EXPECT_EQ(seen.died.at(7).exitStatus, 255);
    EXPECT_TRUE(seen.notReached.empty());
}

TEST(Workers, ASingleWorkerDoesTheJobsInOrder) {
    TempDir dir;
    const std::string log = dir.file("order");
    // Each job reopens the log in append mode and adds its number. "01234" shows that the jobs ran
    // in order, each exactly once.
    runAll(5, 1, [&](int job) {
        std::ofstream(log, std::ios::app) << job;
        return JobResult{0, 0};
    });
    EXPECT_EQ(dir.read("order"), "01234");
}

} // namespace
