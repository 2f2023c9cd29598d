// The skin engine: a skin dresses every window, old and new, and leaves fonts, text colours and
// places alone; a missing skin changes nothing.
#include "platform/skins/style_sheet_skins.hpp"
#include "support/temp_dir.hpp"
#include "ui/main_window.hpp"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// VENLORIN_SOURCE_DIR must be defined by the build as a string literal, so it can join the literal
// by concatenation.
const std::filesystem::path skinFolder = VENLORIN_SOURCE_DIR "/data/skn";

class SkinEngineTest : public ::testing::Test {
protected:
    // Clears the application-wide style sheet so the next test starts unskinned, whatever this one
    // attached.
    ~SkinEngineTest() override { qApp->setStyleSheet(QString()); }
    StyleSheetSkins skins;
};

TEST_F(SkinEngineTest, AttachAppliesTheFileAndAeroAddsItsEffectDetachGoesBack) {
    QWidget shown;
    // A shown widget matters: the next test shows the engine holds back while nothing is on
    // screen.
    shown.show();
    TempDir dir;
    dir.write("plain.she", "QPushButton { color: #123456; }");
    skins.attach(dir.file("plain.she"));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QPushButton { color: #123456; }"));
    // Aero appends aeroSheet after the file's own rules.
    skins.setAero(1);
    EXPECT_TRUE(qApp->styleSheet().endsWith(StyleSheetSkins::aeroSheet));
    // The previous sheet, aero part included, stays when the file is missing; only its start is
    // checked here.
    skins.attach(dir.file("missing.she"));
    EXPECT_TRUE(qApp->styleSheet().startsWith(QStringLiteral("QPushButton { color: #123456; }")))
        << "a missing skin changes nothing";
    skins.detach();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// The window exists but is hidden, so attach and setAero only record the request. Showing the
// window applies sheet and aero together.
TEST_F(SkinEngineTest, WithNoWindowShownTheLookChangesOnceAsTheFirstWindowShows) {
    TempDir dir;
    dir.write("plain.she", "QPushButton { color: #123456; }");
    MainWindow window;
    skins.attach(dir.file("plain.she"));
    skins.setAero(1);
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "nothing restyled while nobody sees it";
    EXPECT_STRNE(window.control("按钮5")->style()->metaObject()->className(), "QStyleSheetStyle");
    window.show();
    EXPECT_EQ(qApp->styleSheet(),
              QStringLiteral("QPushButton { color: #123456; }") + StyleSheetSkins::aeroSheet);
    EXPECT_STREQ(window.control("按钮5")->style()->metaObject()->className(), "QStyleSheetStyle");
    skins.detach();
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "with a window on screen, at once";
}

TEST_F(SkinEngineTest, EverySkinLeavesFontsTextColoursAndPlacesAsTheWindowSetThem) {
    // Every skin is checked through the same window in a fresh state. The window is built after
    // attach, so it checks a window created while a skin is already active.
    for (const char* file : {"SkinH.She", "vista.she", "银白经典.she"}) {
        SCOPED_TRACE(file);
        skins.attach(skinFolder / file);
        skins.setAero(1);
        MainWindow window;
        window.show();
        ASSERT_FALSE(qApp->styleSheet().isEmpty());
        auto* prompt = qobject_cast<QPlainTextEdit*>(window.control("编辑框1"));
        auto* answer = qobject_cast<QPlainTextEdit*>(window.control("编辑框3"));
        // These exact colours, sizes and geometry are what the main window sets for itself; a skin
        // must leave them unchanged.
        EXPECT_EQ(prompt->palette().color(QPalette::Text), QColor(0, 128, 0));
        EXPECT_EQ(answer->palette().color(QPalette::Text), QColor(255, 80, 128));
        EXPECT_EQ(prompt->font().pixelSize(), 16);
        EXPECT_TRUE(answer->font().bold());
        EXPECT_EQ(window.control("标签1")->font().pixelSize(), 19);
        EXPECT_EQ(window.control("按钮5")->geometry(), QRect(9, 112, 80, 40));
        EXPECT_EQ(window.clientArea()->size(), QSize(640, 515));
        // The skin paints the controls.
        EXPECT_STREQ(window.control("按钮5")->style()->metaObject()->className(), "QStyleSheetStyle");
        // Detaching at the end of each pass keeps one skin from leaking into the next.
        skins.detach();
    }
}

} // namespace
