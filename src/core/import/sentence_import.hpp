#pragma once
// The learner's files read into a chapter ready to write: the format told by the first file's
// name (or given), each file decoded in its own encoding, parsed, and the pairs cleaned. The
// import command and the trainer's import window both read through here.
#include "core/import/readers/input_decoding.hpp"
#include "core/import/writing/chapter_preparation.hpp"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace importing {

enum class InputKind { delimited, json, bilingualSrt, srtPair, linePairs };

// Larger files are no list of sentences a learner made (a million pairs take some 100 MB), and
// reading one would take memory by the gigabyte.
constexpr std::size_t largestInput = std::size_t{100} << 20;

struct ImportRequest {
    // One file holding both languages, or the English file and the Chinese one.
    std::vector<std::filesystem::path> files;
    // tsv, csv, txt, json or srt; empty: from the first file's extension.
    std::string format;
    // Columns from 1; 0: found from the file.
    int englishColumn = 0;
    int chineseColumn = 0;
    // False when nothing says which of two files is English (files picked together in a dialog):
    // they are then taken the way round their contents show.
    bool filesInOrder = true;
    // Bytes that are no text read as U+FFFD, rather than the file refused.
    bool lossy = false;
};

struct ImportProblem {
    enum class Kind {
        // The format cannot be told from the name, or is none of those read.
        unknownFormat,
        // The files given do not fit the format (two JSON files, columns for subtitles, ...).
        badRequest,
        unreadable,
        // A file that is not text in the encoding it shows.
        notText,
        malformed,
        // Well formed, but nothing tells which part is English and which Chinese.
        unknownLayout,
        noPair,
        // The English file or column holds the Chinese, and the other way round.
        sidesSwapped,
    };
    enum class Unreadable { missing, folder, notRegular, tooLarge, denied };

    Kind kind = Kind::malformed;
    // For notText, malformed and unknownLayout the line; for unreadable and notText the file.
    SourceLine place;
    Unreadable unreadable = Unreadable::missing;
    InputEncoding encoding = InputEncoding::gbk;
    // For notText, every line of the files that holds bytes that are no text; place is the first.
    std::vector<SourceLine> badLines;
    // For badRequest, unknownFormat, malformed and unknownLayout: what is wrong.
    Fault fault;
};

enum class ImportStage { reading, checking };

// Told now and then how far a stage has got, from 0 to 1.
using ImportProgress = std::function<void(ImportStage stage, double done)>;

struct ImportReading {
    InputKind kind = InputKind::delimited;
    // As read: the English file first.
    std::vector<std::filesystem::path> files;
    // With noPair, what was skipped and why.
    PreparedChapter chapter;
    // Read lossy: the lines where bytes that are no text were read as U+FFFD.
    std::vector<SourceLine> replacedLines;
    std::optional<ImportProblem> problem;
};

ImportReading readSentences(const ImportRequest& request, const ImportProgress& progress = {});

} // namespace importing
