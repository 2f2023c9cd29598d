// The answer box's editing menu: where it pops up and where it does not, which items it offers,
// and what each item does to the box, the clipboard and the trainer.
#include "core/text/codec.hpp"
#include "platform/widgets/edit_box_ops.hpp"
#include "ui/support/running_window.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Order matters: enabledItems writes one digit per name in this order, matching the digit strings
// of the cases below.
const char* const itemNames[] = {"语音朗读", "剪切", "复制", "删除", "粘贴", "全选"};

// Written before the window starts on it.
struct OneChapter : Installation {
    // Written in the constructor, and installation is declared before running, so the files exist
    // before RunningWindow starts on them.
    OneChapter() {
        writeSettings(validSettings());
        writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    }
};

class AnswerBoxMenuTest : public ::testing::Test {
protected:
    // Cleared before and after each test, so no test's clipboard text reaches another's paste or
    // enable checks.
    AnswerBoxMenuTest() { QApplication::clipboard()->clear(); }
    ~AnswerBoxMenuTest() override { QApplication::clipboard()->clear(); }

    QPlainTextEdit* answerBox() const {
        return qobject_cast<QPlainTextEdit*>(running.window.control("编辑框3"));
    }
    QMenu* menu() const { return running.window.menu("编辑框右键"); }
    QAction* item(const char* name) const { return running.window.menuItem("编辑框右键", name); }

    // The answer with bytes `start` to `end` selected.
    void answer(const std::string& text, std::int64_t start, std::int64_t end) {
        // The text goes in as GBK, and start and end count its bytes, two for each Chinese
        // character: in 我们学习英语, bytes 4 to 8 are 学习.
        running.window.setAnswerText(codec::gbk(text));
        ops.setSelection(answerBox(), start, end);
    }
    std::string answerText() const { return running.caption("编辑框3"); }

    // Where `widget`'s centre is, in the window's coordinates.
    QPoint centreOf(const QWidget* widget) const {
        // Mapped to the window's coordinates because rightClick sends its events to the window
        // handle, not to a widget.
        return widget->mapTo(&running.window, widget->rect().center());
    }
    // The right mouse button goes down at `press` and comes up at `release`, as the desktop
    // delivers it: to the widget under the pointer, or to the one that took the press.
    void rightClick(QPoint press, QPoint release) {
        // Sending to the window handle lets Qt find the target by position, as a real click does.
        QWindow* window = running.window.windowHandle();
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, press);
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, release);
    }
    void rightClickOnAnswer() {
        const QPoint centre = centreOf(answerBox()->viewport());
        rightClick(centre, centre);
    }
    std::string enabledItems() const {
        std::string states;
        for (const char* name : itemNames) {
            // '1' for enabled and '0' for disabled.
            states += item(name)->isEnabled() ? '1' : '0';
        }
        return states;
    }
    // Any menu but ours on screen: the edit widget's own, say.
    static bool anotherMenuShown(const QMenu* ours) {
        const auto widgets = QApplication::topLevelWidgets();
        // Any visible top-level QMenu other than ours counts.
        return std::any_of(widgets.begin(), widgets.end(), [ours](QWidget* w) {
            return qobject_cast<QMenu*>(w) && w != ours && w->isVisible();
        });
    }

    OneChapter installation;
    RunningWindow running{installation};
    EditBoxOps ops;
};

TEST_F(AnswerBoxMenuTest, RightButtonReleasedOverTheAnswerPopsTheMenuUpBesideThePointer) {
    // Focus is put elsewhere first, so the check below shows that the right click moves focus to
    // the answer box.
    running.window.control("编辑框1")->setFocus();
    answer("hello world", 0, 0);
    const QPoint centre = centreOf(answerBox()->viewport());
    rightClick(centre, centre);
    ASSERT_TRUE(menu()->isVisible());
    // The menu's top-left corner sits 3 pixels right of and below the pointer, in screen
    // coordinates.
    EXPECT_EQ(menu()->pos(), running.window.mapToGlobal(centre) + QPoint(3, 3));
    EXPECT_TRUE(answerBox()->hasFocus() || QApplication::focusWidget() == answerBox());
    EXPECT_FALSE(anotherMenuShown(menu()));
}

struct EnableCase {
    const char* name;
    const char* answer;
    std::int64_t start, end;
    const char* clipboard; // nullptr: empty
    // Only the first five digits are compared; the sixth is for reading only.
    const char* enabled;   // 语音朗读 剪切 复制 删除 粘贴 全选
};

void PrintTo(const EnableCase& c, std::ostream* out) {
    *out << c.name;
}

class EnableRules : public AnswerBoxMenuTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(EnableRules, ItemsThatCannotActAreGreyedOut) {
    const EnableCase& c = GetParam();
    // The opposite of what is expected: each pop-up sets the items anew.
    for (const char* name : itemNames) {
        item(name)->setEnabled(false);
    }
    answer(c.answer, c.start, c.end);
    if (c.clipboard) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    }
    rightClickOnAnswer();
    ASSERT_TRUE(menu()->isVisible());
    // "全选" is never changed.
    EXPECT_EQ(enabledItems(), std::string(c.enabled, 5) + "0");
    menu()->hide();

    for (const char* name : itemNames) {
        item(name)->setEnabled(true);
    }
    rightClickOnAnswer();
    // The second pass starts from every item enabled. The same first five digits show that they
    // depend on the box and clipboard alone, while select all keeps the state it had, now enabled.
    EXPECT_EQ(enabledItems(), std::string(c.enabled, 5) + "1");
}

// A selection enables read aloud, cut, copy and delete, and clipboard text enables paste: for
// example, bytes 6 to 11 with an empty clipboard give 11110.
INSTANTIATE_TEST_SUITE_P(
    AnswerBoxMenu, EnableRules,
    ::testing::Values(EnableCase{"NoSelectionEmptyClipboard", "hello world", 3, 3, nullptr, "000001"},
                      EnableCase{"NoSelectionTextOnTheClipboard", "hello world", 3, 3, "x", "000011"},
                      EnableCase{"SelectionEmptyClipboard", "hello world", 6, 11, nullptr, "111101"},
                      EnableCase{"SelectionTextOnTheClipboard", "hello world", 6, 11, "中文", "111111"},
                      EnableCase{"EmptyBox", "", 0, 0, nullptr, "000001"},
                      EnableCase{"EmptyBoxTextOnTheClipboard", "", 0, 0, "x", "000011"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnswerBoxMenuTest, ARightClickAnywhereElseShowsNoMenu) {
    answer("hello world", 0, 5);
    // A right click on another control or on the button brings no menu.
    rightClick(centreOf(running.window.control("编辑框1")), centreOf(running.window.control("编辑框1")));
    EXPECT_FALSE(menu()->isVisible());
    rightClick(centreOf(running.window.control("按钮5")), centreOf(running.window.control("按钮5")));
    EXPECT_FALSE(menu()->isVisible());
    // Pressed on the answer, released elsewhere: the release still goes to the answer box.
    rightClick(centreOf(answerBox()->viewport()), centreOf(running.window.control("按钮5")));
    // Still no menu: the press and the release must both fall on the answer.
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(anotherMenuShown(menu()));
}

TEST_F(AnswerBoxMenuTest, ThePlatformsOwnEditMenuNeverAppears) {
    answer("hello world", 0, 5);
    QWidget* viewport = answerBox()->viewport();
    const QPoint inside = viewport->rect().center();
    QTest::mousePress(running.window.windowHandle(), Qt::RightButton, Qt::NoModifier, centreOf(viewport));
    // No other menu may appear after the press or after the release.
    EXPECT_FALSE(anotherMenuShown(menu()));
    QTest::mouseRelease(running.window.windowHandle(), Qt::RightButton, Qt::NoModifier, centreOf(viewport));
    EXPECT_FALSE(anotherMenuShown(menu()));
    // Hidden so the context-menu events below start with our menu closed.
    menu()->hide();
    // Asked for by the keyboard's menu key, or by whatever else.
    for (QWidget* target : {static_cast<QWidget*>(answerBox()), viewport}) {
        for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            // Context-menu events sent straight to the box and its viewport, from the mouse and
            // from the keyboard, open neither the widget's own menu nor ours.
            QContextMenuEvent request(reason, inside, viewport->mapToGlobal(inside));
            QApplication::sendEvent(target, &request);
            EXPECT_FALSE(anotherMenuShown(menu()));
            EXPECT_FALSE(menu()->isVisible());
        }
    }
}

TEST_F(AnswerBoxMenuTest, ReadAloudSpeaksTheSelectionOnly) {
    answer("hello world again", 6, 11);
    // Triggered directly, without the pop-up; only the selected bytes are spoken, so bytes 6 to 11
    // of "hello world again" give "world".
    item("语音朗读")->trigger();
    ASSERT_EQ(running.speech.syntheses.size(), 1u);
    EXPECT_EQ(running.speech.syntheses[0].text, "world");
    answer("你好世界", 4, 8);
    item("语音朗读")->trigger();
    ASSERT_EQ(running.speech.syntheses.size(), 2u);
    // A Chinese selection is spoken as its GBK bytes.
    EXPECT_EQ(running.speech.syntheses[1].text, codec::gbk("世界"));
    EXPECT_EQ(running.sound.calls.back().what, "wav");
}

TEST_F(AnswerBoxMenuTest, CopyPutsTheSelectedBytesOnTheClipboard) {
    answer("我们学习英语", 4, 8);
    rightClickOnAnswer();
    ASSERT_TRUE(menu()->isVisible());
    // Chosen with the right button, as either button may.
    QTest::mouseClick(menu(), Qt::RightButton, Qt::NoModifier, menu()->actionGeometry(item("复制")).center());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "学习");
    EXPECT_EQ(answerText(), "我们学习英语");
    // CR LF in the box reaches the clipboard as a bare LF; bytes 0 to 8 cover all of one\r\ntwo.
    answer("one\r\ntwo", 0, 8);
    item("复制")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "one\ntwo");
}

TEST_F(AnswerBoxMenuTest, CutMovesTheSelectionToTheClipboardForGood) {
    answer("hello world again", 6, 11);
    item("剪切")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "world");
    EXPECT_EQ(answerText(), "hello  again");
    // Undo does not bring the cut text back.
    answerBox()->undo();
    EXPECT_EQ(answerText(), "hello  again");
}

TEST_F(AnswerBoxMenuTest, DeleteRemovesTheSelectionForGoodAndLeavesTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    answer("我们学习英语", 4, 8);
    item("删除")->trigger();
    EXPECT_EQ(answerText(), "我们英语");
    answerBox()->undo();
    EXPECT_EQ(answerText(), "我们英语");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "kept");
}

TEST_F(AnswerBoxMenuTest, PasteReplacesTheSelectionAndUndoTakesItBack) {
    QApplication::clipboard()->setText(QString::fromUtf8("中文\nline"));
    answer("hello world", 5, 5);
    item("粘贴")->trigger();
    // A pasted LF becomes CR LF in the box, the reverse of copy; with start equal to end at byte
    // 5, the text goes in right after "hello".
    EXPECT_EQ(answerText(), "hello中文\r\nline world");
    answerBox()->undo();
    EXPECT_EQ(answerText(), "hello world");
    answer("hello world", 6, 11);
    item("粘贴")->trigger();
    // Bytes 6 to 11 select "world", which the pasted text replaces.
    EXPECT_EQ(answerText(), "hello 中文\r\nline");
    answerBox()->undo();
    EXPECT_EQ(answerText(), "hello world");
    // The clipboard lost its text after the menu was shown: the selection goes, nothing comes.
    QApplication::clipboard()->clear();
    // Set through ops without answer(), so the text stays "hello world"; bytes 0 to 6 are "hello "
    // and only "world" is left.
    ops.setSelection(answerBox(), 0, 6);
    item("粘贴")->trigger();
    EXPECT_EQ(answerText(), "world");
}

TEST_F(AnswerBoxMenuTest, SelectAllTakesAllOfALongChineseAnswer) {
    std::string long_;
    for (int i = 0; i < 600; ++i) {
        long_ += "汉";
    }
    answer(long_, 0, 0); // 1,200 bytes
    item("全选")->trigger();
    // Select all spans the whole byte length, 0 to 1200, not the 600 characters.
    EXPECT_EQ(ops.getSelection(answerBox()), (ByteSelection{0, 1200}));
    // Cutting everything then empties the box and puts all 600 characters on the clipboard.
    item("剪切")->trigger();
    EXPECT_EQ(answerText(), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), long_);
}

} // namespace
