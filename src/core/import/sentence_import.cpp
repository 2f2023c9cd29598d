/*
 * Takes an import from request to chapter. chooseFormat settles the input kind from the request's
 * format or the first file's extension. readTexts reads and decodes every file, and parsedInOrder
 * parses the texts and prepares the chapter. readSentences chains these and stops at the first
 * problem, and it refuses replaced bytes unless the request allows loss. When the pairs look
 * swapped, it reports that if the order was given; for two files without a given order it parses
 * again with the texts exchanged.
 */
#include "core/import/sentence_import.hpp"

#include "core/import/readers/delimited_parser.hpp"
#include "core/import/readers/json_parser.hpp"
#include "core/import/readers/line_pairs.hpp"
#include "core/import/readers/srt_parser.hpp"
#include "core/installation/whole_file.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <variant>

namespace fs = std::filesystem;

namespace importing {

namespace {

struct InputFormat {
    InputKind kind = InputKind::delimited;
    // For delimited files: the separator the extension suggests.
    QChar preferredSeparator = u'\t';
};

bool known(const std::string& format) {
    return format == "tsv" || format == "csv" || format == "txt" || format == "json" || format == "srt";
}

// Drops the leading dot and lowers ASCII letters, so Notes.CSV gives csv. A file without an
// extension gives an empty string, which known rejects.
std::string extensionOf(const fs::path& file) {
    std::string extension = file.extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

ImportProblem problem(ImportProblem::Kind kind, const Fault& fault = {}) {
    ImportProblem p;
    p.kind = kind;
    p.fault = fault;
    return p;
}

std::variant<InputFormat, ImportProblem> chooseFormat(const ImportRequest& request) {
    using Kind = ImportProblem::Kind;
    std::string format = request.format;
    const bool two = request.files.size() == 2;
    if (format.empty()) {
        // The first file decides. The second only causes a problem when its own extension is known
        // and differs, so a.srt with b.dat still reads as srt.
        format = extensionOf(request.files.front());
        if (!known(format)) {
            return problem(Kind::unknownFormat, {FaultKind::formatUnknown,
                                                 {QString::fromStdString(request.files.front().string())}});
        }
        if (two) {
            const std::string second = extensionOf(request.files.back());
            if (known(second) && second != format) {
                return problem(Kind::badRequest,
                               {FaultKind::formatsDiffer,
                                {QString::fromStdString(format), QString::fromStdString(second)}});
            }
        }
    }
    InputFormat chosen;
    // txt with one file is read as a table. With two files it goes to line pairs below, as does
    // any other format string that reaches this point.
    if (format == "tsv" || format == "csv" || (format == "txt" && !two)) {
        if (two) {
            return problem(Kind::badRequest, {FaultKind::oneFileFormat, {QString::fromStdString(format)}});
        }
        // csv prefers a comma; tsv and a single txt prefer a tab.
        chosen = {InputKind::delimited, format == "csv" ? QChar(u',') : QChar(u'\t')};
    } else if (format == "json") {
        if (two) {
            return problem(Kind::badRequest, {FaultKind::oneFileFormat, {QStringLiteral("JSON")}});
        }
        chosen = {InputKind::json};
    } else if (format == "srt") {
        // With two files, srt means one English and one Chinese file paired by time.
        chosen = {two ? InputKind::srtPair : InputKind::bilingualSrt};
    } else {
        chosen = {InputKind::linePairs};
    }
    // Choosing columns is refused for every kind but a delimited table.
    if (request.englishColumn > 0 && chosen.kind != InputKind::delimited) {
        return problem(Kind::badRequest, {FaultKind::columnsNotTable, {}});
    }
    return chosen;
}

// Works out from the file system why a read failed. The checks run in order, the first that holds
// gives the reason, and denied is what is left.
ImportProblem::Unreadable unreadableBecause(const fs::path& file, wholefile::Contents::Status status) {
    using Unreadable = ImportProblem::Unreadable;
    std::error_code error;
    if (status == wholefile::Contents::Status::missing) {
        return Unreadable::missing;
    }
    if (fs::is_directory(file, error)) {
        return Unreadable::folder;
    }
    if (!fs::is_regular_file(file, error)) {
        return Unreadable::notRegular;
    }
    if (fs::file_size(file, error) > largestInput) {
        return Unreadable::tooLarge;
    }
    return Unreadable::denied;
}

Parsed parse(const InputFormat& format, const std::vector<QString>& texts, const ImportRequest& request,
             const ProgressReport& progress) {
    switch (format.kind) {
    case InputKind::delimited:
        // Passes the separator the extension suggests and the request's column choices on to the
        // table parser.
        return parseDelimited(
            texts[0], {format.preferredSeparator, request.englishColumn, request.chineseColumn}, progress);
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

struct InputTexts {
    std::vector<QString> texts;
    // The lines holding bytes that are no text, read as U+FFFD, and the encoding of the first.
    std::vector<SourceLine> badLines;
    InputEncoding badEncoding = InputEncoding::gbk;
};

// The texts of the files, or why one cannot be read.
std::variant<InputTexts, ImportProblem> readTexts(const std::vector<fs::path>& files) {
    InputTexts read;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int index = static_cast<int>(i);
        wholefile::Contents contents = wholefile::read(files[i], largestInput);
        if (contents.status != wholefile::Contents::Status::read) {
            ImportProblem p;
            p.kind = ImportProblem::Kind::unreadable;
            p.place = {index, 0};
            p.unreadable = unreadableBecause(files[i], contents.status);
            return p;
        }
        DecodedInput decoded = decodeInput(contents.bytes);
        // Only the first file holding bad bytes sets the encoding; later files leave it as it is.
        if (read.badLines.empty() && !decoded.badLines.empty()) {
            read.badEncoding = decoded.encoding;
        }
        for (const int line : decoded.badLines) {
            // Each line is tagged with its file index, so in a two-file import the first file's
            // lines come before the second's.
            read.badLines.push_back({index, line});
        }
        read.texts.push_back(std::move(decoded.text));
    }
    return read;
}

// The pairs of texts read as `files`, the English one first.
ImportReading parsedInOrder(const InputFormat& format, const std::vector<QString>& texts,
                            const std::vector<fs::path>& files, const ImportRequest& request,
                            const ImportProgress& progress) {
    ImportReading reading;
    reading.kind = format.kind;
    reading.files = files;
    // Adapts the import callback to one stage. The inner lambda holds progress by reference, so it
    // must not be kept past this call.
    const auto stage = [&progress](ImportStage s) -> ProgressReport {
        if (!progress) {
            return {};
        }
        return [&progress, s](double done) { progress(s, done); };
    };
    const Parsed parsed = parse(format, texts, request, stage(ImportStage::reading));
    if (parsed.error) {
        // A malformed parse error stays malformed, and any other kind is reported as an unknown
        // layout; the parser's place is kept.
        reading.problem =
            problem(parsed.error->kind == ParseError::Kind::malformed ? ImportProblem::Kind::malformed
                                                                      : ImportProblem::Kind::unknownLayout,
                    parsed.error->fault);
        reading.problem->place = parsed.error->source;
        return reading;
    }
    reading.chapter = prepareChapter(parsed.pairs, stage(ImportStage::checking));
    // The parser's own skips go before the ones chapter preparation added.
    reading.chapter.skipped.insert(reading.chapter.skipped.begin(), parsed.skipped.begin(),
                                   parsed.skipped.end());
    // Reports noPair when no pair is left after preparation.
    if (reading.chapter.pairs.empty()) {
        reading.problem = problem(ImportProblem::Kind::noPair);
    }
    return reading;
}

} // namespace

ImportReading readSentences(const ImportRequest& request, const ImportProgress& progress) {
    ImportReading reading;
    reading.files = request.files;
    const auto chosen = chooseFormat(request);
    if (const auto* p = std::get_if<ImportProblem>(&chosen)) {
        reading.problem = *p;
        return reading;
    }
    const InputFormat& format = std::get<InputFormat>(chosen);
    reading.kind = format.kind;
    auto read = readTexts(request.files);
    if (auto* p = std::get_if<ImportProblem>(&read)) {
        reading.problem = std::move(*p);
        return reading;
    }
    InputTexts& input = std::get<InputTexts>(read);
    // Bad bytes stop the import unless lossy is set. The problem points at the first bad line and
    // carries all of them.
    if (!input.badLines.empty() && !request.lossy) {
        ImportProblem p;
        p.kind = ImportProblem::Kind::notText;
        p.place = input.badLines.front();
        p.encoding = input.badEncoding;
        p.badLines = std::move(input.badLines);
        reading.problem = std::move(p);
        return reading;
    }
    std::vector<QString>& texts = input.texts;
    reading = parsedInOrder(format, texts, request.files, request, progress);
    // This is non-empty only in a lossy import, since bad bytes otherwise stopped it above.
    reading.replacedLines = input.badLines;
    // Swap detection runs only on a reading that has no problem.
    if (reading.problem || !sidesLookSwapped(reading.chapter.pairs)) {
        return reading;
    }
    // The order counts as given when a column was chosen or two files were marked in order; a swap
    // is then reported, not undone.
    const bool orderGiven = request.englishColumn > 0 || (request.files.size() == 2 && request.filesInOrder);
    if (orderGiven) {
        reading.problem = problem(ImportProblem::Kind::sidesSwapped);
        return reading;
    }
    if (request.files.size() == 2) {
        // The texts are at hand: only their order changes.
        std::swap(texts[0], texts[1]);
        // The file paths are passed exchanged as well, so the places in the new reading name the
        // right file.
        reading = parsedInOrder(format, texts, {request.files[1], request.files[0]}, request, progress);
        // The bad lines follow their files. The indices flip, and stable_partition puts the new
        // first file's lines first while keeping each file's lines in order.
        for (SourceLine& line : input.badLines) {
            line.file = 1 - line.file;
        }
        std::stable_partition(input.badLines.begin(), input.badLines.end(),
                              [](const SourceLine& line) { return line.file == 0; });
        reading.replacedLines = std::move(input.badLines);
    }
    // A single file with no column chosen is returned as parsed even when it looks swapped.
    return reading;
}

} // namespace importing
