// The edit-box requests against real edit widgets: byte offsets in GBK with CR LF line breaks,
// lines, undo, the limit, scrolling and the single-line box.
#include "core/text/codec.hpp"
#include "platform/widgets/described_window.hpp"
#include "platform/widgets/full_edit_box_ops.hpp"
#include "support/installation.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

std::string repeated(std::string_view piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += piece;
    }
    return all;
}

// Results are compared as text; a selection prints as "start-end".
std::string str(std::int64_t n) {
    return std::to_string(n);
}

std::string str(ByteSelection s) {
    return str(s.start) + "-" + str(s.end);
}

// A multi-line box of the answer box's kind, shown.
struct MultiLineBox {
    // Sized and shown so the box has a real viewport for scrolling and a window to take focus.
    MultiLineBox() {
        box.resize(300, 80);
        box.show();
    }
    QPlainTextEdit box;
};

// One table row: the text is set as GBK, the selection is set, and the request runs. Its returned
// text is then compared with result, the box's text with textAfter or the unchanged text, and,
// when given, the selection with selectionAfter.
struct Case {
    const char* name;
    std::string text; // UTF-8, CR LF line breaks
    ByteSelection selection;
    // The request (or a few), and its result as text.
    std::function<std::string(const FullEditBoxOps&, QWidget*)> request;
    std::string result;
    std::optional<std::string> textAfter = std::nullopt; // none: unchanged
    std::optional<ByteSelection> selectionAfter = std::nullopt;
};

// Six characters of two GBK bytes each.
const std::string chinese = "我们学习英语"; // 12 bytes
// Byte offsets: "你好" is 0 to 3, CR LF 4 to 5, "world" 6 to 10, CR LF 11 to 12, the empty line's CR
// LF 13 to 14, and "end" 15 to 17.
const std::string lines = "你好\r\nworld\r\n\r\nend";

std::vector<Case> cases() {
    return {
        {"LineCountOfTheEmptyText",
         "",
         {0, 0},
         [](auto& ops, auto* box) { return str(ops.getLineCount(box)); },
         "1"},
        {"LineCountCountsTheLineAfterALastBreak",
         "a\r\nb\r\n",
         {0, 0},
         [](auto& ops, auto* box) { return str(ops.getLineCount(box)); },
         "3"},
        {"LineTextOfAChineseLine",
         lines,
         {0, 0},
         [](auto& ops, auto* box) { return utf8(ops.getLineText(box, 0)); },
         "你好"},
        {"LineTextWithoutItsBreak",
         lines,
         {0, 0},
         [](auto& ops, auto* box) { return utf8(ops.getLineText(box, 1)); },
         "world"},
        {"LineTextOfAnEmptyLine",
         lines,
         {0, 0},
         [](auto& ops, auto* box) { return "[" + utf8(ops.getLineText(box, 2)) + "]"; },
         "[]"},
        {"LineTextOfALineThatDoesNotExist",
         lines,
         {0, 0},
         [](auto& ops, auto* box) {
             return "[" + utf8(ops.getLineText(box, 4)) + utf8(ops.getLineText(box, 1000000)) +
                    utf8(ops.getLineText(box, -2)) + "]";
         },
         "[]"},
        {"LineTextOfTheCaretsLine",
         lines,
         {8, 8},
         [](auto& ops, auto* box) { return utf8(ops.getLineText(box, -1)); },
         "world"},
        {"LineLengthInBytes",
         lines,
         {0, 0},
         [](auto& ops, auto* box) {
             return str(ops.getLineLength(box, 0)) + " " + str(ops.getLineLength(box, 1)) + " " +
                    str(ops.getLineLength(box, 2)) + " " + str(ops.getLineLength(box, 9));
         },
         "4 5 0 0"},
        {"CaretPositionIsTheSelectionStartInBytes",
         lines,
         {8, 10},
         [](auto& ops, auto* box) {
             int line = -1;
             std::int64_t column = -1;
             ops.getCaretPosition(box, line, column);
             return str(line) + ":" + str(column);
         },
         "1:2"},
        {"CaretPositionAtTheVeryStart",
         lines,
         {0, 0},
         [](auto& ops, auto* box) {
             int line = -1;
             std::int64_t column = -1;
             ops.getCaretPosition(box, line, column);
             return str(line) + ":" + str(column);
         },
         "0:0"},
        {"SelectionInsideChineseTextCountsBytes",
         chinese,
         {4, 8},
         [](auto& ops, auto* box) { return str(ops.getSelection(box)); },
         "4-8"},
        {"SelectionSpansALineBreakAsTwoBytes",
         lines,
         {2, 7},
         [](auto& ops, auto* box) { return str(ops.getSelection(box)); },
         "2-7"},
        {"SelectionInsideACharacterStandsForItsStart",
         chinese,
         {3, 7},
         [](auto& ops, auto* box) { return str(ops.getSelection(box)); },
         "2-6"},
        {"SelectionBetweenCrAndLfStandsForTheBreak",
         lines,
         {5, 5},
         [](auto& ops, auto* box) { return str(ops.getSelection(box)); },
         "4-4"},
        {"BackwardSelectionHasItsCaretAtTheGivenEnd",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // A start after the end selects backwards. The caret goes to the second offset, byte
             // 4, which is character 2 since each character is two bytes; getSelection still
             // reports the ordered 4-8.
             ops.setSelection(box, 8, 4);
             return std::to_string(static_cast<QPlainTextEdit*>(box)->textCursor().position());
         },
         "2",
         std::nullopt,
         ByteSelection{4, 8}},
        {"SelectionToTheEnd",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // textEnd as the end stretches the selection to the last byte, 12.
             ops.setSelection(box, 2, EditBoxOps::textEnd);
             return str(ops.getSelection(box));
         },
         "2-12"},
        {"SelectionPastTheEndStopsAtIt",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // An end past the text is held to its 12 bytes.
             ops.setSelection(box, 0, 100000);
             return str(ops.getSelection(box));
         },
         "0-12"},
        {"SelectionStartOfMinusOneDropsTheSelection",
         chinese,
         {4, 8},
         [](auto& ops, auto* box) {
             // textEnd as the start drops the selection 4-8 and leaves the caret at its end, 8.
             ops.setSelection(box, EditBoxOps::textEnd, 0);
             return str(ops.getSelection(box));
         },
         "8-8"},
        {"ReplaceSelectionCanBeUndone",
         chinese,
         {4, 8},
         [](auto& ops, auto* box) {
             // Bytes 4 to 8 are "学习"; X takes their place and the caret lands after it at byte 5.
             // The undo then brings the original text back.
             ops.replaceSelection(box, codec::gbk("X"));
             const std::string after = utf8(DescribedWindow::caption(box)) + " " + str(ops.getSelection(box));
             ops.undo(box);
             return after;
         },
         "我们X英语 5-5",
         chinese},
        {"ReplaceSelectionTakesLineBreaks",
         "ab",
         {1, 1},
         [](auto& ops, auto* box) {
             // After "a", inserting 1, CR LF and 2 makes two lines; the caret ends after "2" at 1
             // + 1 + 2 + 1 = 5.
             ops.replaceSelection(box, codec::gbk("1\r\n2"));
             return str(ops.getLineCount(box)) + " " + str(ops.getSelection(box));
         },
         "2 5-5",
         "a1\r\n2b"},
        {"ReplaceSelectionAtTheCaretInserts",
         chinese,
         {4, 4},
         [](auto& ops, auto* box) { return str(ops.replaceSelection(box, codec::gbk("的"))); },
         "0",
         "我们的学习英语",
         ByteSelection{6, 6}},
        {"ReplaceSelectionWithoutUndoStaysAndDropsTheEarlierUndo",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // The first replace inserts 你 and makes the text 14 bytes, so bytes 6 to 10 are "学习".
             // Removing them without an undo step also drops the earlier step: undo then changes
             // nothing and the caret stays at 6.
             ops.replaceSelection(box, codec::gbk("你"));
             ops.setSelection(box, 6, 10);
             ops.replaceSelectionNoUndo(box, {});
             ops.undo(box);
             return str(ops.getSelection(box));
         },
         "6-6",
         "你我们英语"},
        {"UndoAfterEmptyingTheBufferDoesNothing",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // Once the buffer is emptied, undo has nothing to take back and the inserted 你 stays.
             ops.replaceSelection(box, codec::gbk("你"));
             ops.emptyUndoBuffer(box);
             ops.undo(box);
             return std::string();
         },
         "",
         "你我们学习英语"},
        {"CutCanBeUndone",
         chinese,
         {4, 8},
         [](auto& ops, auto* box) {
             // Cutting bytes 4 to 8 returns 0, puts "学习" on the clipboard and leaves "我们英语"; undo
             // restores it.
             const int result = ops.cut(box);
             const std::string clipboard = QApplication::clipboard()->text().toStdString();
             const std::string after = utf8(DescribedWindow::caption(box));
             ops.undo(box);
             return str(result) + " " + clipboard + " " + after;
         },
         "0 学习 我们英语",
         chinese},
        {"CutWithoutSelectionKeepsTheClipboard",
         chinese,
         {4, 4},
         [](auto& ops, auto* box) {
             // An empty selection cuts nothing, and the clipboard keeps what it had.
             QApplication::clipboard()->setText(QStringLiteral("kept"));
             ops.cut(box);
             return QApplication::clipboard()->text().toStdString();
         },
         "kept"},
        {"SetTextClearsUndoAndModified",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // setText starts afresh: undo has nothing left to take back, the text is not
             // modified, and the caret is at 0.
             ops.replaceSelection(box, "x");
             ops.setText(box, codec::gbk("新\r\n的"));
             ops.undo(box);
             return str(ops.isModified(box)) + " " + str(ops.getLineCount(box)) + " " +
                    str(ops.getSelection(box));
         },
         "0 2 0-0",
         "新\r\n的"},
        {"ModifiedFlag",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // Reads 0 on a fresh text, 1 after an edit, 0 after clearing and 1 after setting:
             // "0101".
             std::string flags = str(ops.isModified(box));
             ops.replaceSelection(box, "x");
             flags += str(ops.isModified(box));
             ops.clearModified(box);
             flags += str(ops.isModified(box));
             ops.setModified(box);
             return flags + str(ops.isModified(box));
         },
         "0101",
         "x" + chinese},
        {"ReadOnlyOnlyForOne",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // Only 1 makes the box read-only; 2 and 0 both clear it, giving "100".
             auto* edit = static_cast<QPlainTextEdit*>(box);
             ops.setReadOnly(box, 1);
             std::string states = str(edit->isReadOnly());
             ops.setReadOnly(box, 2);
             states += str(edit->isReadOnly());
             ops.setReadOnly(box, 1);
             ops.setReadOnly(box, 0);
             return states + str(edit->isReadOnly());
         },
         "100"},
        {"PasswordCharOfAMultiLineBox",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // While the flag is 1, "*" is taken, but a two-byte character or two characters are
             // refused; with 0 "ab" is taken. The multi-line box reports no password character all
             // the same.
             return str(ops.setPasswordChar(box, "*", 1)) +
                    str(ops.setPasswordChar(box, codec::gbk("中"), 1)) +
                    str(ops.setPasswordChar(box, "ab", 1)) + str(ops.setPasswordChar(box, "ab", 0)) + "[" +
                    ops.getPasswordChar(box) + "]";
         },
         "1001[]"},
        {"LimitIsNoneUntilOneIsSet",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) {
             // With no limit set, and again after setting 0, the limit reads 2147483646.
             std::string limits = str(ops.getLimit(box));
             ops.setLimit(box, 14);
             limits += " " + str(ops.getLimit(box));
             ops.setLimit(box, 0);
             return limits + " " + str(ops.getLimit(box));
         },
         "2147483646 14 2147483646"},
        {"ReplaceSelectionStopsAtTheLimitWithoutSplittingACharacter",
         chinese,
         {12, 12},
         [](auto& ops, auto* box) {
             // A limit of 15 on 12 bytes leaves 3. 中 fits in 2, but 文 would need 2 more, so it is
             // left out whole; the caret ends at 14.
             ops.setLimit(box, 15);
             ops.replaceSelection(box, codec::gbk("中文"));
             return str(ops.getSelection(box));
         },
         "14-14",
         chinese + "中"},
        // Outside the BMP a character takes four bytes: an offset inside it means its start, and
        // the limit keeps it whole or leaves it out.
        {"OffsetsInsideAFourByteCharacterMeanItsStart",
         "a😀b",
         {3, 4},
         [](auto& ops, auto* box) { return str(ops.getSelection(box)); },
         "1-1"},
        {"ReplaceSelectionNeverSplitsAFourByteCharacter",
         "ab",
         {2, 2},
         [](auto& ops, auto* box) {
             // A limit of 8 on "ab" leaves 6 bytes. The first four-byte character fits, the second
             // would not and is left out; the caret ends at 2 + 4 = 6.
             ops.setLimit(box, 8);
             ops.replaceSelection(box, codec::gbk("😀😀"));
             return str(ops.getSelection(box));
         },
         "6-6",
         "ab😀"},
        {"LimitCountsTheSelectionAsRoom",
         chinese,
         {0, 4},
         [](auto& ops, auto* box) {
             // The selected "我们" counts as room: 12 - 12 + 4 leaves 4 bytes, so "abcd" goes in and
             // "ef" is dropped.
             ops.setLimit(box, 12);
             ops.replaceSelectionNoUndo(box, "abcdef");
             return std::string();
         },
         "",
         "abcd学习英语"},
        {"SetTextIsNotLimited",
         "",
         {0, 0},
         [](auto& ops, auto* box) {
             // The limit of 2 only holds back replacing; setText puts in all three bytes.
             ops.setLimit(box, 2);
             ops.setText(box, "abc");
             return std::string();
         },
         "",
         "abc"},
        {"ScrollResultsOfAMultiLineBox",
         chinese,
         {0, 0},
         [](auto& ops, auto* box) { return str(ops.scrollUp(box, 1)) + str(ops.scrollLeft(box, 1)); },
         "11"},
    };
}

// Lets GoogleTest print a row by its name in messages.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class EditBoxRequest : public ::testing::TestWithParam<Case> {};

TEST_P(EditBoxRequest, OnAMultiLineBox) {
    const Case& c = GetParam();
    MultiLineBox shown;
    QWidget* box = &shown.box;
    const FullEditBoxOps ops;
    // Set through ops, so each row starts with no undo history and an unmodified text.
    ops.setText(box, codec::gbk(c.text));
    ops.setSelection(box, c.selection.start, c.selection.end);
    EXPECT_EQ(c.request(ops, box), c.result);
    // Without textAfter, the text must be just as the row set it.
    EXPECT_EQ(utf8(DescribedWindow::caption(box)), c.textAfter.value_or(c.text));
    if (c.selectionAfter) {
        EXPECT_EQ(ops.getSelection(box), *c.selectionAfter);
    }
}

// Each row becomes a test named after its name field; GoogleTest needs these names unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EditBoxRequest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditBoxOps, ByteOffsetsAgreeWithTheBoxsTextAsASystemText) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    // ASCII, Chinese, a full-width space, a character GBK lacks and one outside the BMP.
    shown.box.setPlainText(QString::fromUtf8("a中　b\n€x😀é\n"));
    ops.setSelection(&shown.box, 0, EditBoxOps::textEnd);
    const Text text = DescribedWindow::caption(&shown.box);
    // Selecting to the end must report as many bytes as the caption has.
    EXPECT_EQ(ops.getSelection(&shown.box), (ByteSelection{0, static_cast<std::int64_t>(text.size())}));
    EXPECT_EQ(ops.getLineLength(&shown.box, 1) + ops.getLineLength(&shown.box, 0) + 4,
              static_cast<std::int64_t>(text.size()));
}

// activate gives the box focus. killFocus and setDisabled change nothing.
TEST(EditBoxOps, FocusAndEnabledRequests) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    ops.activate(&shown.box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.box));
    EXPECT_TRUE(shown.box.hasFocus());
    // Only told: the focus stays where it is, and so does the enabled state.
    ops.killFocus(&shown.box);
    EXPECT_EQ(QApplication::focusWidget(), &shown.box);
    ops.setDisabled(&shown.box, 1);
    EXPECT_TRUE(shown.box.isEnabled());
}

// 40000 two-byte characters make 80000 bytes. Offsets past 65535 come back as they went in: 65530
// to 65542 spans 12 bytes, six characters, and the caret's column on the single line is 70000.
TEST(EditBoxOps, SelectionPastByte65535IsNotWrapped) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    const std::string text = repeated("中", 40000); // 80,000 bytes
    ops.setText(&shown.box, codec::gbk(text));
    ops.setSelection(&shown.box, 65530, 65542);
    EXPECT_EQ(ops.getSelection(&shown.box), (ByteSelection{65530, 65542}));
    EXPECT_EQ(shown.box.textCursor().selectedText().size(), 6);
    ops.setSelection(&shown.box, 70000, 80000);
    EXPECT_EQ(ops.getSelection(&shown.box), (ByteSelection{70000, 80000}));
    int line = -1;
    std::int64_t column = -1;
    ops.getCaretPosition(&shown.box, line, column);
    EXPECT_EQ(column, 70000);
}

// 600 two-byte characters are 1200 bytes. textEnd takes them all, and replacing them with nothing
// empties the box.
TEST(EditBoxOps, SelectingToTheEndTakesAllOfALongChineseText) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    const Text text = codec::gbk(repeated("汉", 600)); // 1,200 bytes
    ops.setText(&shown.box, text);
    ops.setSelection(&shown.box, 0, EditBoxOps::textEnd);
    EXPECT_EQ(ops.getSelection(&shown.box), (ByteSelection{0, 1200}));
    ops.replaceSelectionNoUndo(&shown.box, {});
    EXPECT_EQ(DescribedWindow::caption(&shown.box), "");
}

// What was typed and what was replaced are separate undo steps, so one undo takes back only "粘贴".
TEST(EditBoxOps, UndoAfterPasteTakesOnlyThePastedTextBack) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    shown.box.setFocus();
    QTest::keyClicks(&shown.box, "typed ");
    ops.replaceSelection(&shown.box, codec::gbk("粘贴"));
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "typed 粘贴");
    ops.undo(&shown.box);
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "typed ");
}

// The text is posted, so nothing arrives until the event loop runs. Then \x01 is dropped, a tab
// stays, and \b deletes the d before it, giving "ab中\r\nc\tx".
TEST(EditBoxOps, TypedTextArrivesThroughTheEventLoop) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    ops.typeText(&shown.box, codec::gbk("ab中\r\nc\x01\td\bx"));
    EXPECT_EQ(DescribedWindow::caption(&shown.box), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "ab中\r\nc\tx");
    // A lead byte without its trail byte, or with one that is not valid, types nothing of itself.
    ops.typeText(&shown.box, "\xD6");
    QCoreApplication::processEvents();
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "ab中\r\nc\tx");
    // A lead byte with an invalid trail byte must not come out as a replacement character.
    ops.typeText(&shown.box, "\x81\x7F");
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown.box.toPlainText().contains(QChar::ReplacementCharacter));
}

// A limit of 5 on "abc" leaves room for "de" only. The paste of "中文" and the "f" that follow find
// no room.
TEST(EditBoxOps, TheLearnerTypesAndPastesWithinTheLimit) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    ops.setText(&shown.box, "abc");
    ops.setSelection(&shown.box, 3, 3);
    ops.setLimit(&shown.box, 5);
    shown.box.setFocus();
    QTest::keyClicks(&shown.box, "de");
    QApplication::clipboard()->setText(QString::fromUtf8("中文"));
    QTest::keySequence(&shown.box, QKeySequence::Paste);
    QTest::keyClicks(&shown.box, "f");
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "abcde");
    // As the platform does: what does not fit is left out, the selection goes all the same.
    ops.setSelection(&shown.box, 0, 1);
    QTest::keySequence(&shown.box, QKeySequence::Paste);
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "bcde");
    QTest::keyClick(&shown.box, Qt::Key_End);
    QTest::keyClick(&shown.box, Qt::Key_Backspace);
    QTest::keySequence(&shown.box, QKeySequence::Paste);
    EXPECT_EQ(utf8(DescribedWindow::caption(&shown.box)), "bcd中");
}

// Fifty lines in an 80-pixel box leave room to scroll. scrollUp returns 1 on the multi-line box.
// The most negative count sends scrollUp to the bottom and scrollDown to the top.
TEST(EditBoxOps, ScrollsByLines) {
    MultiLineBox shown;
    const FullEditBoxOps ops;
    std::string many;
    for (int i = 0; i < 50; ++i) {
        many += "line " + std::to_string(i) + "\r\n";
    }
    ops.setText(&shown.box, many);
    QScrollBar* bar = shown.box.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    ops.scrollDown(&shown.box, 5);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(ops.scrollUp(&shown.box, 2), 1);
    EXPECT_EQ(bar->value(), 3);
    ops.scrollLineDown(&shown.box);
    EXPECT_EQ(bar->value(), 4);
    ops.scrollLineUp(&shown.box);
    ops.scrollLineUp(&shown.box);
    EXPECT_EQ(bar->value(), 2);
    ops.scrollUp(&shown.box, -2147483647 - 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    ops.scrollDown(&shown.box, -2147483647 - 1);
    EXPECT_EQ(bar->value(), 0);
}

// A QLineEdit holds one line, and byte offsets work as in the multi-line box.
TEST(EditBoxOps, SingleLineBox) {
    QLineEdit box;
    box.show();
    const FullEditBoxOps ops;
    ops.setText(&box, codec::gbk("我们学习"));
    EXPECT_EQ(ops.getLineCount(&box), 1);
    EXPECT_EQ(utf8(ops.getLineText(&box, 0)), "我们学习");
    EXPECT_EQ(ops.getLineText(&box, 1), "");
    EXPECT_EQ(ops.getLineLength(&box, 0), 8);
    EXPECT_EQ(ops.getSelection(&box), (ByteSelection{0, 0}));

    // Bytes 6 to 2 select backwards; the cursor sits at byte 2, character 1.
    ops.setSelection(&box, 6, 2);
    EXPECT_EQ(ops.getSelection(&box), (ByteSelection{2, 6}));
    EXPECT_EQ(box.cursorPosition(), 1);
    // In a single-line box only the text before the line break goes in: "们学" becomes "X".
    ops.replaceSelection(&box, codec::gbk("X\r\nY"));
    EXPECT_EQ(utf8(DescribedWindow::caption(&box)), "我X习");
    ops.undo(&box);
    EXPECT_EQ(utf8(DescribedWindow::caption(&box)), "我们学习");

    ops.setSelection(&box, 0, 2);
    // The step without undo stays, and the text stays modified.
    ops.replaceSelectionNoUndo(&box, "ab");
    ops.undo(&box);
    EXPECT_EQ(utf8(DescribedWindow::caption(&box)), "ab们学习");
    EXPECT_TRUE(ops.isModified(&box));
    EXPECT_EQ(ops.getSelection(&box), (ByteSelection{2, 2}));

    ops.replaceSelection(&box, "c");
    // Bytes 5 to 1 select "bc们" backwards, and emptying the undo buffer leaves that selection and
    // the cursor at 1 as they were.
    ops.setSelection(&box, 5, 1);
    ops.emptyUndoBuffer(&box);
    ops.undo(&box);
    EXPECT_EQ(utf8(DescribedWindow::caption(&box)), "abc们学习");
    EXPECT_EQ(ops.getSelection(&box), (ByteSelection{1, 5}));
    EXPECT_EQ(box.cursorPosition(), 1);
    EXPECT_TRUE(ops.isModified(&box));

    // A single-line box does not scroll by lines; both requests return 0.
    EXPECT_EQ(ops.scrollUp(&box, 1), 0);
    EXPECT_EQ(ops.scrollLeft(&box, 1), 0);
}

// Only one single-byte character is taken: a lone lead byte and two characters are refused and
// leave "#". An empty character, or a flag of 0, turns masking off, after which no password
// character is reported.
TEST(EditBoxOps, PasswordCharacterOfASingleLineBox) {
    QLineEdit box;
    const FullEditBoxOps ops;
    EXPECT_EQ(ops.getPasswordChar(&box), "");
    EXPECT_TRUE(ops.setPasswordChar(&box, "#", 1));
    EXPECT_EQ(box.echoMode(), QLineEdit::Password);
    EXPECT_EQ(ops.getPasswordChar(&box), "#");
    EXPECT_FALSE(ops.setPasswordChar(&box, "\xB0", 1));
    EXPECT_FALSE(ops.setPasswordChar(&box, "**", 1));
    EXPECT_EQ(ops.getPasswordChar(&box), "#");
    EXPECT_TRUE(ops.setPasswordChar(&box, "", 1));
    EXPECT_EQ(box.echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(ops.setPasswordChar(&box, "*", 1));
    EXPECT_TRUE(ops.setPasswordChar(&box, "ignored", 0));
    EXPECT_EQ(box.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(ops.getPasswordChar(&box), "");
}

} // namespace
