#include "core/chapter_files/chapter_files.hpp"
#include "core/text/codec.hpp"
#include "support/temp_dir.hpp"

#include <QStringEncoder>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder for the test's files, and the table they are opened in, which closes them at the end.
class ChapterFileTest : public testing::Test {
protected:
    std::filesystem::path pathOf(const std::string& relative) const { return dir_.file(relative); }

    int open(const std::string& relative) { return files.open(pathOf(relative)); }

    // Writes `bytes` as the answer file and opens it.
    int openWith(const std::string& bytes) {
        dir_.write("TXT1.TXT", bytes);
        return open("TXT1.TXT");
    }

    TempDir dir_;
    ChapterFiles files;
};

// Byte 26, which ends the readable text of a chapter file.
const std::string sub = "\x1A";

struct Step {
    Text line;
    bool atEnd;
    std::int64_t position;
};

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<Step> steps;
};

// A character whose second byte is missing, as a line holds it.
const Text broken = codec::fromUnicode(QString(QChar::ReplacementCharacter));

TEST_F(ChapterFileTest, ReadLineFollowsTheLineRules) {
    const Text niHao = codec::gbk("你好");
    const Text shiJie = codec::gbk("世界");
    const LineCase cases[] = {
        {"CR LF", "ab\r\ncd\r\n", {{"ab", false, 4}, {"cd", true, 8}, {"", true, 8}}},
        {"LF only", "ab\ncd\n", {{"ab", false, 3}, {"cd", true, 6}, {"", true, 6}}},
        {"no final line break", "ab\ncd", {{"ab", false, 3}, {"cd", true, 5}, {"", true, 5}}},
        {"empty lines", "\n\r\nx", {{"", false, 1}, {"", false, 3}, {"x", true, 4}}},
        {"CR in the middle stays", "a\rb\r\n", {{"a\rb", true, 5}}},
        {"CR at the end of the file is dropped", "ab\r", {{"ab", true, 3}}},
        {"only the last CR is dropped", "ab\r\r\n", {{"ab\r", true, 5}}},
        {"byte 26 at the start of line 3",
         "one\ntwo\n" + sub + "three\nfour\n",
         {{"one", false, 4}, {"two", false, 8}, {"", false, 8}, {"", false, 8}, {"", false, 8}}},
        {"byte 26 in a line", "ab" + sub + "cd\n", {{"ab", false, 2}, {"", false, 2}}},
        {"byte 0 in a line", std::string("ab\0cd\n", 6), {{"ab", false, 2}, {"", false, 2}}},
        {"CR before byte 26 is dropped", "ab\r" + sub, {{"ab", false, 3}, {"", false, 3}}},
        // A lead byte before a line break is a broken character, and the line ends at the break.
        {"lead byte before LF", "\x81\nx\ny", {{broken, false, 2}, {"x", false, 4}, {"y", true, 5}}},
        {"second byte 26", "\x81" + sub + "b\n", {{"\x81" + sub + "b", true, 4}}},
        {"second byte 0", std::string("\x81\0b\n", 4), {{std::string("\x81\0b", 3), true, 4}}},
        // Nor is a CR ever a second byte: CR LF still ends the line, and a lone CR stays as elsewhere.
        {"lead byte before CR LF", "\x81\r\nx", {{broken, false, 3}, {"x", true, 4}}},
        {"lead byte before a lone CR", "\x81\rb\n", {{broken + "\rb", true, 4}}},
        {"lead byte before CR at the end of the file", "ab\x81\r", {{"ab" + broken, true, 4}}},
        {"lead byte at the end of the file",
         "ab\n\x81",
         {{"ab", false, 3}, {broken, true, 4}, {"", true, 4}}},
        {"empty file", "", {{"", true, 0}, {"", true, 0}}},
        {"two-byte characters", niHao + "\r\n" + shiJie, {{niHao, false, 6}, {shiJie, true, 10}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int file = openWith(c.bytes);
        ASSERT_GT(file, 0);
        EXPECT_EQ(files.atEnd(file), c.bytes.empty());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            EXPECT_EQ(files.readLine(file), c.steps[i].line);
            EXPECT_EQ(files.atEnd(file), c.steps[i].atEnd);
            EXPECT_EQ(files.position(file), c.steps[i].position);
        }
        files.close(file);
    }
}

TEST_F(ChapterFileTest, LineLongerThanTheReadBuffer) {
    Text longLine;
    while (longLine.size() < 200 * 1024) {
        longLine += "word " + codec::gbk("字") + " ";
    }
    const int file = openWith(longLine + "\r\ntail");
    ASSERT_GT(file, 0);
    EXPECT_EQ(files.readLine(file), longLine);
    EXPECT_FALSE(files.atEnd(file));
    EXPECT_EQ(files.readLine(file), "tail");
    EXPECT_TRUE(files.atEnd(file));
}

// What an editor of today writes reads as its GBK twin: the mark never part of line 1, a character
// never split, CR LF ending lines as in GBK.
TEST_F(ChapterFileTest, UnicodeFilesReadAsTheirGbkTwin) {
    const QString text = QStringLiteral("我是一名学生。\r\nI'm fine, café.\r\n早上好\n") + QChar(26) +
                         QStringLiteral("不读\r\n");
    const std::vector<Text> twin = {codec::gbk("我是一名学生。"), codec::gbk("I'm fine, café."),
                                    codec::gbk("早上好"), "", ""};
    const auto encoded = [&](QStringConverter::Encoding encoding, bool mark) {
        QStringEncoder encoder(encoding,
                               mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        const QByteArray bytes = encoder.encode(text);
        return bytes.toStdString();
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"GBK", codec::fromUnicode(text)},
                          Case{"UTF-8 with its mark", encoded(QStringConverter::Utf8, true)},
                          Case{"UTF-8 without a mark", encoded(QStringConverter::Utf8, false)},
                          Case{"UTF-16 little-endian", encoded(QStringConverter::Utf16LE, true)},
                          Case{"UTF-16 big-endian", encoded(QStringConverter::Utf16BE, true)}}) {
        SCOPED_TRACE(c.name);
        ChapterFiles table;
        dir_.write(std::string("twin-") + std::to_string(c.bytes.size()), c.bytes);
        const int file = table.open(pathOf(std::string("twin-") + std::to_string(c.bytes.size())));
        ASSERT_GT(file, 0);
        for (const Text& line : twin) {
            EXPECT_EQ(table.readLine(file), line);
        }
        table.rewind(file);
        EXPECT_EQ(table.readLine(file), twin[0]) << "the mark is skipped after a rewind too";
    }
}

// Text that only looks like UTF-8 by chance stays GBK: every byte of a GBK chapter that loads today
// loads the same.
TEST_F(ChapterFileTest, AsciiAndGbkThatIsNotUtf8StayAsTheyAre) {
    for (const std::string& bytes : {std::string("plain ASCII\r\nonly\r\n"), codec::gbk("你好，世界\r\n"),
                                     std::string("\xA1\xA1 spaces\r\n")}) {
        ChapterFiles table;
        dir_.write("gbk.txt", bytes);
        const int file = table.open(pathOf("gbk.txt"));
        ASSERT_GT(file, 0);
        EXPECT_EQ(table.readLine(file), bytes.substr(0, bytes.find("\r\n")));
    }
}

// Many lines over several buffers, with the awkward splits placed right on the boundaries.
TEST_F(ChapterFileTest, LinesAcrossBufferBoundaries) {
    const std::size_t boundary = ChapterFiles::readBufferSize;
    std::vector<Text> lines;
    std::vector<std::int64_t> ends;
    Text bytes;
    // A line as the file holds it, and as it reads back.
    const auto addRead = [&](const Text& written, const Text& lineBreak, const Text& read) {
        lines.push_back(read);
        bytes += written + lineBreak;
        ends.push_back(static_cast<std::int64_t>(bytes.size()));
    };
    const auto add = [&](const Text& line, const Text& lineBreak) { addRead(line, lineBreak, line); };
    const auto fillUpTo = [&](std::size_t size) {
        for (std::size_t n = 0; bytes.size() + 200 < size; ++n) {
            add(Text(n % 61, static_cast<char>('a' + n % 26)) + codec::gbk("句"), n % 2 == 0 ? "\n" : "\r\n");
        }
    };
    fillUpTo(boundary);
    // A lead byte as the buffer's last byte, an LF the next buffer's first: the line ends there.
    const Text xs(boundary - 1 - bytes.size(), 'x');
    addRead(xs + "\xB9", "\n", xs + broken);
    add("rest", "\n");
    fillUpTo(2 * boundary);
    // The same before CR LF: the CR, the next buffer's first byte, is no part of the character.
    const Text ws(2 * boundary - 1 - bytes.size(), 'w');
    addRead(ws + "\xB9", "\r\n", ws + broken);
    fillUpTo(3 * boundary);
    // A CR LF split by the boundary.
    add(Text(3 * boundary - 1 - bytes.size(), 'y'), "\r\n");
    fillUpTo(4 * boundary);
    // A lead byte as the buffer's last byte before an ordinary second byte.
    add(Text(4 * boundary - 1 - bytes.size(), 'z') + codec::gbk("尾"), "");

    const int file = openWith(bytes);
    ASSERT_GT(file, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(files.readLine(file), lines[i]) << "line " << i + 1;
        ASSERT_EQ(files.position(file), ends[i]) << "line " << i + 1;
        ASSERT_EQ(files.atEnd(file), i + 1 == lines.size()) << "line " << i + 1;
    }
}

// A file in UTF-8 or UTF-16 is converted a piece at a time: wherever a piece ends, in an ASCII run
// or inside a character of two, three or four bytes (a four-byte one in GB18030 too), or between
// the two halves of a UTF-16 surrogate pair, it reads step by step as its GB18030 twin does.
TEST_F(ChapterFileTest, UnicodeFilesAcrossBufferBoundariesReadAsTheirTwin) {
    const std::size_t boundary = ChapterFiles::readBufferSize;
    const QString awkward[] = {QStringLiteral("a"), QStringLiteral("é"),    QStringLiteral("句"),
                               QStringLiteral("😀"), QStringLiteral("\r\n"), QStringLiteral("\n")};
    const auto encoded = [](const QString& text, QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding).encode(text)).toStdString();
    };
    struct Case {
        QStringConverter::Encoding encoding;
        std::string mark;
    };
    for (const Case& c :
         {Case{QStringConverter::Utf8, "\xEF\xBB\xBF"}, Case{QStringConverter::Utf8, ""},
          Case{QStringConverter::Utf16LE, "\xFF\xFE"}, Case{QStringConverter::Utf16BE, "\xFE\xFF"}}) {
        const QStringConverter::Encoding encoding = c.encoding;
        const std::string& mark = c.mark;
        // Each awkward character in turn placed across the end of the next piece, once cut after
        // each of its bytes or units, once whole before the end.
        QString text;
        std::string bytes;
        const auto add = [&](const QString& more) {
            text += more;
            bytes += encoded(more, encoding);
        };
        std::size_t piece = 1;
        for (const QString& character : awkward) {
            const auto length = static_cast<std::size_t>(encoded(character, encoding).size());
            for (std::size_t into = 0; into < length; ++into, ++piece) {
                for (int n = 0; bytes.size() + 200 < piece * boundary; ++n) {
                    add(QString(n % 50, QChar(u'a' + n % 26)) + QStringLiteral("问") +
                        (n % 2 == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n")));
                }
                while (bytes.size() + 1 + into < piece * boundary) {
                    add(QStringLiteral("x"));
                }
                add(character + QStringLiteral("x\r\n"));
            }
        }
        const Text twin = codec::fromUnicode(text);
        SCOPED_TRACE(encoding);
        SCOPED_TRACE(mark.size());
        ChapterFiles table;
        dir_.write("unicode.txt", mark + bytes);
        dir_.write("twin.txt", twin);
        const int unicode = table.open(pathOf("unicode.txt"));
        const int gbk = table.open(pathOf("twin.txt"));
        ASSERT_GT(unicode, 0);
        ASSERT_GT(gbk, 0);
        for (int line = 1; !table.atEnd(gbk); ++line) {
            ASSERT_EQ(table.readLine(unicode), table.readLine(gbk)) << "line " << line;
            ASSERT_EQ(table.position(unicode), table.position(gbk)) << "line " << line;
            ASSERT_EQ(table.atEnd(unicode), table.atEnd(gbk)) << "line " << line;
        }
        EXPECT_TRUE(table.atEnd(unicode));
    }
}

// Only the mark is left out, a second one after it too: line 1 holds nothing that cannot be typed.
TEST_F(ChapterFileTest, AMarkWrittenTwiceIsNoPartOfLine1) {
    for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        const std::string one = mark == "\xEF\xBB\xBF" ? "ab\r\n"
                                : mark == "\xFF\xFE"   ? std::string("a\0b\0\r\0\n\0", 8)
                                                       : std::string("\0a\0b\0\r\0\n", 8);
        const int file = openWith(mark + mark + one);
        ASSERT_GT(file, 0);
        EXPECT_EQ(files.readLine(file), "ab");
        EXPECT_EQ(files.position(file), 4);
        EXPECT_TRUE(files.atEnd(file));
        files.close(file);
    }
}

// Broken UTF-16 reads on: a lone surrogate is broken text, shown as U+FFFD like broken UTF-8, and
// never the byte 26 that would end the chapter there.
TEST_F(ChapterFileTest, ALoneSurrogateDoesNotEndTheText) {
    const Text replacement = codec::fromUnicode(QString(QChar::ReplacementCharacter));
    const int file = openWith(std::string("\xFF\xFE"
                                          "a\0\x00\xD8"
                                          "b\0\n\0"
                                          "c\0\x00\xDC",
                                          14));
    ASSERT_GT(file, 0);
    EXPECT_EQ(files.readLine(file), "a" + replacement + "b");
    EXPECT_EQ(files.readLine(file), "c" + replacement);
    EXPECT_TRUE(files.atEnd(file));
}

// The encoding is settled at the first look into the file, which may be atEnd's: a file that holds
// only its mark holds no text.
TEST_F(ChapterFileTest, AtEndBeforeAnyLineKnowsTheMark) {
    for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        const int file = openWith(mark);
        ASSERT_GT(file, 0);
        EXPECT_TRUE(files.atEnd(file));
        EXPECT_EQ(files.position(file), 0);
        EXPECT_EQ(files.readLine(file), "");
        files.close(file);
    }
}

// What a file holds past its length at the opening stays unread: the text is converted as the
// reader comes to it, but it is the text the chapter opened with that is counted and loaded.
TEST_F(ChapterFileTest, UnicodeFileDoesNotGrowWhileOpen) {
    const int file = openWith("\xEF\xBB\xBF"
                              "ab\n");
    ASSERT_GT(file, 0);
    dir_.write("TXT1.TXT", "\xEF\xBB\xBF"
                           "ab\ncd\n");
    EXPECT_EQ(files.readLine(file), "ab");
    EXPECT_TRUE(files.atEnd(file));
    EXPECT_EQ(files.readLine(file), "");
}

TEST_F(ChapterFileTest, RewindGoesBackToTheFirstLine) {
    const Text second(ChapterFiles::readBufferSize + 10, 's');
    const int file = openWith("first\n" + second + "\nthird" + sub + "after\n");
    ASSERT_GT(file, 0);
    EXPECT_EQ(files.readLine(file), "first");
    EXPECT_EQ(files.position(file), 6);
    files.rewind(file);
    EXPECT_EQ(files.position(file), 0);
    EXPECT_EQ(files.readLine(file), "first");

    // Past the first buffer and stuck on byte 26: rewind still starts over.
    EXPECT_EQ(files.readLine(file), second);
    EXPECT_EQ(files.readLine(file), "third");
    EXPECT_EQ(files.readLine(file), "");
    files.rewind(file);
    EXPECT_EQ(files.position(file), 0);
    EXPECT_FALSE(files.atEnd(file));
    EXPECT_EQ(files.readLine(file), "first");
}

TEST_F(ChapterFileTest, FileThatGrowsIsReadOn) {
    const int file = openWith("ab\n");
    ASSERT_GT(file, 0);
    EXPECT_EQ(files.readLine(file), "ab");
    EXPECT_TRUE(files.atEnd(file));
    dir_.write("TXT1.TXT", "ab\ncd\n");
    EXPECT_FALSE(files.atEnd(file));
    EXPECT_EQ(files.readLine(file), "cd");
    EXPECT_TRUE(files.atEnd(file));
}

TEST_F(ChapterFileTest, FileThatShrinksEndsWhereItNowEnds) {
    const int file = openWith("ab\ncd\nef\n");
    ASSERT_GT(file, 0);
    dir_.write("TXT1.TXT", "ab\n");
    EXPECT_EQ(files.readLine(file), "ab");
    EXPECT_EQ(files.readLine(file), "");
    EXPECT_TRUE(files.atEnd(file));
}

TEST_F(ChapterFileTest, OpenFailures) {
    dir_.write("folder/TXT1.TXT/inside", "a\n");
    ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0666), 0);
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"missing file", pathOf("TXT1.TXT")},
        {"missing folder", pathOf("none/TXT1.TXT")},
        {"folder", pathOf("folder/TXT1.TXT")},
        {"FIFO", pathOf("fifo")},
        {"empty path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.open(c.path), 0);
    }
}

// The lock needs no write access: a lesson folder on a read-only medium or shared read-only is learnt from.
TEST_F(ChapterFileTest, ReadOnlyFileInAReadOnlyFolderOpens) {
    dir_.write("readonly/TXT1.TXT", "a\n");
    ASSERT_EQ(::chmod(dir_.file("readonly/TXT1.TXT").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir_.file("readonly").c_str(), 0555), 0);
    const int file = open("readonly/TXT1.TXT");
    ::chmod(dir_.file("readonly").c_str(), 0755);
    ASSERT_GT(file, 0);
    EXPECT_EQ(files.readLine(file), "a");
}

TEST_F(ChapterFileTest, SecondOpenInThisProcessFailsUntilClosed) {
    dir_.write("TXT1.TXT", "a\n");
    ASSERT_EQ(::link(dir_.file("TXT1.TXT").c_str(), dir_.file("link.TXT").c_str()), 0);
    const int first = open("TXT1.TXT");
    ASSERT_GT(first, 0);
    EXPECT_EQ(open("TXT1.TXT"), 0);
    EXPECT_EQ(open("link.TXT"), 0) << "another name of the same file";
    EXPECT_EQ(files.readLine(first), "a") << "the failed opens left the first one alone";

    files.close(first);
    EXPECT_EQ(files.readLine(first), "") << "a closed number is unknown";
    EXPECT_GT(open("link.TXT"), 0);
}

TEST_F(ChapterFileTest, FileLockedByAnotherProcessCannotBeOpened) {
    dir_.write("TXT1.TXT", "a\n");
    const std::string name = dir_.file("TXT1.TXT");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(name.c_str(), O_RDONLY);
        const char locked = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        char ignored = 0;
        if (::write(ready[1], &locked, 1) != 1 || ::read(release[0], &ignored, 1) < 0) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    EXPECT_EQ(open("TXT1.TXT"), 0);

    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {ready[0], ready[1], release[0], release[1]}) {
        ::close(fd);
    }
    EXPECT_GT(open("TXT1.TXT"), 0);
}

TEST_F(ChapterFileTest, OpenHoldsTheLockAgainstOtherProcesses) {
    dir_.write("TXT1.TXT", "a\n");
    const int file = open("TXT1.TXT");
    ASSERT_GT(file, 0);
    const int other = ::open(dir_.file("TXT1.TXT").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    files.close(file);
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "close releases the lock";
    ::close(other);
}

// A look at a file the trainer may hold: it minds no lock and takes none.
TEST_F(ChapterFileTest, AnUnlockedOpenReadsAHeldFileAndHoldsNothing) {
    dir_.write("TXT1.TXT", "a\nb\n");
    const int held = open("TXT1.TXT");
    ASSERT_GT(held, 0);
    ChapterFiles glance;
    const int read = glance.open(pathOf("TXT1.TXT"), ChapterFiles::Lock::none);
    ASSERT_GT(read, 0);
    EXPECT_EQ(glance.readLine(read), "a");
    EXPECT_EQ(files.readLine(held), "a") << "each reads on its own";
    files.close(held);
    EXPECT_GT(open("TXT1.TXT"), 0) << "the unlocked open does not keep the trainer out";
}

TEST_F(ChapterFileTest, TwoFilesAreReadIndependently) {
    dir_.write("TXT1.TXT", "a1\na2\n");
    dir_.write("TXT2.TXT", "q1\nq2\n");
    const int answers = open("TXT1.TXT");
    const int prompts = open("TXT2.TXT");
    ASSERT_GT(answers, 0);
    ASSERT_GT(prompts, 0);
    EXPECT_NE(answers, prompts);
    EXPECT_EQ(files.readLine(answers), "a1");
    EXPECT_EQ(files.readLine(answers), "a2");
    EXPECT_EQ(files.readLine(prompts), "q1");
    files.close(answers);
    EXPECT_EQ(files.readLine(prompts), "q2");
}

TEST(ChapterFileNumbers, UnknownNumbersReadNothing) {
    ChapterFiles files;
    for (const int number : {0, -1, 9999}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(files.readLine(number), "");
        EXPECT_TRUE(files.atEnd(number));
        EXPECT_EQ(files.position(number), 0);
        files.rewind(number);
        files.close(number);
    }
}

} // namespace
