// A wrong answer's marks in the main window's box for the expected sentence: each fault in its own
// style, readable on the box under every skin, and the plain sentence again once hidden.
#include "core/text/codec.hpp"
#include "platform/skins/style_sheet_skins.hpp"
#include "ui/support/running_window.hpp"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path skinFolder = VENLORIN_SOURCE_DIR "/data/skn";

// "[text]" plain, else "[text|colour b i s u~ u. u- u_]" with what the fragment's format sets.
std::string fragments(const QPlainTextEdit* box) {
    std::string out;
    // Walks every block and, inside it, every fragment. A fragment is a run of one character
    // format, so a change of format inside a word splits it, as "reads" becomes "[ re][a|…][ds ]".
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            std::string styles;
            // Only colours set on the fragment's own format are reported. Text that takes its
            // colour from the palette prints as plain "[text]".
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                styles += "|" + f.foreground().color().name().toStdString();
            }
            if (f.hasProperty(QTextFormat::BackgroundBrush)) {
                styles += " on" + f.background().color().name().toStdString();
            }
            // The weight must equal Bold exactly, so any other weight prints no " b".
            styles += f.fontWeight() == QFont::Bold ? " b" : "";
            styles += f.fontItalic() ? " i" : "";
            styles += f.fontStrikeOut() ? " s" : "";
            // Underline styles not listed here fall through to default and add nothing to the
            // string.
            switch (f.underlineStyle()) {
            case QTextCharFormat::WaveUnderline:
                styles += " u~";
                break;
            case QTextCharFormat::DotLine:
                styles += " u.";
                break;
            case QTextCharFormat::DashUnderline:
                styles += " u-";
                break;
            case QTextCharFormat::SingleUnderline:
                styles += " u_";
                break;
            default:
                break;
            }
            // Blocks are joined with no separator, so text on several lines would run together in
            // one string.
            out += "[" + fragment.text().toStdString() + styles + "]";
        }
    }
    return out;
}

// Before each test, writes settings and a single chapter holding one sentence and its prompt into
// the member installation. Each RunningWindow is then built from that installation.
class MarkedAnswer : public ::testing::Test {
protected:
    MarkedAnswer() {
        installation.writeSettings(validSettings());
        installation.writeChapter(1, {"She always reads a book."}, {"她总是读书。"});
    }
    // Puts the typed text into the answer field as GBK and presses 按钮5. Nothing here checks that
    // the text is wrong; the callers choose wrong text.
    void submitWrong(RunningWindow& shown, const char* typed) {
        shown.window.setAnswerText(codec::gbk(typed));
        shown.click("按钮5");
    }
    QPlainTextEdit* expectedBox(RunningWindow& shown) {
        // qobject_cast yields null if the control is not a QPlainTextEdit, and fragments() would
        // then dereference it.
        return qobject_cast<QPlainTextEdit*>(shown.window.control("编辑框2"));
    }
    Installation installation;
};

TEST_F(MarkedAnswer, EachFaultHasItsStyle) {
    RunningWindow shown(installation);
    // Against "She always reads a book.", each fault must show in its own colour and style. For
    // instance, "allways" and "the" appear in the expected box struck out, while the letter
    // missing from "reads" is wave-underlined.
    submitWrong(shown, "She reeds allways the bok.");
    shown.click("按钮6");
    const std::string marked = fragments(expectedBox(shown));
    EXPECT_EQ(marked, "[She ][always|#0550ae i u-][ re][a|#bc4c00 b u~][ds ][a|#1a7f37 on#dafbe1 b][ ]"
                      "[allways|#0550ae i s][ ][the|#cf222e s][ b][o|#1a7f37 on#dafbe1 b][ok.]");
    // The tooltip must carry the legend text, not only the marks.
    EXPECT_TRUE(expectedBox(shown)->toolTip().contains(QStringLiteral("漏写的词或字母")));
    EXPECT_EQ(shown.caption("按钮6"), "隐藏答案");

    // The first click hides the answer and the second shows it again. The marks built anew must
    // equal those of the first showing.
    shown.click("按钮6");
    shown.click("按钮6");
    EXPECT_EQ(fragments(expectedBox(shown)), marked) << "shown again: the same marks";
}

TEST_F(MarkedAnswer, MarksAreReadableOnTheBoxUnderEverySkin) {
    // sRGB relative luminance as defined by WCAG. Each channel is linearised below or above the
    // 0.03928 threshold, then weighted by 0.2126, 0.7152 and 0.0722.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Writes the settings again with one extra line before any window opens.
    installation.writeSettings(validSettings("fit=1\r\n"));
    StyleSheetSkins skins;
    for (const char* file : {"SkinH.She", "vista.she", "银白经典.she"}) {
        SCOPED_TRACE(file);
        // A new window is opened for each skin after it is attached, so that the box's palette
        // comes from that skin.
        skins.attach(skinFolder / file);
        RunningWindow shown(installation);
        submitWrong(shown, "She Always reads the bok");
        shown.click("按钮6");
        const QPlainTextEdit* box = expectedBox(shown);
        const QColor base = box->palette().color(QPalette::Base);
        int marked = 0;
        // begin().begin() scans only the first block of the document, so marks on any later line
        // are not counted.
        for (auto it = box->document()->begin().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.hasProperty(QTextFormat::ForegroundBrush)) {
                continue;
            }
            ++marked;
            // A fragment without its own background is measured against the box's Base colour,
            // which the skin sets.
            const QColor background =
                f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : base;
            const double lighter = std::max(luminance(background), luminance(f.foreground().color()));
            const double darker = std::min(luminance(background), luminance(f.foreground().color()));
            // WCAG contrast ratio, at least 4.5:1. For example, black on white gives
            // (1+0.05)/(0+0.05) = 21.
            EXPECT_GE((lighter + 0.05) / (darker + 0.05), 4.5) << f.foreground().color().name().toStdString();
            // The mark colour must differ from the palette's Text colour, or the mark would look
            // like the plain sentence.
            EXPECT_NE(f.foreground().color(), box->palette().color(QPalette::Text))
                << "told apart from the sentence";
        }
        // This typed answer must yield at least four coloured fragments. SCOPED_TRACE names the
        // skin in each failure.
        EXPECT_GE(marked, 4);
        skins.detach();
    }
    // Clears the application-wide style sheet so that the last skin does not carry into later
    // tests.
    qApp->setStyleSheet(QString());
}

} // namespace
