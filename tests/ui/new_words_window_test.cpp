// 生词本: the words kept, latest first, with their meanings and sentences; 删除 and its 撤销; the book
// exported as CSV.
#include "core/text/codec.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/memory_record.hpp"
#include "support/temp_dir.hpp"
#include "support/time_zone.hpp"
#include "support/word_glossary.hpp"
#include "ui/new_words_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/tables.hpp"

#include <QFile>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Both words are added before the window is built, so its table starts with two rows. went is
// added a day before xyzzy, so xyzzy is listed first.
struct NewWordsWindowTest : ::testing::Test {
    NewWordsWindowTest() {
        EXPECT_TRUE(
            record.newWords().add({Utf8Text("went"), Utf8Text("He went home."), "2026-12-11T02:00:00.000Z"}));
        EXPECT_TRUE(record.newWords().add(
            {Utf8Text("xyzzy"), Utf8Text("A xyzzy, \"here\"."), "2026-12-12T02:00:00.000Z"}));
        window = std::make_unique<NewWordsWindow>(record.newWords(), glossary, clock, messages);
        window->show();
    }
    QTableView& table() const { return *qobject_cast<QTableView*>(window->control("表格1")); }
    std::string line() const { return utf8(window->caption("标签1")); }

    // The shown times depend on this zone. Shanghai is UTC+8, so 2026-12-11T02:00:00.000Z appears
    // as 2026-12-11 10:00.
    TimeZone zone{"Asia/Shanghai"};
    WordGlossary glossary;
    MemoryRecord record;
    FakeClock clock;
    FakeMessageBoxes messages;
    std::unique_ptr<NewWordsWindow> window;
};

TEST_F(NewWordsWindowTest, ListsTheWordsLatestFirstAndTakesOutAndPutsBack) {
    EXPECT_EQ(window->windowTitle().toStdString(), "生词本");
    EXPECT_EQ(headers(table()), (std::vector<std::string>{"单词", "释义", "句子", "加入时间"}));
    // xyzzy has no glossary meaning, so its meaning cell is empty. went shows its meaning from the
    // glossary, and each sentence keeps its quotes and comma as stored.
    EXPECT_EQ(shownRows(table()), (std::vector<std::vector<std::string>>{
                                      {"xyzzy", "", "A xyzzy, \"here\".", "2026-12-12 10:00"},
                                      {"went", "go的过去式", "He went home.", "2026-12-11 10:00"}}));
    EXPECT_EQ(line(), "生词本里有 2 个词");
    // With no row chosen and nothing removed, both the remove and undo buttons start disabled.
    EXPECT_FALSE(window->controlEnabled("按钮1"));
    EXPECT_FALSE(window->controlEnabled("按钮2"));

    // Row 1 is went, because the list is latest first.
    clickRow(table(), 1);
    clickControl(*window, "按钮1");
    EXPECT_EQ(shownColumn(table(), 0), std::vector<std::string>{"xyzzy"});
    EXPECT_EQ(record.newWords().words().size(), 1u) << "kept in the record";
    // The clock moves on before undo. Undo adds the word again instead of restoring its old place,
    // so went now carries the latest time and goes to the top, still with its sentence.
    clock.time += 1min;
    ASSERT_TRUE(window->controlEnabled("按钮2"));
    clickControl(*window, "按钮2");
    EXPECT_EQ(shownColumn(table(), 0), (std::vector<std::string>{"went", "xyzzy"})) << "back, added anew";
    EXPECT_EQ(record.newWords().words()[0].sentence, Utf8Text("He went home."));
    // Only one removal can be undone. After that undo, the undo button is disabled again.
    EXPECT_FALSE(window->controlEnabled("按钮2"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NewWordsWindowTest, ExportsTheBookWithMeaningsAsUtf8) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("new-words.csv"));
    window->setFileChooser([&](QWidget*, const QString&) { return path; });
    clickControl(*window, "按钮3");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark and ends each line with CRLF. The sentence
    // holding a comma is quoted, with its inner quotes doubled. The added column holds the raw
    // stored UTC text, not the local time shown in the table.
    EXPECT_EQ(written.readAll().toStdString(),
              "\xEF\xBB\xBF"
              "word,meaning,sentence,added\r\n"
              "xyzzy,,\"A xyzzy, \"\"here\"\".\",2026-12-12T02:00:00.000Z\r\n"
              "went,go的过去式,He went home.,2026-12-11T02:00:00.000Z\r\n");
}

TEST_F(NewWordsWindowTest, ARemovalTheRecordCannotKeepIsSaidAndNothingIsLost) {
    // With writes failing, the removal is refused: exactly one error is shown, both rows stay, and
    // undo stays disabled.
    record.failWrites(true);
    clickRow(table(), 0);
    clickControl(*window, "按钮1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(table().model()->rowCount(), 2);
    EXPECT_FALSE(window->controlEnabled("按钮2")) << "nothing to undo";
}

TEST(NewWordsWindow, AnEmptyBookSaysHowToFillIt) {
    MemoryRecord empty;
    WordGlossary glossary;
    FakeClock clock;
    FakeMessageBoxes messages;
    NewWordsWindow window(empty.newWords(), glossary, clock, messages);
    EXPECT_EQ(utf8(window.caption("标签1")), "生词本是空的：在词典窗口或本章词汇里按“加入生词本”");
    EXPECT_FALSE(window.controlEnabled("按钮3"));
}

} // namespace
