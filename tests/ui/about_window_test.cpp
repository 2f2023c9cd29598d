// The about window and the drawing operations: what is drawn stays on the window's canvas.
#include "core/text/codec.hpp"
#include "platform/widgets/full_canvas_ops.hpp"
#include "ui/about_window.hpp"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

WindowDescription blank() {
    return {"画布", 206, 229, false, {}};
}

// The window as it is painted now, canvas included.
QImage shot(QWidget& window) {
    // Converted to RGB32 so that pixels compare as plain QRgb values and two shots can be compared
    // whole with ==.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Rows of the image holding pixels darker than the window's background, inside the given columns.
std::vector<int> inkedRows(const QImage& image, int fromX, int toX) {
    std::vector<int> rows;
    // Rows come out in increasing order, each at most once.
    for (int y = 0; y < image.height(); ++y) {
        // toX is clipped to the image width, so a column range past the window's edge reads
        // nothing beyond it.
        for (int x = fromX; x < toX && x < image.width(); ++x) {
            // A grey level below 100 counts as ink; the break moves on to the next row at the
            // first such pixel.
            if (qGray(image.pixel(x, y)) < 100) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    // setActiveWindow is called as well as activateWindow, then the test waits. A failed ASSERT
    // returns only from this helper, but it is still recorded against the test.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(AboutWindowTest, TitleLinesAndButton) {
    CanvasOps canvas;
    AboutWindow window(canvas);
    EXPECT_EQ(window.windowTitle().toStdString(), "关于作者：");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    activate(window);
    const QImage image = shot(window);
    // The search starts at column 30, where the text lines begin.
    const std::vector<int> rows = inkedRows(image, 30, 300);
    ASSERT_FALSE(rows.empty());
    // Six lines of text starting at x = 30: ink begins at each line's top, 20, 45, 75, 100, 125, 150.
    std::vector<int> starts;
    // Rows at y = 170 or lower on the window are the button's, and the loop stops there.
    for (std::size_t i = 0; i < rows.size() && rows[i] < 170; ++i) { // above the button
        // A new line starts wherever a row does not follow the previous one: for example, rows 20
        // to 33 and then 45 onwards give starts 20 and 45.
        if (i == 0 || rows[i] != rows[i - 1] + 1) {
            starts.push_back(rows[i]);
        }
    }
    ASSERT_EQ(starts.size(), 6u);
    // These are the gaps between starts 20, 45, 75, 100, 125 and 150, each allowed to be off by up
    // to 2 pixels.
    const int steps[] = {25, 30, 25, 25, 25};
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], steps[i - 1], 2) << "line " << i + 1;
    }
    // Columns 0 to 28 must hold no ink, since the text starts at x = 30.
    EXPECT_TRUE(inkedRows(image, 0, 29).empty()) << "nothing left of x = 30";
    auto* ok = qobject_cast<QPushButton*>(window.control("按钮1"));
    EXPECT_EQ(ok->text().toStdString(), "按确定");
    // Clicking the button hides the window.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(AboutWindowTest, DrawnLinesSurviveARepaint) {
    CanvasOps canvas;
    AboutWindow window(canvas);
    activate(window);
    const QImage before = shot(window);
    // Hiding and showing again forces a fresh paint, so equal shots mean the drawn lines were kept
    // and painted again rather than lost.
    window.hide();
    window.show();
    window.repaint();
    EXPECT_EQ(shot(window), before);
}

TEST(CanvasOpsTest, TextOnAColourOrTransparent) {
    CanvasOps canvas;
    DescribedWindow window(blank());
    window.show();
    // Sampled at 150,150, a point none of the later drawing touches.
    const QRgb background = shot(window).pixel(150, 150);
    // Red in the lowest byte: 0x0000FF is red.
    EXPECT_TRUE(
        canvas.textOut(&window, 10, 10, codec::gbk("中文 text"), 0x0000FF, 1, 0x00FF00, 1, CanvasFont{}, 0));
    // The pixel at 11,11 takes the background colour 0x0000FF, which is pure red because red sits
    // in the lowest byte. Passing 0 instead of 1 for that background's flag, as here, leaves the
    // background undrawn.
    EXPECT_TRUE(canvas.textOut(&window, 10, 60, "text", 0x0000FF, 0, 0, 0, CanvasFont{}, 0));
    EXPECT_TRUE(canvas.textOut(&window, 10, 100, "text", -1, 1, 0, 0, CanvasFont{}, 0));
    const QImage image = shot(window);
    EXPECT_EQ(image.pixelColor(11, 11), QColor(255, 0, 0)) << "the text's background colour";
    EXPECT_EQ(image.pixel(11, 61), background) << "no background without its flag";
    EXPECT_EQ(image.pixel(11, 101), background) << "no background for colour -1";
    // A null window gives false.
    EXPECT_FALSE(canvas.textOut(nullptr, 0, 0, "x", -1, 1, 0, 0, CanvasFont{}, 0)) << "no window, no drawing";
}

TEST(CanvasOpsTest, DrawTextBreaksLinesAtWordsInsideItsRectangle) {
    FullCanvasOps canvas;
    DescribedWindow window(blank());
    window.show();
    const CanvasRect rect{10, 10, 90, 200};
    EXPECT_TRUE(
        canvas.drawText(&window, rect, "one two three four five six", -1, 0, 0, 1, 0, 0, CanvasFont{}, 0));
    const QImage image = shot(window);
    const std::vector<int> rows = inkedRows(image, 0, 200);
    ASSERT_FALSE(rows.empty());
    // More than 30 rows between the first and last ink means the text took at least two lines.
    EXPECT_GT(rows.back() - rows.front(), 30) << "more than one line";
    // Finding no ink from column 90 onwards shows that the words wrapped inside the rectangle
    // instead of running past it.
    EXPECT_TRUE(inkedRows(image, 90, 200).empty()) << "nothing right of the rectangle";
    // Empty text draws nothing and gives false.
    EXPECT_FALSE(canvas.drawText(&window, rect, "", -1, 0, 0, 1, 0, 0, CanvasFont{}, 0));
}

TEST(CanvasOpsTest, ShapesAndGradients) {
    FullCanvasOps canvas;
    DescribedWindow window(blank());
    window.show();
    // With red in the lowest byte, 0x0000FF is red and 0xFF0000 is blue, so the gradient runs from
    // red at x = 2 to blue at x = 97.
    EXPECT_TRUE(canvas.gradientFill(&window, 0, 0, 100, 20, 0x0000FF, 0xFF0000, 1));
    EXPECT_TRUE(canvas.rectangle(&window, 10, 40, 60, 80, 0x000000, 3));
    EXPECT_TRUE(canvas.roundRect(&window, 0x00FF00, 100, 40, 150, 80));
    const QImage image = shot(window);
    EXPECT_GT(image.pixelColor(2, 10).red(), 200) << "red at the left";
    EXPECT_GT(image.pixelColor(97, 10).blue(), 200) << "blue at the right";
    // x = 11 falls within the 3-pixel pen on the left edge of the rectangle that starts at x = 10,
    // while x = 35 lies inside it.
    EXPECT_EQ(image.pixelColor(11, 60), QColor(0, 0, 0)) << "a pen of width 3";
    EXPECT_EQ(image.pixelColor(35, 60), QColor(255, 255, 255)) << "filled with the default white";
    EXPECT_GT(image.pixelColor(125, 40).green(), 150);
    // A left of 50 past a right of 40 makes the rectangle empty.
    EXPECT_FALSE(canvas.gradientFill(&window, 50, 50, 40, 60, 0, 0, 0)) << "an empty rectangle";
}

} // namespace
