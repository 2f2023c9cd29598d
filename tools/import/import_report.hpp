#pragma once
// What venlorin-import tells the learner: where in their files something is, the lines it
// skipped and why, and the counts.
#include "core/import/sentence_pairs.hpp"

#include <QString>
#include <string>
#include <vector>

namespace import_tool {

// The files as given on the command line; SourceLine::file indexes them.
using FileNames = std::vector<std::string>;

// "words.tsv, line 7".
std::string placeOf(const importing::SourceLine& source, const FileNames& files);

// The text on one terminal line: at most `characters`, "..." where it is cut.
std::string shortened(const QString& text, qsizetype characters = 60);

// On stderr, by reason: every skipped line with `all`, else the first few of each reason and how
// many more there are.
void listSkipped(const std::vector<importing::Skipped>& skipped, const FileNames& files, bool all);

// On stderr: the lines read with U+FFFD for bytes that are no text, all of them with `all`, else
// the first few and how many more there are.
void listReplaced(const std::vector<importing::SourceLine>& lines, const FileNames& files, bool all);

// "Skipped 3: 2 for an empty side, 1 for a duplicate of an earlier pair." or "Nothing skipped."
std::string skippedSummary(const std::vector<importing::Skipped>& skipped);

} // namespace import_tool
