// The main window as the learner sees it and uses it: the table built faithfully, the word grid's
// scattered order, the displays, the topic on one line, and every control and menu item reaching
// the trainer.
#include "core/text/codec.hpp"
#include "platform/hotkeys/system_hotkeys.hpp"
#include "platform/widgets/elided_label.hpp"
#include "ui/support/running_window.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Chapter 1 has three questions and chapter 2 has one, so the chapter buttons have somewhere to go
// and a second move past chapter 2 reaches the last-chapter message.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        installation.writeSettings(validSettings());
        installation.writeChapter(1, {"I am a student.", "Good morning.", "See you."},
                                  {"我是一名学生。", "早上好。", "再见。"});
        installation.writeChapter(2, {"Second chapter."}, {"第二章。"});
    }
    // Must be called before the RunningWindow is built, because settings are read at start;
    // validSettings must contain "input=0" for the replacement to take effect.
    void startWithWordGrid() { installation.writeSettings(replaced(validSettings(), "input=0", "input=1")); }
    Installation installation;
};

TEST_F(MainWindowTest, EveryControlStandsWhereTheTableSaysInsideTheWindow) {
    RunningWindow running(installation, false);
    const QRect client = running.window.clientArea()->rect();
    // Every row of the table is compared with the widget built from it, and geometry() is relative
    // to the widget's parent.
    for (const ControlRow& row : mainWindowDescription().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* widget = running.window.control(row.name);
        EXPECT_EQ(widget->geometry(), QRect(row.x, row.y, row.width, row.height));
        EXPECT_TRUE(widget->isEnabled());
        // The mark that the record keeps nothing shows only then; 我的答案也对 only beside marks.
        EXPECT_EQ(widget->isHidden(), row.name == "标签4" || row.name == "超级链接框3");
        // A row without a parent must lie inside the client area; a row with one must lie inside
        // the parent's own rect, which starts at 0,0 just like the child's geometry.
        if (row.parent.empty()) {
            EXPECT_TRUE(client.contains(widget->geometry())) << "reaches out of the window";
        } else {
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << "out of its group";
        }
        // Only buttons and link buttons are checked for the caption the table gives them.
        if (row.kind == ControlKind::button || row.kind == ControlKind::linkButton) {
            EXPECT_EQ(running.caption(row.name), row.text);
        }
    }
}

TEST_F(MainWindowTest, TheMarkThatNothingIsKeptStaysBesideTheStatusLine) {
    RunningWindow running(installation, false);
    QWidget* status = running.window.control("状态条");
    QWidget* mark = running.window.control("标签4");
    // With the mark shown, the status line narrows so the two do not overlap but keeps at least
    // 400 pixels; once the mark is hidden, it is 624 wide again.
    running.window.showRecordKept(false);
    running.window.setStatus("第 2 题");
    EXPECT_FALSE(mark->isHidden());
    EXPECT_EQ(running.caption("标签4"), "答题不再记录");
    EXPECT_FALSE(status->geometry().intersects(mark->geometry()));
    EXPECT_GE(status->width(), 400) << "the status line keeps most of its room";
    running.window.showRecordKept(true);
    EXPECT_TRUE(mark->isHidden());
    EXPECT_EQ(status->width(), 624);
}

TEST_F(MainWindowTest, WordSlotsAreScatteredOverTheGridInTheirFixedOrder) {
    RunningWindow running(installation, false);
    std::vector<std::pair<QPoint, int>> cells;
    for (int slot = 1; slot <= 30; ++slot) {
        QPushButton* button = running.window.wordSlotButton(slot);
        // Slot n is the button named 按钮(n+6), so slots 1 to 30 are 按钮7 to 按钮36, and all of them
        // share one size.
        EXPECT_EQ(button->objectName().toStdString(), "按钮" + std::to_string(slot + 6));
        EXPECT_EQ(button->size(), running.window.wordSlotButton(1)->size());
        cells.push_back({button->pos(), slot});
    }
    // Sorting by top edge and then by left edge lists the cells row by row from left to right,
    // ready to compare with block.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    // The slot numbers as the block shows them, row by row; each row shares one top edge.
    const int block[6][5] = {{1, 26, 25, 24, 23}, {22, 21, 20, 19, 18}, {17, 16, 15, 14, 13},
                             {12, 11, 10, 9, 8},  {7, 6, 5, 4, 3},      {2, 27, 29, 30, 28}};
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Cell (row, column) is entry row*5+column, and its top edge must match the first cell
            // of its row.
            const auto& [place, slot] = cells[static_cast<std::size_t>(row * 5 + column)];
            EXPECT_EQ(slot, block[row][column]) << "row " << row + 1 << ", column " << column + 1;
            EXPECT_EQ(place.y(), cells[static_cast<std::size_t>(row * 5)].first.y());
        }
    }
}

TEST_F(MainWindowTest, DisplaysAreReadOnlyAndTheAnswerBoxTakesLineBreaks) {
    RunningWindow running(installation, false);
    auto* prompt = qobject_cast<QPlainTextEdit*>(running.window.control("编辑框1"));
    auto* answer = qobject_cast<QPlainTextEdit*>(running.window.control("编辑框3"));
    auto* expected = qobject_cast<QPlainTextEdit*>(running.window.control("编辑框2"));
    ASSERT_TRUE(prompt && answer && expected);
    EXPECT_TRUE(prompt->isReadOnly());
    EXPECT_TRUE(expected->isReadOnly());
    EXPECT_FALSE(answer->isReadOnly());
    EXPECT_EQ(prompt->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(answer->palette().color(QPalette::Text), QColor(255, 80, 128));
    EXPECT_EQ(expected->palette().color(QPalette::Text), QColor(128, 0, 128));
    EXPECT_EQ(prompt->font().pixelSize(), 16);
    EXPECT_FALSE(prompt->font().bold());
    EXPECT_TRUE(answer->font().bold());
    EXPECT_TRUE(qobject_cast<QLabel*>(running.window.control("标签1"))->font().bold());
    EXPECT_EQ(running.window.control("标签1")->font().pixelSize(), 19);

    answer->setFocus();
    answer->setPlainText("Hello");
    answer->moveCursor(QTextCursor::End);
    // Return in the answer box becomes a line break that the caption reports as "\r\n"; text typed
    // into the read-only prompt leaves it empty.
    QTest::keyClick(answer, Qt::Key_Return);
    QTest::keyClicks(answer, "world");
    EXPECT_EQ(running.caption("编辑框3"), "Hello\r\nworld");
    QTest::keyClicks(prompt, "typed");
    EXPECT_EQ(running.caption("编辑框1"), "");
}

TEST_F(MainWindowTest, MenuBarHoldsStartAndStudyAndThePopupMenuStaysHidden) {
    RunningWindow running(installation, false);
    QMenuBar* bar = running.window.menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "开始");
    EXPECT_EQ(bar->actions()[1]->text().toStdString(), "学习");
    // Every item enabled, but the way back from a review while none is on (and one not shown).
    auto texts = [](QMenu* menu) {
        std::vector<std::string> items;
        for (QAction* a : menu->actions()) {
            items.push_back(a->text().toStdString());
            EXPECT_EQ(a->isEnabled(), a->text() != QStringLiteral("结束复习") && a->isVisible())
                << items.back();
            EXPECT_FALSE(a->isSeparator());
        }
        return items;
    };
    EXPECT_EQ(texts(running.window.menu("开始")),
              (std::vector<std::string>{"关于语音合成", "个人设置", "热键注册", "关于", "退出"}));
    EXPECT_EQ(texts(running.window.menu("学习")),
              (std::vector<std::string>{"今日复习", "结束复习", "错题本", "学习记录", "导入句子…", "听写模式",
                                        "慢速重播", "听写设置…", "打乱单词顺序", "判分设置…", "本章词汇",
                                        "生词本", "多台电脑同步…"}));
    // The answer box's popup menu is found by name among the window's menus. It holds seven items,
    // and the last of them stays hidden until a wrong answer is marked.
    QMenu* popup = running.window.menu("编辑框右键");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(texts(popup),
              (std::vector<std::string>{"语音朗读", "剪切", "复制", "删除", "粘贴", "全选", "我的答案也对"}));
    std::vector<std::string> shown;
    for (QAction* a : popup->actions()) {
        if (a->isVisible()) {
            shown.push_back(a->text().toStdString());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"语音朗读", "剪切", "复制", "删除", "粘贴", "全选"}))
        << "with no wrong answer marked";
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(MainWindowTest, FrameIsFixedWithMinimiseAndCloseButNoMaximise) {
    RunningWindow running(installation);
    MainWindow& window = running.window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Venlorin");
    // Equal minimum and maximum sizes fix the frame, and the flags offer minimise and close but no
    // maximise.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The client area below the menu bar holds the whole table.
    EXPECT_EQ(window.clientArea()->size(), QSize(640, 515));
    EXPECT_EQ(window.clientArea()->y(), window.menuBar()->height());
}

TEST_F(MainWindowTest, ChineseFaceMapsToAnInstalledFontWithChineseGlyphs) {
    RunningWindow running(installation, false);
    const QFontMetrics metrics(running.window.control("编辑框1")->font());
    EXPECT_TRUE(metrics.inFont(QChar(0x9898))); // 题
    EXPECT_TRUE(metrics.inFont(QChar(0x5B66))); // 学
}

TEST_F(MainWindowTest, AnswerFontsAreReplacedAtTheFirstActivation) {
    RunningWindow running(installation, false);
    EXPECT_FALSE(running.window.control("编辑框3")->font().underline());
    // The first activation gives both answer boxes an underlined font that is neither bold nor
    // italic, with a line height of 23 pixels give or take one; the status line then shows 已获取题目.
    running.activate();
    for (const char* name : {"编辑框3", "编辑框2"}) {
        const QFont font = running.window.control(name)->font();
        EXPECT_TRUE(font.underline()) << name;
        EXPECT_FALSE(font.bold()) << name;
        EXPECT_FALSE(font.italic()) << name;
        EXPECT_NEAR(QFontMetrics(font).height(), 23, 1) << name;
    }
    EXPECT_EQ(running.caption("状态条"), "已获取题目");
}

TEST_F(MainWindowTest, ButtonsAndLinksReachTheTrainer) {
    RunningWindow running(installation);
    struct Step {
        const char* control;
        const char* shows;    // the control that changed
        const char* expected; // its caption afterwards
    };
    // The steps run in order, each on the state the one before left. 按钮2 twice moves from question
    // 1 to 2 and then to 3 (再见。), and 按钮1 goes back to 2. 按钮37 puts "Good" on slot button 7, which
    // clicking appends to the answer as "Good ". 按钮4 reaches chapter 2, and a second press finds
    // no chapter after it; 按钮3 returns to chapter 1.
    const Step steps[] = {
        {"按钮2", "状态条", "第 2 题"},
        {"按钮2", "编辑框1", "再见。"},
        {"按钮1", "状态条", "第 2 题"},
        {"按钮6", "编辑框2", "Good morning."},
        {"按钮6", "按钮6", "显示答案"},
        {"按钮37", "按钮7", "Good"},
        {"按钮7", "编辑框3", "Good "},
        {"按钮38", "按钮38", "显示点阵图"},
        {"超级链接框2", "状态条", "第 1 道题目"},
        {"按钮4", "状态条", "第 1 道题目"},
        {"按钮4", "状态条", "已经是最后一章了，没有下一章"},
        {"按钮3", "编辑框1", "我是一名学生。"},
    };
    for (const Step& step : steps) {
        running.click(step.control);
        EXPECT_EQ(running.caption(step.shows), step.expected) << "after " << step.control;
    }
    EXPECT_TRUE(running.window.wordSlotButton(1)->isHidden());
    // A wrong answer submitted with 按钮5 shows exactly one message.
    running.window.setAnswerText(codec::gbk("wrong"));
    running.click("按钮5");
    ASSERT_EQ(running.messages.shown.size(), 1u);
    EXPECT_EQ(utf8(running.messages.shown[0].message), "对不起，答案错误，请再仔细思考一下！");
}

// 我的答案也对 shows beside the marks of a wrong answer, as a link and in the answer box's menu, and
// either one accepts the answer once confirmed.
TEST_F(MainWindowTest, MyAnswerIsRightTooIsOfferedBesideTheMarksAndAcceptsFromLinkOrMenu) {
    // Each pass uses a new installation, so the attempt the link accepts does not carry over into
    // the menu pass.
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "the menu" : "the link");
        Installation fresh;
        fresh.writeSettings(validSettings());
        fresh.writeChapter(1, {"Good morning."}, {"早上好。"});
        RunningWindow running(fresh);
        QWidget* link = running.window.control("超级链接框3");
        QAction* item = running.window.menuItem("编辑框右键", "我的答案也对");
        running.window.setAnswerText(codec::gbk("Good mroning."));
        running.click("按钮5");
        // Submitting alone leaves the link hidden; it appears, together with the menu item, only
        // once 按钮6 shows the answer.
        EXPECT_TRUE(link->isHidden()) << "not before the answer is shown";
        running.click("按钮6");
        EXPECT_TRUE(link->isVisible());
        EXPECT_TRUE(item->isVisible());
        // Answering yes to the confirmation makes the last attempt count as correct and hides the
        // link and the item again.
        running.messages.answers = {MessageAnswer::yes};
        if (fromMenu) {
            item->trigger();
        } else {
            running.click("超级链接框3");
        }
        EXPECT_EQ(utf8(running.messages.shown.back().message).find("把你的答案"), 0u);
        EXPECT_TRUE(running.record.attempts().back().correct);
        EXPECT_TRUE(link->isHidden());
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(running.caption("编辑框2"), "Good morning.");
    }
}

TEST_F(MainWindowTest, AHotkeyActsAsItsControlOnlyWhileTheWindowIsInFront) {
    RunningWindow running(installation);
    running.window.setAnswerText(codec::gbk("I am a student."));
    // Each press is delivered at once with sendEvent, so its effect can be checked on the next
    // line.
    const auto press = [&](HotkeyPress hotkey) {
        HotkeyPressEvent event(hotkey);
        QCoreApplication::sendEvent(&running.window, &event);
    };
    const int readAloud = 33001;
    const int submit = 33002;

    // While another window is active, both hotkeys leave the status and the messages unchanged.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const std::string statusBefore = running.caption("状态条");
    press({readAloud});
    press({submit});
    EXPECT_EQ(running.caption("状态条"), statusBefore);
    EXPECT_TRUE(running.messages.shown.empty());

    running.activate();
    press({33003});
    EXPECT_EQ(running.caption("状态条"), statusBefore) << "an id no hotkey holds";
    press({readAloud});
    EXPECT_EQ(running.caption("状态条"), "本章没有MP3资源") << "read aloud, as 朗 读 does";
    // The answer box already holds question 1's English, so submitting by hotkey shows the success
    // message.
    press({submit, true});
    ASSERT_EQ(running.messages.shown.size(), 1u);
    EXPECT_EQ(utf8(running.messages.shown[0].message), "恭喜你，答案正确，你又进步了哦！是否要进入下一题？")
        << "submitted what the answer box holds, as 提交 does";
}

TEST_F(MainWindowTest, QuestionListMakesItsItemsForALongChapter) {
    // 2000 questions give 2000 list items; item index 1499 reads 第 1500 题, and jumping to it
    // through 超级链接框2 shows 第 1500 道题目.
    std::vector<std::string> answers(2000, "Line.");
    installation.writeChapter(1, answers, std::vector<std::string>(2000, "行。"));
    RunningWindow running(installation);
    auto* list = qobject_cast<QComboBox*>(running.window.control("组合框1"));
    ASSERT_EQ(list->count(), 2000);
    EXPECT_EQ(list->currentText().toStdString(), "第 1 题");
    EXPECT_EQ(list->itemText(1499).toStdString(), "第 1500 题");
    list->setCurrentIndex(1499);
    running.click("超级链接框2");
    EXPECT_EQ(running.caption("状态条"), "第 1500 道题目");
}

TEST_F(MainWindowTest, WordsClickedOnTheGridLandAtTheEndOfTheAnswerInView) {
    // With the word grid on, slot 1 (按钮7) shows "I" and slot 4 (按钮10) shows "student.".
    startWithWordGrid();
    RunningWindow running(installation);
    EXPECT_EQ(running.caption("按钮7"), "I");
    EXPECT_EQ(running.caption("按钮10"), "student.");
    auto* box = qobject_cast<QPlainTextEdit*>(running.window.control("编辑框3"));
    std::string many;
    for (int i = 0; i < 40; ++i) {
        many += "line\r\n";
    }
    // Forty lines scrolled to the top put the end of the answer out of view. Clicking a slot
    // empties its caption, puts the cursor at the end and scrolls until the cursor is shown.
    running.window.setAnswerText(many);
    box->verticalScrollBar()->setValue(0);
    running.click("按钮7");
    EXPECT_EQ(running.caption("按钮7"), "");
    EXPECT_TRUE(box->textCursor().atEnd());
    EXPECT_GT(box->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect()));
}

// A chapter in UTF-8 that starts with `answer`; its topic as the label holds it. (A chapter of one
// question would name no topic.)
QString writeTopicChapter(const Installation& installation, int number, const std::string& answer) {
    const std::string prompt = "早上好。";
    // Both files start with the UTF-8 byte-order mark. Each holds two questions, so the chapter
    // names a topic, and the first answer with the first prompt make up the expected label text.
    installation.writeChapterFile(number, "TXT1.TXT", "\xEF\xBB\xBF" + answer + "\r\nSee you.\r\n");
    installation.writeChapterFile(number, "TXT2.TXT", "\xEF\xBB\xBF" + prompt + "\r\n再见。\r\n");
    return QString::fromStdString("当前章节主题：" + answer + "（" + prompt + "）");
}

ElidedLabel* topicLabel(const RunningWindow& running) {
    auto* topic = qobject_cast<ElidedLabel*>(running.window.control("标签2"));
    // A non-fatal check, because this helper returns a value; callers assert on the pointer it
    // returns.
    EXPECT_NE(topic, nullptr) << "the topic label cuts nothing off";
    return topic;
}

// The lowest row of the label's own picture that holds text.
int lowestInkedRow(QLabel* label) {
    const QImage picture = label->grab().toImage();
    int lowest = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Any pixel darker than middle grey counts as ink; the result stays -1 for a picture
            // with no ink, and the count assumes dark text on a light background.
            if (qGray(picture.pixel(x, y)) < 128) {
                lowest = y;
            }
        }
    }
    return lowest;
}

// Whole, or cut at the end with "…" and whole on hover; always one line inside the label.
void expectTopicShown(ElidedLabel* topic, const QString& whole, bool cut) {
    EXPECT_EQ(topic->text().toStdString(), whole.toStdString()) << "the label's own text stays whole";
    // Carriage returns and U+2028 line separators become spaces, so "Hi\rthere", U+2028, "friend."
    // is shown as "Hi there friend.".
    const QString oneLine = QString(whole)
                                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                .replace(QChar::LineSeparator, QLatin1Char(' '));
    const QString shown = topic->shownText();
    // The shown text must fit in the label's contents rect whether it is cut or whole.
    EXPECT_LE(topic->fontMetrics().horizontalAdvance(shown), topic->contentsRect().width());
    if (cut) {
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
        // Without its trailing "…", the shown text must be the start of the one-line form.
        EXPECT_TRUE(oneLine.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_EQ(topic->toolTip().toStdString(), whole.toStdString());
    } else {
        EXPECT_EQ(shown.toStdString(), oneLine.toStdString());
        EXPECT_TRUE(topic->toolTip().isEmpty()) << topic->toolTip().toStdString();
    }
    // Ink below the first line's height would mean a second line is drawn.
    EXPECT_LT(lowestInkedRow(topic), topic->fontMetrics().height()) << "a second line shows";
}

// Applied to the whole program as a skin is, taken off again at the end.
struct AppStyleSheet {
    explicit AppStyleSheet(const QString& sheet) { qApp->setStyleSheet(sheet); }
    ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
};

TEST_F(MainWindowTest, TopicStandsOnOneLineCutWithAnEllipsisWhereItIsLongerThanItsLabel) {
    struct Case {
        const char* name;
        std::string answer;
        // A skin put on once the topic is shown, or none.
        QString skin;
        bool cut;
    };
    const Case cases[] = {
        {"short", "Good morning.", "", false},
        {"long", "I would like to book a table for four people by the window at eight o'clock tonight.", "",
         true},
        {"Chinese only", "我每天早上七点起床，然后去公园跑步，再回家吃早饭，最后坐地铁去公司上班。", "",
         true},
        {"line breaks inside",
         "Hi\rthere\xE2\x80\xA8"
         "friend.",
         "", false},
        {"long with a line break",
         "I would like to book a table\rfor four people by the window at eight tonight.", "", true},
        {"fits until a skin sets a larger font", "Good morning.", "QLabel { font-size: 28px; }", true},
        {"fits in a skin's smaller font", "I would like to book a table for four.",
         "QLabel { font-size: 6px; }", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString whole = writeTopicChapter(installation, 1, c.answer);
        RunningWindow running(installation);
        ElidedLabel* topic = topicLabel(running);
        ASSERT_NE(topic, nullptr);
        // The skin is put on after the window is built, so the label must cut its text again when
        // the style changes. The optional is destroyed at the end of each pass, which takes the
        // skin off.
        std::optional<AppStyleSheet> skin;
        if (!c.skin.isEmpty()) {
            skin.emplace(c.skin);
        }
        expectTopicShown(topic, whole, c.cut);
    }
}

TEST_F(MainWindowTest, EachNewTopicIsCutOrShownWholeAnew) {
    const QString longTopic = writeTopicChapter(
        installation, 1,
        "I would like to book a table for four people by the window at eight o'clock tonight.");
    const QString shortTopic = writeTopicChapter(installation, 2, "Hello.");
    RunningWindow running(installation);
    ElidedLabel* topic = topicLabel(running);
    ASSERT_NE(topic, nullptr);
    // Chapter 1 has the long topic and chapter 2 the short one. 按钮4 and then 按钮3 move between
    // them, and each move cuts the text afresh and clears the tooltip when the topic fits.
    expectTopicShown(topic, longTopic, true);
    running.click("按钮4");
    expectTopicShown(topic, shortTopic, false);
    running.click("按钮3");
    expectTopicShown(topic, longTopic, true);
}

// Leaving by the close box and by "退出" is the same.
class Leaving : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Leaving, StoresThePosition) {
    RunningWindow running(installation);
    running.click("按钮2");
    // true leaves by the close box and false by the 退出 item. Either way the end hook runs once,
    // and the file is written back byte for byte as the GBK settings with topic=2, the question
    // 按钮2 moved to.
    if (GetParam()) {
        running.window.close();
    } else {
        running.window.menuItem("开始", "退出")->trigger();
    }
    EXPECT_EQ(running.end.ended, 1);
    EXPECT_EQ(installation.settingsBytes(), codec::gbk(replaced(validSettings(), "topic=1", "topic=2")));
}

INSTANTIATE_TEST_SUITE_P(ByCloseBoxOrMenu, Leaving, ::testing::Bool());

TEST(MainWindowDeathTest, AControlMissingFromTheTableEndsTheProgramWhenTheWindowIsBuilt) {
    // The threadsafe style runs the statement in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WindowDescription broken = mainWindowDescription();
    // With the 按钮2 row removed, building the window must end the program, and its output must name
    // 按钮2.
    std::erase_if(broken.controls, [](const ControlRow& row) { return row.name == "按钮2"; });
    EXPECT_DEATH(MainWindow window(broken), "按钮2");
}

} // namespace

namespace {

// The glossary at hand: a word of the answer shown, clicked, opens its entry under it; 朗读 reads the
// word; a word the glossary does not know, or a glossary that cannot be read, says so.
TEST(WordPopup, AWordOfTheShownAnswerClickedShowsItsEntryAndReadsItAloud) {
    Installation fresh;
    fresh.writeSettings(validSettings());
    fresh.writeChapter(1, {"He went home, xyzzy."}, {"他回家了。"});
    RunningWindow running(fresh);
    auto* shown = qobject_cast<QPlainTextEdit*>(running.window.control("编辑框2"));
    // Clicks two pixels right of the centre of the cursor at that position: 4 lands in "went", 16
    // in "xyzzy" and 1 in "He".
    const auto clickWord = [&](int position) {
        QTextCursor cursor(shown->document());
        cursor.setPosition(position);
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                          shown->cursorRect(cursor).center() + QPoint(2, 0));
    };
    // The open glossary popup is the visible top-level widget named 词典, or null if there is none.
    const auto popup = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->accessibleName() == QStringLiteral("词典") && w->isVisible()) {
                return w;
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    // Every label's text in the popup, joined with "|", so one string holds the headword and its
    // entry.
    const auto texts = [](QWidget* w) {
        QStringList found;
        for (const QLabel* label : w->findChildren<QLabel*>()) {
            found.push_back(label->text());
        }
        return found.join(u'|').toStdString();
    };

    clickWord(4);
    EXPECT_EQ(popup(), nullptr) << "nothing is looked up before the answer is shown";
    running.click("按钮6");
    clickWord(4);
    QWidget* opened = popup();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(texts(opened),
              "went  /went/|go的过去式\n原形：go  /gəʊ/\nvi. 去, 走\nn. 尝试\n"
              "词形：过去式 went；过去分词 gone；现在分词 going；第三人称单数 goes\n考试：中考、高考");
    // The popup's top is no higher than the top of the answer box on screen.
    EXPECT_GE(opened->geometry().top(), shown->mapToGlobal(QPoint(0, 0)).y()) << "under the word";
    const auto button = [&](const char* text) {
        for (QPushButton* b : opened->findChildren<QPushButton*>()) {
            if (b->text() == QString::fromUtf8(text)) {
                return b;
            }
        }
        return static_cast<QPushButton*>(nullptr);
    };
    ASSERT_NE(button("朗读"), nullptr);
    QTest::mouseClick(button("朗读"), Qt::LeftButton);
    ASSERT_FALSE(running.speech.syntheses.empty());
    EXPECT_EQ(running.speech.syntheses.back().text, "went");
    QPushButton* add = button("加入生词本");
    ASSERT_NE(add, nullptr);
    // Adding the word records it with the whole sentence it came from and changes the button's
    // caption.
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(add->text().toStdString(), "已加入生词本");
    EXPECT_EQ(running.record.newWords().words(),
              (std::vector<NewWord>{
                  {Utf8Text("went"), Utf8Text("He went home, xyzzy."), "2026-12-12T08:00:00.000Z"}}));

    opened->hide();
    clickWord(16);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(texts(popup()), "xyzzy|词典里没有这个词");
    popup()->hide();
    // With the glossary unreadable, any lookup, even of a known word, reports that the glossary is
    // unavailable.
    running.glossary.readable = false;
    clickWord(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(texts(popup()), "He|词典不可用");
    popup()->hide();
}

} // namespace
