// 本章词汇: a chapter's words under the words they are forms of, sorted by how many sentences use
// them, filtered by exam, and the words shown exported as CSV.
#include "core/text/codec.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/memory_record.hpp"
#include "support/temp_dir.hpp"
#include "support/word_glossary.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/tables.hpp"
#include "ui/word_list_window.hpp"

#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Worked counts: go is used by all three sentences, the second through went, which counts once
// although it appears twice; xyzzy has no dictionary entry; with went under go there are eight
// words: i, go, to, school, he, and, home, xyzzy.
const QStringList chapter{"I go to school.", "He went to school, and went home.", "Go, xyzzy!"};

struct WordListWindowTest : ::testing::Test {
    QTableView& table() const { return *qobject_cast<QTableView*>(window->control("表格1")); }
    void chooseExam(const char* exam) const {
        auto* exams = qobject_cast<QComboBox*>(window->control("组合框1"));
        // findText gives -1 for a name not in the list, and setCurrentIndex(-1) leaves no exam
        // chosen.
        exams->setCurrentIndex(exams->findText(QString::fromUtf8(exam)));
    }
    std::string line() const { return utf8(window->caption("标签1")); }

    WordGlossary glossary;
    MemoryRecord record;
    FakeClock clock;
    FakeMessageBoxes messages;
    // Declared last so it is destroyed first, before the glossary, record, clock and message boxes
    // it was built on.
    std::unique_ptr<WordListWindow> window;
};

TEST_F(WordListWindowTest, ListsEachWordOnceMostUsedFirstAndFiltersByExam) {
    window = std::make_unique<WordListWindow>(glossary, chapter, record.newWords(), clock, messages);
    window->show();
    EXPECT_EQ(headers(table()), (std::vector<std::string>{"单词", "音标", "释义", "考试", "句数"}));
    const std::vector<std::vector<std::string>> rows = shownRows(table());
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"go", "gəʊ", "vi. 去, 走；n. 尝试", "中考 高考", "3"}));
    EXPECT_EQ(rows.back()[2], "词典里没有这个词");
    EXPECT_EQ(line(), "本章 8 个词（变形算在原形下）");

    // Among these words only go is marked for 高考, and the line adds how many of the eight are
    // shown.
    chooseExam("高考");
    EXPECT_EQ(shownColumn(table(), 0), std::vector<std::string>{"go"});
    EXPECT_EQ(line(), "本章 8 个词（变形算在原形下），其中 1 个");
    chooseExam("全部考试");
    EXPECT_EQ(table().model()->rowCount(), 8);
}

TEST_F(WordListWindowTest, ExportsTheWordsShownAsUtf8WithAByteOrderMark) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("words.csv"));
    window = std::make_unique<WordListWindow>(glossary, chapter, record.newWords(), clock, messages);
    // Replaces the save dialog: it checks the suggested name and answers with the temporary path.
    window->setFileChooser([&](QWidget*, const QString& suggested) {
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("venlorin-words.csv")));
        return path;
    });
    // Chosen before exporting, so the file holds only the shown go row.
    chooseExam("高考");
    clickControl(*window, "按钮1");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Traced: a UTF-8 byte order mark, CRLF after each row, and the meaning quoted because it
    // holds a comma and a line break, the ； of the shown text becoming a newline in the file.
    EXPECT_EQ(written.readAll().toStdString(), "\xEF\xBB\xBF"
                                               "word,phonetic,meaning,exams,sentences\r\n"
                                               "go,gəʊ,\"vi. 去, 走\nn. 尝试\",中考 高考,3\r\n");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(utf8(messages.shown[0].message), "已导出到 " + dir.file("words.csv"));

    // A folder that does not exist cannot be written, and the export reports it in an error box.
    window->setFileChooser(
        [&](QWidget*, const QString&) { return QString::fromStdString(dir.file("no/such/folder/w.csv")); });
    clickControl(*window, "按钮1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, MessageKind::error);
}

TEST_F(WordListWindowTest, TheSelectedWordsGoIntoTheNewWordsBookWithTheFirstSentenceUsingThem) {
    window = std::make_unique<WordListWindow>(glossary, chapter, record.newWords(), clock, messages);
    window->show();
    EXPECT_FALSE(window->controlEnabled("按钮3")) << "nothing selected";
    const std::vector<std::string> words = shownColumn(table(), 0);
    // Row number of a word in the shown order; a word not shown gives one past the last row.
    const auto row = [&](const char* word) {
        return static_cast<int>(std::find(words.begin(), words.end(), word) - words.begin());
    };
    clickRow(table(), row("go"));
    // Ctrl adds home to the selection of go.
    clickRow(table(), row("home"), Qt::ControlModifier);
    ASSERT_TRUE(window->controlEnabled("按钮3"));
    clickControl(*window, "按钮3");
    EXPECT_EQ(line(), "已把 2 个词加入生词本");
    std::vector<std::string> kept;
    for (const NewWord& w : record.newWords().words()) {
        kept.push_back(w.word.bytes() + " (" + w.sentence.bytes() + ")");
    }
    std::sort(kept.begin(), kept.end());
    // Sorted because the book's order is not part of the check; each word keeps the first chapter
    // sentence using it, so go takes sentence one although sentences two and three use it too.
    EXPECT_EQ(kept,
              (std::vector<std::string>{"go (I go to school.)", "home (He went to school, and went home.)"}));
}

TEST_F(WordListWindowTest, WithoutTheDictionaryTheWordsAreStillCounted) {
    // Traced: without the dictionary went is no form of go, so there are nine words and go counts
    // only sentences one and three.
    glossary.readable = false;
    window = std::make_unique<WordListWindow>(glossary, chapter, record.newWords(), clock, messages);
    EXPECT_EQ(line(), "本章 9 个词（变形算在原形下）；词典不可用")
        << "went and go apart without the dictionary";
    EXPECT_EQ(shownRows(table())[0][4], "2");
}

} // namespace
