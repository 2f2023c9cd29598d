// The import's preview: Esc closes it as 取消 does, and letters typed in its tables do not move
// their current cell (no search by the first letters), while the arrow keys still do; the pairs
// with other accepted answers are counted and show them on hover.
#include "core/import/writing/chapter_preparation.hpp"
#include "core/text/codec.hpp"
#include "ui/import_window.hpp"
#include "ui/support/tables.hpp"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace importing;

namespace {

// Each pair's location is {0, n}, with n counting the pairs from 1 in the order given; the reading
// names one file and holds the chapter that prepareChapter builds from the pairs.
ImportReading readingOf(const std::vector<std::pair<const char*, const char*>>& pairs) {
    std::vector<SentencePair> found;
    for (const auto& [english, chinese] : pairs) {
        found.push_back({QString::fromUtf8(english),
                         QString::fromUtf8(chinese),
                         {0, static_cast<int>(found.size()) + 1}});
    }
    ImportReading reading;
    reading.files = {"words.tsv"};
    reading.chapter = prepareChapter(found);
    return reading;
}

class ImportWindowTest : public testing::Test {
protected:
    // Chapter 4 and its folder are the target the label reports; the window imports nothing until
    // it is accepted.
    ImportWindowTest()
        : window(readingOf({{"Apples are red.", "苹果是红的。"},
                            {"Bananas are yellow.", "香蕉是黄的。"},
                            {"Bye.", "再见。"},
                            {"Bye, then.", "那就再见。"},
                            {"Sorry.", "对不起。"}}),
                 {4, "/installation/res/section4"}) {
        window.show();
        // qobject_cast gives null if the control is not a QTableView, and the fixture uses the
        // table without checking for that.
        table = qobject_cast<QTableView*>(window.control("表格1"));
        table->setFocus();
        // The focus and the current cell start at row 0, column 1, so every key test starts from a
        // known place.
        table->setCurrentIndex(table->model()->index(0, 1));
    }

    int currentRow() const { return table->currentIndex().row(); }

    ImportWindow window;
    QTableView* table = nullptr;
};

TEST_F(ImportWindowTest, EscClosesWithoutImporting) {
    ASSERT_TRUE(window.isVisible());
    // Esc leaves accepted() false, as 取消 would.
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.accepted());
}

TEST_F(ImportWindowTest, EscClosesFromTheButtonsToo) {
    // The import button has focus here, so Esc is handled by the window and not only by the table.
    QWidget* importButton = window.control("按钮1");
    importButton->setFocus();
    QTest::keyClick(importButton, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.accepted());
}

TEST_F(ImportWindowTest, TypedLettersLeaveTheCurrentCell) {
    // "b" would go to "Bananas are yellow.", "bye" to "Bye.", "s" to "Sorry." with the search on.
    for (const char* typed : {"b", "bye", "s", "S", "3", "?"}) {
        SCOPED_TRACE(typed);
        QTest::keyClicks(table, typed);
        EXPECT_EQ(currentRow(), 0);
        EXPECT_TRUE(window.isVisible());
    }
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(currentRow(), 1) << "the arrow keys still move";
    // Ctrl+End reaches row 4, the last of the five pairs.
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(currentRow(), 4);
}

TEST_F(ImportWindowTest, ShowsThePairsFound) {
    // Column 1 holds the English of each pair, in the order the pairs were found.
    EXPECT_EQ(shownColumn(*table, 1), (std::vector<std::string>{"Apples are red.", "Bananas are yellow.",
                                                                "Bye.", "Bye, then.", "Sorry."}));
}

TEST(ImportWindow, TellsWhichPairsAcceptOtherAnswers) {
    ImportReading reading;
    reading.files = {"words.tsv"};
    reading.chapter =
        prepareChapter({{QStringLiteral("Hi."), QStringLiteral("你好。"), {0, 1}, {"Hello.", "Hey."}},
                        {QStringLiteral("Bye."), QStringLiteral("再见。"), {0, 2}}});
    ImportWindow window(reading, {4, "/installation/res/section4"});
    EXPECT_EQ(codec::toUnicode(window.caption("标签1")),
              QStringLiteral("words.tsv：找到 2 对句子（1 对另有可接受的答案），将写入第 4 章"
                             "（/installation/res/section4，GBK 编码）"));
    const QAbstractItemModel* pairs = qobject_cast<QTableView*>(window.control("表格1"))->model();
    // The tooltip of a pair with other answers puts them after a line break, joined by " | "; a
    // pair without any shows only its English.
    EXPECT_EQ(pairs->index(0, 1).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Hi.\n其他答案：Hello. | Hey."));
    EXPECT_EQ(pairs->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Bye."));
}

} // namespace
