// Windows Chinese faces and the application's default face on a desktop whose fonts are not Chinese.
#include "platform/widgets/fonts.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// True only when the font database lists Simplified Chinese among the writing systems of the given
// family, so a family that is not installed gives false.
bool writesChinese(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
}

// Each test built on this fixture may change the application font freely, because TearDown puts
// back the font captured before the test body ran, and later tests start from the desktop's own
// default.
class ApplicationFont : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setFont(kept_); }

private:
    // Initialised when the fixture is constructed, so it holds the application font from before
    // the test body.
    QFont kept_ = QApplication::font();
};

TEST(Fonts, AWindowsChineseFaceIsAnInstalledChineseFaceAndOthersStayAsAsked) {
    // The Windows Chinese name must map to a face that is really installed and really writes
    // Chinese, whatever that face is called on this desktop.
    const QString standIn = fonts::installedFace(QString::fromUtf8("微软雅黑"));
    EXPECT_TRUE(QFontDatabase::hasFamily(standIn)) << standIn.toStdString();
    EXPECT_TRUE(writesChinese(standIn)) << standIn.toStdString();
    // withCharacterHeight goes through the same substitution, and QFontInfo confirms that the
    // resolved font is 19 pixels high.
    EXPECT_EQ(fonts::withCharacterHeight(QString::fromUtf8("微软雅黑"), 19, true).family(), standIn);
    EXPECT_EQ(QFontInfo(fonts::withCharacterHeight(QString::fromUtf8("微软雅黑"), 19, true)).pixelSize(), 19);
    // A Latin face, a face that does not exist and another Chinese name all come back unchanged,
    // so only the one Windows name is replaced.
    for (const char* face : {"DejaVu Sans", "No Such Face", "宋体"}) {
        EXPECT_EQ(fonts::installedFace(QString::fromUtf8(face)), QString::fromUtf8(face));
    }
}

TEST_F(ApplicationFont, ALatinDefaultBecomesTheChineseFaceAtItsOwnSize) {
    QFont latin(QStringLiteral("DejaVu Sans"));
    latin.setPointSize(11);
    QApplication::setFont(latin);
    fonts::preferChineseDefault();
    EXPECT_TRUE(writesChinese(QApplication::font().family())) << QApplication::font().family().toStdString();
    EXPECT_EQ(QApplication::font().family(), fonts::installedFace(QString::fromUtf8("微软雅黑")));
    EXPECT_EQ(QApplication::font().pointSize(), 11);
}

TEST_F(ApplicationFont, AChineseDefaultStays) {
    QFont chinese(fonts::installedFace(QString::fromUtf8("微软雅黑")));
    chinese.setPointSize(13);
    chinese.setItalic(true);
    QApplication::setFont(chinese);
    fonts::preferChineseDefault();
    // The whole QFont is compared, so the size 13 and the italic must survive as well as the
    // family.
    EXPECT_EQ(QApplication::font(), chinese);
}

} // namespace
