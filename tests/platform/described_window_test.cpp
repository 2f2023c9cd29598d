// The window builder and its control API, on a small window with one control of each kind.
#include "core/text/codec.hpp"
#include "platform/widgets/described_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A 300 by 200 window. Each control row gives name, kind, parent name, x, y, width, height,
// caption and optional properties. The edit box's place is inside the group box, and the menu has
// two items.
WindowDescription sample() {
    ControlProperties digits;
    digits.digitsOnly = true;
    return {"样例",
            300,
            200,
            false,
            {
                {"单选框1", ControlKind::radioButton, "", 10, 10, 80, 20, "甲"},
                {"单选框2", ControlKind::radioButton, "", 10, 30, 80, 20, "乙"},
                {"选择框1", ControlKind::checkBox, "", 100, 10, 80, 20, "丙"},
                {"分组框1", ControlKind::groupBox, "", 100, 40, 150, 80, "组"},
                {"编辑框1", ControlKind::editBox, "分组框1", 10, 20, 60, 20, "", digits},
                {"组合框1", ControlKind::comboBox, "", 10, 130, 100, 20, ""},
                {"超级链接框1", ControlKind::linkButton, "", 120, 130, 60, 20, "链接"},
                {"按钮1", ControlKind::button, "", 200, 130, 60, 30, "A&B"},
                {"表格1", ControlKind::tableView, "", 10, 165, 120, 90, ""},
                {"区域1", ControlKind::area, "", 140, 165, 60, 30, ""},
            },
            {{"菜单", true, {"一", "二"}}}};
}

// The edit box is given (10, 20) inside a group box at (100, 40). Its geometry stays (10, 20) in
// the group box's coordinates, not (110, 60) in the window's.
TEST(DescribedWindow, ChildrenOfAGroupBoxArePlacedRelativeToIt) {
    DescribedWindow window(sample());
    QWidget* edit = window.control("编辑框1");
    EXPECT_EQ(edit->parentWidget(), window.control("分组框1"));
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 60, 20));
    EXPECT_EQ(window.control("分组框1")->geometry(), QRect(100, 40, 150, 80));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// A click on cell (1, 1) selects all of row 1. A double click there opens no editor and leaves the
// cell's "11" (row * 10 + column) as it was.
TEST(DescribedWindow, TablesPickWholeRowsAndEditNothing) {
    DescribedWindow window(sample());
    window.show();
    auto* table = qobject_cast<QTableView*>(window.control("表格1"));
    ASSERT_NE(table, nullptr);
    QStandardItemModel model(3, 2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            model.setItem(row, column, new QStandardItem(QString::number(row * 10 + column)));
        }
    }
    table->setModel(&model);
    // The centre of the cell's visual rect, so the click lands on that cell whatever the column
    // widths.
    const QPoint cell = table->visualRect(model.index(1, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].row(), 1);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_TRUE(table->findChildren<QLineEdit*>().isEmpty()) << "no editor opened";
    EXPECT_EQ(model.item(1, 1)->text(), QStringLiteral("11"));
}

// The area is 60 by 30, and a widget filled in takes all of it at (0, 0). layout()->activate()
// applies the geometry now instead of on a later event. A second fill deletes the first widget,
// which the QPointer shows by going null.
TEST(DescribedWindow, AnAreaHoldsTheWidgetItIsFilledWith) {
    DescribedWindow window(sample());
    window.show();
    QWidget* area = window.control("区域1");
    QPointer<QLabel> first = new QLabel(QStringLiteral("一"));
    window.fillArea("区域1", first);
    area->layout()->activate();
    EXPECT_EQ(first->parentWidget(), area);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 60, 30));
    EXPECT_EQ(window.control("区域1")->geometry(), QRect(140, 165, 60, 30));

    auto* second = new QLabel(QStringLiteral("二"));
    window.fillArea("区域1", second);
    area->layout()->activate();
    EXPECT_TRUE(first.isNull()) << "the widget before is replaced, not left behind";
    EXPECT_EQ(second->geometry(), QRect(0, 0, 60, 30));
}

// Clicking one radio button clears the other. setChecked(false) on the checked one leaves neither
// checked, which a click on exclusive buttons cannot do.
TEST(DescribedWindow, RadioButtonsFormOneGroupThatCodeCanClear) {
    DescribedWindow window(sample());
    window.show();
    QTest::mouseClick(window.control("单选框1"), Qt::LeftButton);
    EXPECT_TRUE(window.checked("单选框1"));
    QTest::mouseClick(window.control("单选框2"), Qt::LeftButton);
    EXPECT_TRUE(window.checked("单选框2"));
    EXPECT_FALSE(window.checked("单选框1"));
    window.setChecked("单选框2", false);
    EXPECT_FALSE(window.checked("单选框1"));
    EXPECT_FALSE(window.checked("单选框2"));
}

// Checking, filling and selecting from code raise no handler. A click on the check box counts once
// and unchecks it, since code had checked it. Only a left press on the link counts; a right press
// does not.
TEST(DescribedWindow, OnlyTheLearnersActionsRaiseEvents) {
    DescribedWindow window(sample());
    window.show();
    int clicks = 0;
    int presses = 0;
    std::vector<int> picked;
    window.onClicked("选择框1", [&] { ++clicks; });
    window.onPressed("超级链接框1", [&] { ++presses; });
    window.onItemSelected("组合框1", [&](int index) { picked.push_back(index); });
    window.setChecked("选择框1", true);
    // Items are passed as GBK bytes.
    window.addItems("组合框1", {codec::gbk("一"), codec::gbk("二")});
    window.setSelectedIndex("组合框1", 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(picked.empty());

    QTest::mouseClick(window.control("选择框1"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(window.checked("选择框1"));
    QTest::mousePress(window.control("超级链接框1"), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    QTest::mouseRelease(window.control("超级链接框1"), Qt::LeftButton);
    QTest::mousePress(window.control("超级链接框1"), Qt::RightButton);
    EXPECT_EQ(presses, 1);
    // Picking the item already shown raises the event too.
    auto* combo = qobject_cast<QComboBox*>(window.control("组合框1"));
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    // Return in the popup picks the current item, index 1 set above, and that still raises the
    // handler once.
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(picked, std::vector<int>{1});
}

// -1 until something is selected, even with items in the list. Index 7 on three items selects the
// last, 2.
TEST(DescribedWindow, ListSelectionPastTheEndTakesTheLastItem) {
    DescribedWindow window(sample());
    EXPECT_EQ(window.selectedIndex("组合框1"), -1);
    window.addItems("组合框1", {"a", "b", "c"});
    EXPECT_EQ(window.selectedIndex("组合框1"), -1);
    window.setSelectedIndex("组合框1", 7);
    EXPECT_EQ(window.selectedIndex("组合框1"), 2);
    EXPECT_EQ(window.itemCount("组合框1"), 3);
    window.clearItems("组合框1");
    EXPECT_EQ(window.itemCount("组合框1"), 0);
}

// Digits and '-' stay, other characters go, whether typed or pasted. "1a2-b3" becomes "12-3", and
// pasting "4 5\n6x" appends "456". Pasting "\t7" at position 2 inserts just 7, leaving the cursor
// after it at 3.
TEST(DescribedWindow, DigitsFilterDropsOtherTypedOrPastedCharacters) {
    DescribedWindow window(sample());
    window.show();
    auto* edit = qobject_cast<QLineEdit*>(window.control("编辑框1"));
    edit->setFocus();
    QTest::keyClicks(edit, "1a2-b3");
    EXPECT_EQ(window.caption("编辑框1"), "12-3");
    QApplication::clipboard()->setText(QStringLiteral("4 5\n6x"));
    edit->paste();
    EXPECT_EQ(window.caption("编辑框1"), "12-3456");
    edit->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("\t7"));
    edit->paste();
    EXPECT_EQ(window.caption("编辑框1"), "127-3456");
    EXPECT_EQ(edit->cursorPosition(), 3);
}

// Captions come back as they were set: '&' stays a character, not a shortcut mark; a GBK caption
// shows as Chinese in the group box title; tags in a link caption come back unchanged.
TEST(DescribedWindow, CaptionsCrossAsGbkAndAmpersandsStayCharacters) {
    DescribedWindow window(sample());
    EXPECT_EQ(window.caption("按钮1"), "A&B");
    window.setCaption("按钮1", "x&y");
    EXPECT_EQ(window.caption("按钮1"), "x&y");
    window.setCaption("分组框1", codec::gbk("新组"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(window.control("分组框1"))->title().toStdString(), "新组");
    window.setCaption("超级链接框1", "<b>bold</b>");
    EXPECT_EQ(window.caption("超级链接框1"), "<b>bold</b>");
}

// The label is 60 pixels wide; a tooltip with the whole text appears only when the text does not
// fit.
TEST(DescribedWindow, TextCutAtALabelsEdgeShowsWholeOnHover) {
    WindowDescription description = sample();
    description.controls.push_back({"标签1", ControlKind::label, "", 10, 170, 60, 20, ""});
    DescribedWindow window(description);
    window.setCaption("标签1", "short");
    EXPECT_TRUE(window.control("标签1")->toolTip().isEmpty());
    window.setCaption("标签1", "a topic far too long for sixty pixels");
    EXPECT_EQ(window.control("标签1")->toolTip().toStdString(), "a topic far too long for sixty pixels");
}

// Disabling one item leaves the other enabled, and triggering an item runs the handler given for
// it.
TEST(DescribedWindow, MenuItemsCanBeDisabledAndRunTheirHandler) {
    DescribedWindow window(sample());
    int chosen = 0;
    window.onMenuItem("菜单", "二", [&] { ++chosen; });
    window.setMenuItemEnabled("菜单", "一", false);
    EXPECT_FALSE(window.menuItemEnabled("菜单", "一"));
    EXPECT_TRUE(window.menuItemEnabled("菜单", "二"));
    window.menuItem("菜单", "二")->trigger();
    EXPECT_EQ(chosen, 1);
}

TEST(DescribedWindow, ModalRunReturnsWhenTheWindowIsClosed) {
    DescribedWindow window(sample());
    // A zero-delay timer fires only once runModal's event loop runs; it checks the window is shown
    // application-modal, then closes it so runModal returns.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        window.close();
    });
    window.runModal();
    EXPECT_FALSE(window.isVisible());
}

// Counts the activations a window really receives.
class ActivationCounter : public QObject {
public:
    // Returns false so each event still reaches the window.
    bool eventFilter(QObject*, QEvent* event) override {
        activations += event->type() == QEvent::WindowActivate ? 1 : 0;
        return false;
    }
    int activations = 0;
};

// A failed ASSERT here returns from this helper only; the test goes on and fails at its own
// checks.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The counter shows the window really was activated twice, while the handler ran once.
TEST(DescribedWindow, FirstActivationRunsOnceThoughTheWindowIsActivatedAgain) {
    DescribedWindow window(sample());
    DescribedWindow other(sample());
    ActivationCounter counter;
    window.installEventFilter(&counter);
    int handled = 0;
    window.onFirstActivated([&] { ++handled; });
    activate(window);
    activate(other);
    activate(window);
    ASSERT_EQ(counter.activations, 2);
    EXPECT_EQ(handled, 1);
}

TEST(DescribedWindowDeathTest, AnUnknownControlNameEndsTheProgramWithTheName) {
    // The death test's output must contain the unknown control name, so the failure can be traced
    // to it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DescribedWindow window(sample());
    EXPECT_DEATH((void)window.control("按钮99"), "按钮99");
}

} // namespace
