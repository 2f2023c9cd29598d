// venlorin-import: a new chapter of the trainer from the learner's own sentences.
#include "core/files/install_folder.hpp"
#include "core/files/whole_file.hpp"
#include "core/import/chapter_leftovers.hpp"
#include "core/import/chapter_preparation.hpp"
#include "core/import/chapter_writing.hpp"
#include "core/import/delimited_parser.hpp"
#include "core/import/input_decoding.hpp"
#include "core/import/json_parser.hpp"
#include "core/import/line_pairs.hpp"
#include "core/import/srt_parser.hpp"
#include "core/text/codec.hpp"
#include "import_report.hpp"
#include "input_format.hpp"
#include "installation_folder.hpp"
#include "options.hpp"
#include "progress_bar.hpp"
#include "stop_signals.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace import_tool;
using namespace importing;

namespace {

enum Exit : int {
    done = 0,
    badUsage = 2,
    unreadable = 3,
    unknownFormat = 4,
    malformed = 5,
    noPair = 6,
    chapterExists = 7,
    cannotWrite = 8,
};

// Larger files are no list of sentences a learner made (a million pairs take some 100 MB), and
// reading one would take memory by the gigabyte.
constexpr std::size_t largestInput = std::size_t{100} << 20;
// Inputs this large get a progress bar on a terminal.
constexpr std::size_t largeInput = std::size_t{1} << 20;

void fail(const std::string& message) {
    std::fprintf(stderr, "venlorin-import: %s\n", message.c_str());
}

void warn(const std::string& message) {
    std::fprintf(stderr, "venlorin-import: note: %s\n", message.c_str());
}

// Why a file cannot be read, as the learner can act on it.
std::string unreadableBecause(const fs::path& file, wholefile::Contents::Status status) {
    std::error_code error;
    if (status == wholefile::Contents::Status::missing) {
        return "there is no such file";
    }
    if (fs::is_directory(file, error)) {
        return "it is a folder";
    }
    if (!fs::is_regular_file(file, error)) {
        return "it is not a regular file";
    }
    if (fs::file_size(file, error) > largestInput) {
        return "it is larger than 100 MiB, more than any list of sentences";
    }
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
    explicit Progress(bool shown) : bar_(shown) {}
    ProgressReport step(double from, double to, const std::string& label) {
        if (!bar_.interactive()) {
            return {};
        }
        return [this, from, to, label](double done) { draw(from + (to - from) * done, label); };
    }
    void draw(double share, const std::string& label) {
        const int permille = static_cast<int>(share * 1000);
        bar_.draw(permille, 1000, std::to_string(permille / 10) + "% " + label, false);
    }
    void finish() { bar_.finish(); }

private:
    tools::ProgressBar bar_;
};

Parsed parseInputs(const InputFormat& format, const std::vector<QString>& texts, const Options& options,
                   const ProgressReport& progress) {
    switch (format.kind) {
    case InputKind::delimited:
        return parseDelimited(
            texts[0], {format.preferredSeparator, options.englishColumn, options.chineseColumn}, progress);
    case InputKind::json:
        return parseJson(texts[0], progress);
    case InputKind::bilingualSrt:
        return parseBilingualSrt(texts[0], progress);
    case InputKind::srtPair:
        return parseSrtPair(texts[0], texts[1], progress);
    case InputKind::linePairs:
        return parseLinePairs(texts[0], texts[1], progress);
    }
    return {};
}

std::string encodingName(ChapterEncoding encoding) {
    return encoding == ChapterEncoding::gbk ? "GBK" : "UTF-8 with a byte order mark";
}

void printPairs(const PreparedChapter& chapter) {
    for (std::size_t i = 0; i < chapter.pairs.size(); ++i) {
        std::printf("%zu\t%s\t%s\n", i + 1, chapter.pairs[i].english.toStdString().c_str(),
                    chapter.pairs[i].chinese.toStdString().c_str());
    }
}

int run(const Options& options) {
    const auto chosen = chooseFormat(options);
    if (const auto* problem = std::get_if<FormatProblem>(&chosen)) {
        fail(problem->message);
        return problem->unknown ? Exit::unknownFormat : Exit::badUsage;
    }
    const InputFormat& format = std::get<InputFormat>(chosen);
    if (!codec::available()) {
        fail("this system cannot convert GBK (Qt was built without ICU), so no chapter can be written");
        return Exit::cannotWrite;
    }

    FileNames names;
    std::vector<std::string> contents;
    std::size_t totalBytes = 0;
    for (const fs::path& file : options.files) {
        names.push_back(file.string());
        wholefile::Contents read = wholefile::read(file, largestInput);
        if (read.status != wholefile::Contents::Status::read) {
            fail("cannot read " + file.string() + ": " + unreadableBecause(file, read.status));
            return Exit::unreadable;
        }
        totalBytes += read.bytes.size();
        contents.push_back(std::move(read.bytes));
    }
    Progress progress(::isatty(STDERR_FILENO) == 1 && totalBytes >= largeInput);

    std::vector<QString> texts;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        DecodedInput decoded = decodeInput(contents[i]);
        if (decoded.badLine != 0) {
            progress.finish();
            fail(placeOf({static_cast<int>(i), decoded.badLine}, names) + ": " +
                 notTextBecause(decoded.encoding));
            return Exit::malformed;
        }
        texts.push_back(std::move(decoded.text));
        contents[i] = {};
    }

    const std::string what = names.size() == 1 ? names[0] : names[0] + " and " + names[1];
    const Parsed parsed = parseInputs(format, texts, options, progress.step(0.0, 0.6, "reading " + what));
    if (parsed.error) {
        progress.finish();
        fail(placeOf(parsed.error->source, names) + ": " + parsed.error->message.toStdString());
        return parsed.error->kind == ParseError::Kind::malformed ? Exit::malformed : Exit::unknownFormat;
    }
    texts.clear();
    PreparedChapter chapter = prepareChapter(parsed.pairs, progress.step(0.6, 0.9, "checking the pairs"));
    chapter.skipped.insert(chapter.skipped.begin(), parsed.skipped.begin(), parsed.skipped.end());
    progress.finish();

    if (chapter.pairs.empty()) {
        listSkipped(chapter.skipped, names, options.listSkipped);
        std::string hint;
        const bool oneLanguageOnly =
            std::all_of(chapter.skipped.begin(), chapter.skipped.end(),
                        [](const Skipped& s) { return s.reason == SkipReason::oneLanguage; });
        if (format.kind == InputKind::bilingualSrt && !chapter.skipped.empty() && oneLanguageOnly) {
            hint = " (subtitles in two files? Give the English file, then the Chinese one)";
        }
        fail("no sentence pair found in " + what + hint + ". " + skippedSummary(chapter.skipped));
        return Exit::noPair;
    }
    const bool orderFromCommandLine = names.size() == 2 || options.englishColumn > 0;
    if (orderFromCommandLine && sidesLookSwapped(chapter.pairs)) {
        fail(names.size() == 2 ? names[0] + " holds the Chinese and " + names[1] +
                                     " the English: give the English file first"
                               : "--english names the column of Chinese and --chinese that of English");
        return Exit::badUsage;
    }

    const fs::path root = tools::installationFolder(options.folder);
    std::error_code error;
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
    const int number = options.chapter > 0 ? options.chapter : next;
    const ChapterTarget target = inspectTarget(installation, number);
    if (!target.resIsFolder) {
        fail(root.string() +
             " has no chapters folder res/: is it the trainer's installation? (--folder names it)");
        return Exit::cannotWrite;
    }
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
    if (number > next) {
        warn("chapter " + std::to_string(next) + " is missing, and 下一章 stops there: chapter " +
             std::to_string(number) + " is reached by setting section=" + std::to_string(number) +
             " in log.ini");
    }
    if (chapter.encoding == ChapterEncoding::utf8 && chapter.needsUtf8) {
        warn("written in UTF-8 with a byte order mark, as " + placeOf(*chapter.needsUtf8, names) +
             " holds characters GBK lacks");
    }

    const std::string pairs =
        std::to_string(chapter.pairs.size()) + (chapter.pairs.size() == 1 ? " pair" : " pairs");
    if (options.dryRun) {
        printPairs(chapter);
        std::printf("Chapter %d (dry run): %s would be written to %s in %s%s; nothing was written.\n", number,
                    pairs.c_str(), target.folder.c_str(), encodingName(chapter.encoding).c_str(),
                    target.exists ? ", replacing the chapter there" : "");
        if (!target.recordings.empty()) {
            std::printf("Its old recordings %s would be set aside.\n", target.recordings.c_str());
        }
        std::printf("%s\n", skippedSummary(chapter.skipped).c_str());
        return Exit::done;
    }

    const ChapterBytes bytes{chapterFileBytes(chapter.answers, chapter.encoding),
                             chapterFileBytes(chapter.prompts, chapter.encoding)};
    chapter.answers.clear();
    chapter.prompts.clear();
    catchStopSignals();
    const ChapterWrite write =
        writeChapter(installation, number, bytes, options.replace, [] { return stopSignal() != 0; });
    switch (write.outcome) {
    case ChapterWrite::Outcome::written:
        break;
    case ChapterWrite::Outcome::stopped:
        fail("stopped by signal " + std::to_string(stopSignal()) + "; nothing was written");
        return 128 + stopSignal();
    case ChapterWrite::Outcome::exists:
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
                encodingName(chapter.encoding).c_str(), target.exists ? ", replacing the chapter there" : "");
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
    if (options.help) {
        std::fputs(usage("venlorin-import").c_str(), stdout);
        return Exit::done;
    }
    return run(options);
}
