// The attempts exported as CSV: read back field for field whatever the learner typed, and written
// whole or not at all.
#include "core/record/attempts_csv.hpp"
#include "core/record/unavailable_record.hpp"
#include "support/fakes.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180 as a spreadsheet reads it; `rest` is what follows the byte order mark.
Rows parseCsv(const std::string& rest) {
    // Starts with one row holding one empty field. Characters append to the last field, a comma
    // opens a new field, and a CRLF opens a new row.
    Rows rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote, and a single quote closes the
            // quoting. CR, LF and commas inside quotes stay in the field.
            if (c == '"' && i + 1 < rest.size() && rest[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') {
            rows.emplace_back(1);
            ++i;
        } else {
            rows.back().back() += c;
        }
    }
    // The final CRLF leaves a row with one empty field, which is dropped.
    if (rows.back() == std::vector<std::string>(1)) {
        rows.pop_back();
    }
    return rows;
}

// The UTF-8 byte order mark the export must begin with.
const std::string bom = "\xEF\xBB\xBF";

class AttemptsCsvTest : public ::testing::Test {
protected:
    QString path(const std::string& relative) const { return QString::fromStdString(dir.file(relative)); }
    TempDir dir;
    MemoryRecord record;
};

TEST_F(AttemptsCsvTest, EveryAttemptIsReadBackFieldForFieldWhateverWasTyped) {
    // Eleven typed texts covering commas, quotes, LF, CRLF, Chinese, an empty text, spaces and a
    // mix of quote, comma and CR.
    const char* awkward[] = {
        "plain", "a, b", "say \"hi\"", "line one\nline two", "ends\r\nCRLF", "我是一名学生。",
        "\"",    ",",    "",           " spaced ",           "\"\",\r"};
    double seconds = 0.25;
    std::vector<Attempt> kept;
    for (const char* typed : awkward) {
        kept.push_back(Attempt{"2026-12-12T08:00:00.000Z", 3, 14, Utf8Text(std::string("key ") + typed),
                               Utf8Text(typed), seconds > 1, "grid", seconds, kept.size() % 2 == 0});
        ASSERT_TRUE(record.attemptLog().keep(kept.back(), std::nullopt));
        seconds *= 2;
    }
    ASSERT_TRUE(exportAttempts(record.reports(), path("attempts.csv")));

    const std::string written = dir.read("attempts.csv");
    ASSERT_EQ(written.substr(0, 3), bom) << "spreadsheets read the Chinese as UTF-8";
    const Rows rows = parseCsv(written.substr(3));
    // A header, then one row per attempt, with ids counting from 1 in the order kept.
    ASSERT_EQ(rows.size(), std::size(awkward) + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"id", "at", "chapter", "question", "sentence", "typed",
                                                 "correct", "mode", "seconds", "graded"}));
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        const Attempt& a = kept[i];
        EXPECT_EQ(rows[i + 1], (std::vector<std::string>{
                                   std::to_string(i + 1), a.at, "3", "14", a.sentence.bytes(),
                                   a.typed.bytes(), a.correct ? "1" : "0", "grid",
                                   QByteArray::number(a.seconds).toStdString(), a.graded ? "1" : "0"}))
            << "row " << i + 1;
    }
    // Row 2's fields with commas are quoted, while the plain fields and the seconds printed as 0.5
    // are not.
    EXPECT_NE(written.find("\r\n2,2026-12-12T08:00:00.000Z,3,14,\"key a, b\",\"a, b\",0,grid,0.5,0\r\n"),
              std::string::npos)
        << "quoted only where needed, quotes doubled";
    // Row 3's typed text has its quotes doubled inside quotes, and its seconds print as 1.
    EXPECT_NE(written.find(",\"say \"\"hi\"\"\",0,grid,1,1\r\n"), std::string::npos);
}

TEST_F(AttemptsCsvTest, AnEmptyRecordGivesTheHeaderAlone) {
    ASSERT_TRUE(exportAttempts(record.reports(), path("attempts.csv")));
    // The header ends with CRLF like any row, and nothing follows it.
    EXPECT_EQ(dir.read("attempts.csv"),
              bom + "id,at,chapter,question,sentence,typed,correct,mode,seconds,graded\r\n");
}

TEST_F(AttemptsCsvTest, AFailureLeavesTheFileAsItWasAndNothingBeside) {
    ASSERT_TRUE(record.attemptLog().keep(
        Attempt{"2026-12-12T08:00:00.000Z", 1, 1, Utf8Text("s"), Utf8Text("t"), true, "typed", 1, true},
        std::nullopt));
    UnavailableRecord unreadable;
    // The target's parent is a plain file in the first case, and the record cannot be read in the
    // second.
    struct Case {
        const char* name;
        const char* file;
        bool recordFails;
    };
    for (const Case& c : {Case{"a folder that is a file", "not-a-folder/attempts.csv", false},
                          Case{"a record that cannot be read", "attempts.csv", true}}) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, holding the blocking file and a previous export.
        const TempDir folder;
        folder.write("not-a-folder", "a file");
        folder.write("attempts.csv", "the export of yesterday");
        // The cast gives both arms of the conditional the same type, the RecordReports base of
        // UnavailableRecord.
        RecordReports& reports = c.recordFails ? static_cast<RecordReports&>(unreadable) : record.reports();
        EXPECT_FALSE(exportAttempts(reports, QString::fromStdString(folder.file(c.file))));
        EXPECT_EQ(folder.read("attempts.csv"), "the export of yesterday");
        // Only the two files written before remain, so no partial or temporary file is left beside
        // them.
        EXPECT_EQ(
            QDir(QString::fromStdString(folder.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"attempts.csv", "not-a-folder"}))
            << "no half-written file left";
    }
}

} // namespace
