// venlorin-import: a new chapter of the trainer from the learner's own sentences.
#include "core/chapter_files/chapter_paths.hpp"
#include "core/import/sentence_import.hpp"
#include "core/import/writing/chapter_leftovers.hpp"
#include "core/import/writing/chapter_writing.hpp"
#include "core/installation/install_folder.hpp"
#include "core/text/codec.hpp"
#include "import_report.hpp"
#include "installation_folder.hpp"
#include "options.hpp"
#include "progress_bar.hpp"
#include "stop_signals.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using namespace import_tool;
using namespace importing;

namespace {

// The exit statuses the usage text lists; a stop by signal n returns 128 + n instead of any of
// these.
enum Exit : int {
    done = 0,
    badUsage = 2,
    unreadable = 3,
    unknownFormat = 4,
    malformed = 5,
    noPair = 6,
    chapterExists = 7,
    cannotWrite = 8,
    notAllRecorded = 9,
};

// Inputs this large get a progress bar on a terminal.
constexpr std::size_t largeInput = std::size_t{1} << 20;

void fail(const std::string& message) {
    std::fprintf(stderr, "venlorin-import: %s\n", message.c_str());
}

void warn(const std::string& message) {
    std::fprintf(stderr, "venlorin-import: note: %s\n", message.c_str());
}

std::string unreadableBecause(ImportProblem::Unreadable why) {
    switch (why) {
    case ImportProblem::Unreadable::missing:
        return "there is no such file";
    case ImportProblem::Unreadable::folder:
        return "it is a folder";
    case ImportProblem::Unreadable::notRegular:
        return "it is not a regular file";
    case ImportProblem::Unreadable::tooLarge:
        return "it is larger than 100 MiB, more than any list of sentences";
    case ImportProblem::Unreadable::denied:
        break;
    }
    // Both denied and any value outside the enum end up here.
    return "permission denied";
}

std::string notTextBecause(InputEncoding encoding) {
    switch (encoding) {
    case InputEncoding::utf8:
        return "not UTF-8 text, though the file starts as UTF-8";
    case InputEncoding::utf16:
        return "not UTF-16 text";
    case InputEncoding::gbk:
        break;
    }
    return "not text in UTF-8 or GBK (a UTF-16 file needs its byte order mark)";
}

// The bar for a large input on a terminal, told the share of each step.
class Progress {
public:
    // When the bar is not interactive, report() returns a default ImportProgress, so reading runs
    // with no callback.
    explicit Progress(bool shown) : bar_(shown) {}
    ImportProgress report(const std::string& what) {
        if (!bar_.interactive()) {
            return {};
        }
        // Reading fills the first 60% of the bar and the later stage the next 30%, so halfway
        // through checking draws 0.6 + 0.15 = 0.75. The lambda captures this, so the Progress
        // object must outlive the read.
        return [this, what](ImportStage stage, double done) {
            if (stage == ImportStage::reading) {
                draw(0.6 * done, "reading " + what);
            } else {
                draw(0.6 + 0.3 * done, "checking the pairs");
            }
        };
    }
    void draw(double share, const std::string& label) {
        // The share is truncated to permille, and the label shows whole percent: 0.756 gives 756
        // and then "75%".
        const int permille = static_cast<int>(share * 1000);
        bar_.draw(permille, 1000, std::to_string(permille / 10) + "% " + label, false);
    }
    void finish() { bar_.finish(); }

private:
    tools::ProgressBar bar_;
};

std::uintmax_t totalSize(const std::vector<fs::path>& files) {
    std::uintmax_t total = 0;
    for (const fs::path& file : files) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        // A file whose size cannot be read counts as 0, so only the bar choice is affected; the
        // file's problem is left to the reading step.
        total += error ? 0 : size;
    }
    return total;
}

// venlorin-record, beside this program, on the new chapter; it tells its own progress and problems.
bool recordChapter(const fs::path& root, int chapter) {
    // Flushing stdout makes what this program printed appear before the child's output.
    std::fflush(stdout);
    const std::string recorder = (tools::ownFolder() / "venlorin-record").string();
    const std::string folder = root.string();
    const std::string number = std::to_string(chapter);
    // The arguments are the program, "--folder" with the root, and the chapter number, followed by
    // a null terminator. The cast matches posix_spawn's char* const* parameter.
    const char* const argv[] = {recorder.c_str(), "--folder", folder.c_str(), number.c_str(), nullptr};
    pid_t child = 0;
    // posix_spawn is given a full path, not a name to look up in PATH, so the recorder must sit in
    // this program's own folder. The child inherits the environment.
    if (::posix_spawn(&child, recorder.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        fail("chapter " + number + " is made, but " + recorder + " cannot be run to record it");
        return false;
    }
    int status = 0;
    // waitpid is retried on EINTR. The stop-signal handlers are installed without SA_RESTART, so a
    // caught signal can interrupt the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with status 0 counts as fully recorded; a nonzero status or death by a
    // signal returns false, which leads to exit 9.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return true;
    }
    fail("chapter " + number + " is made, but not every recording: venlorin-record " + number +
         " records the rest");
    return false;
}

// The message and exit code of a problem met while reading the files.
int report(const ImportProblem& problem, const ImportReading& reading, const FileNames& names,
           const Options& options) {
    // There are one or two names here, so a pair reads as "a.srt and b.srt".
    const std::string what = names.size() == 1 ? names[0] : names[0] + " and " + names[1];
    switch (problem.kind) {
    case ImportProblem::Kind::unknownFormat:
        fail(describe(problem.fault, Language::english).toStdString() +
             ": give --format tsv, csv, txt, json or srt");
        return Exit::unknownFormat;
    case ImportProblem::Kind::badRequest:
        fail(describe(problem.fault, Language::english).toStdString());
        return Exit::badUsage;
    case ImportProblem::Kind::unreadable:
        // problem.place.file is an index into names, in the order the files were given.
        fail("cannot read " + names[static_cast<std::size_t>(problem.place.file)] + ": " +
             unreadableBecause(problem.unreadable));
        return Exit::unreadable;
    case ImportProblem::Kind::notText: {
        fail(placeOf(problem.place, names) + ": " + notTextBecause(problem.encoding));
        const std::size_t lines = problem.badLines.size();
        // The count is given only when more than one line is bad; the --lossy hint is always
        // printed.
        warn((lines > 1 ? std::to_string(lines) + " lines hold bytes that are no text; " : std::string()) +
             "--lossy reads each bad sequence as U+FFFD (�) and imports the rest");
        return Exit::malformed;
    }
    case ImportProblem::Kind::malformed:
    case ImportProblem::Kind::unknownLayout:
        fail(placeOf(problem.place, names) + ": " + describe(problem.fault, Language::english).toStdString());
        // Both kinds get the same message shape, but malformed exits 5 and unknownLayout exits 4.
        return problem.kind == ImportProblem::Kind::malformed ? Exit::malformed : Exit::unknownFormat;
    case ImportProblem::Kind::noPair: {
        const auto& skipped = reading.chapter.skipped;
        listSkipped(skipped, names, options.listSkipped);
        std::string hint;
        // all_of is true for an empty list, which is why the hint below also requires at least one
        // skipped line.
        const bool oneLanguageOnly = std::all_of(skipped.begin(), skipped.end(), [](const Skipped& s) {
            return s.reason == SkipReason::oneLanguage;
        });
        // A single srt file in which every skipped cue held only one language suggests the user
        // has a pair of subtitle files.
        if (reading.kind == InputKind::bilingualSrt && !skipped.empty() && oneLanguageOnly) {
            hint = " (subtitles in two files? Give the English file, then the Chinese one)";
        }
        fail("no sentence pair found in " + what + hint + ". " + skippedSummary(skipped));
        return Exit::noPair;
    }
    case ImportProblem::Kind::sidesSwapped:
        fail(names.size() == 2 ? names[0] + " holds the Chinese and " + names[1] +
                                     " the English: give the English file first"
                               : "--english names the column of Chinese and --chinese that of English");
        return Exit::badUsage;
    }
    // Reached only for a kind value outside the enum.
    return Exit::malformed;
}

std::string encodingName(ChapterEncoding encoding) {
    return encoding == ChapterEncoding::gbk ? "GBK" : "UTF-8 with a byte order mark";
}

// Number, English, Chinese, and the other accepted answers when there are any.
void printPairs(const PreparedChapter& chapter) {
    for (std::size_t i = 0; i < chapter.pairs.size(); ++i) {
        const SentencePair& pair = chapter.pairs[i];
        // The alternatives follow a tab, joined by " | ": alternatives "a" and "b" print as "\ta |
        // b". No pair with alternatives gets a trailing tab.
        const QString also = pair.also.isEmpty() ? QString() : u'\t' + pair.also.join(QStringLiteral(" | "));
        std::printf("%zu\t%s\t%s%s\n", i + 1, pair.english.toStdString().c_str(),
                    pair.chinese.toStdString().c_str(), also.toStdString().c_str());
    }
}

// "2 pairs accept other answers too (ALSO.TXT).", or nothing.
std::string alternativesNote(const PreparedChapter& chapter) {
    const auto count = std::count_if(chapter.pairs.begin(), chapter.pairs.end(),
                                     [](const SentencePair& pair) { return !pair.also.isEmpty(); });
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + (count == 1 ? " pair accepts" : " pairs accept") + " other answers too (" +
           alternativesFileName + ").\n";
}

int run(const Options& options) {
    // This is checked before any file is read, so a system without GBK conversion fails at once
    // with exit 8.
    if (!codec::available()) {
        fail("this system cannot convert GBK (Qt was built without ICU), so no chapter can be written");
        return Exit::cannotWrite;
    }
    FileNames names;
    for (const fs::path& file : options.files) {
        names.push_back(file.string());
    }
    const std::string what = names.size() == 1 ? names[0] : names[0] + " and " + names[1];
    // The bar is shown only when stderr is a terminal and the files total at least 1 MiB.
    Progress progress(::isatty(STDERR_FILENO) == 1 && totalSize(options.files) >= largeInput);
    ImportRequest request{options.files, options.format, options.englishColumn, options.chineseColumn};
    request.lossy = options.lossy;
    ImportReading reading = readSentences(request, progress.report(what));
    progress.finish();
    // Named before any problem met after reading: they were read, whatever comes of it.
    listReplaced(reading.replacedLines, names, options.listSkipped);
    if (reading.problem) {
        return report(*reading.problem, reading, names, options);
    }
    // This is a reference into reading, so the clearing of its lines below changes reading.chapter
    // itself.
    PreparedChapter& chapter = reading.chapter;

    const tools::Installation found = tools::installationFolder(options.folder);
    if (!found.problem.empty()) {
        fail(found.problem);
        return Exit::cannotWrite;
    }
    const fs::path& root = found.folder;
    std::error_code error;
    // The error_code overload makes a failed check count as "no folder" rather than throw.
    if (!fs::is_directory(root, error)) {
        fail("there is no installation folder " + root.string());
        return Exit::cannotWrite;
    }
    const InstallFolder installation(root);
    if (!options.dryRun) {
        // A chapter that a stopped replacement left aside is back before the free number is found.
        tidyLeftovers(installation.locate("\\res"));
    }
    const int next = nextFreeChapter(installation);
    // An explicit --chapter wins, but next is still kept for the messages about gaps and existing
    // chapters.
    const int number = options.chapter > 0 ? options.chapter : next;
    const ChapterTarget target = inspectTarget(installation, number);
    if (!target.resIsFolder) {
        fail(root.string() +
             " has no chapters folder res/: is it the trainer's installation? (--folder names it)");
        return Exit::cannotWrite;
    }
    // An existing chapter is refused unless --replace was given, which parseOptions accepts only
    // together with --chapter.
    if (target.exists && !options.replace) {
        fail("chapter " + std::to_string(number) + " is already there (" + target.folder.string() +
             "): give --replace to replace it, or leave out --chapter to make chapter " +
             std::to_string(next));
        return Exit::chapterExists;
    }
    if (target.held) {
        fail("chapter " + std::to_string(number) +
             " is open in the trainer, which holds its files: close it or go to "
             "another chapter, then import again");
        return Exit::cannotWrite;
    }
    listSkipped(chapter.skipped, names, options.listSkipped);
    // Example: next is 4 and --chapter 6 is given, so the warning names chapter 4 as missing and
    // section=6 as the way to reach the new chapter.
    if (number > next) {
        warn("chapter " + std::to_string(next) + " is missing, and 下一章 stops there: chapter " +
             std::to_string(number) + " is reached by setting section=" + std::to_string(number) +
             " in log.ini");
    }
    // needsUtf8 names the source line that forced UTF-8; the warning appears only when that choice
    // was actually made.
    if (chapter.encoding() == ChapterEncoding::utf8 && chapter.needsUtf8) {
        warn("written in UTF-8 with a byte order mark, as " + placeOf(*chapter.needsUtf8, names) +
             " holds characters GBK lacks");
    }

    const std::string pairs =
        std::to_string(chapter.pairs.size()) + (chapter.pairs.size() == 1 ? " pair" : " pairs");
    // A dry run prints the pairs and what would happen, then exits 0. tidyLeftovers was not run
    // for it, and nothing on disk is touched.
    if (options.dryRun) {
        printPairs(chapter);
        std::printf("Chapter %d (dry run): %s would be written to %s in %s%s; nothing was written.\n", number,
                    pairs.c_str(), target.folder.c_str(), encodingName(chapter.encoding()).c_str(),
                    target.exists ? ", replacing the chapter there" : "");
        std::printf("%s", alternativesNote(chapter).c_str());
        if (!target.recordings.empty()) {
            std::printf("Its old recordings %s would be set aside.\n", target.recordings.c_str());
        }
        std::printf("%s\n", skippedSummary(chapter.skipped).c_str());
        return Exit::done;
    }

    // The bytes are encoded first; then the answer, prompt and alternative lines are emptied in
    // whichever alternative chapter.lines holds. Only bytes is written after this point, and the
    // pair count was already put into pairs.
    const ChapterBytes bytes = chapterBytes(chapter.lines);
    std::visit(
        [](auto& lines) {
            lines.answers.clear();
            lines.prompts.clear();
            lines.alternatives.clear();
        },
        chapter.lines);
    // Signals are caught only from here on, so a stop during reading ends the program at once.
    // During the write, writeChapter polls stopSignal() through the lambda.
    catchStopSignals();
    const ChapterWrite write =
        writeChapter(installation, number, bytes, options.replace, [] { return stopSignal() != 0; });
    switch (write.outcome) {
    case ChapterWrite::Outcome::written:
        break;
    case ChapterWrite::Outcome::stopped:
        fail("stopped by signal " + std::to_string(stopSignal()) + "; nothing was written");
        // As a shell reports a death by signal, the status is 128 plus its number: SIGINT, 2,
        // gives 130.
        return 128 + stopSignal();
    case ChapterWrite::Outcome::exists:
        // The target was free when inspected but present at write time; writeChapter leaves it
        // unchanged.
        fail("chapter " + std::to_string(number) + " appeared meanwhile (" + write.folder.string() +
             "); it is left "
             "as it is");
        return Exit::chapterExists;
    case ChapterWrite::Outcome::held:
        fail("chapter " + std::to_string(number) + " is open in the trainer: close it, then import again");
        return Exit::cannotWrite;
    case ChapterWrite::Outcome::cannotWrite:
        fail(write.problem + "; nothing was written");
        return Exit::cannotWrite;
    }
    std::printf("Chapter %d: %s written to %s in %s%s.\n", number, pairs.c_str(), write.folder.c_str(),
                encodingName(chapter.encoding()).c_str(),
                target.exists ? ", replacing the chapter there" : "");
    std::printf("%s", alternativesNote(chapter).c_str());
    // The old recordings of a replaced chapter are set aside because they belong to the old
    // sentences.
    if (!write.recordingsMovedTo.empty()) {
        std::printf(
            "The recordings that were there for chapter %d are now in %s; venlorin-record %d records the "
            "new sentences.\n",
            number, write.recordingsMovedTo.c_str(), number);
    }
    if (!write.recordingsLeft.empty()) {
        warn("the recordings in " + write.recordingsLeft.string() +
             " could not be set aside: they are of other "
             "sentences, and 朗 读 would play them");
    }
    std::printf("%s\n", skippedSummary(chapter.skipped).c_str());
    // Recording runs only after the summary is printed; if it fails, the chapter stays written and
    // the exit status is 9.
    if (options.record && !recordChapter(root, number)) {
        return Exit::notAllRecorded;
    }
    return Exit::done;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseOptions(argc, argv);
    if (const auto* usageError = std::get_if<UsageError>(&parsed)) {
        fail(usageError->message);
        std::fprintf(stderr, "Try 'venlorin-import --help'.\n");
        return Exit::badUsage;
    }
    const Options& options = std::get<Options>(parsed);
    // Help is checked before run(), and parseOptions returns early when help is set, so "--help"
    // needs no file.
    if (options.help) {
        std::fputs(usage("venlorin-import").c_str(), stdout);
        return Exit::done;
    }
    return run(options);
}
