/*
 * Writes a wrong answer's marks into a text box as formatted text, and builds the legend that
 * becomes the box's tooltip. showMarks clears the box, then inserts each WordPiece in order with
 * one plain space between pieces; insertWord picks a format from the piece's WordMark, and
 * misspelt or punctuation-only words go letter by letter through insertLetters. Every style helper
 * starts from styled, which sets colour and weight and turns underlining off, then adds its own
 * ground, strike-out, italics or underline. The legend takes its colours from the same constants,
 * so tooltip and marks agree.
 */
#include "ui/marked_answer.hpp"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <iterator>

namespace {

const QColor missingColour(0x1a, 0x7f, 0x37);
// The box underlines its whole text: what is missing stands out by a ground of its own.
const QColor missingGround(0xda, 0xfb, 0xe1);
const QColor extraColour(0xcf, 0x22, 0x2e);
const QColor movedColour(0x05, 0x50, 0xae);
const QColor wrongLetterColour(0xbc, 0x4c, 0x00);
// Teal: the box writes the sentence itself in purple.
const QColor namedColour(0x0a, 0x6e, 0x7a);

// NoUnderline is set here so that each fault shows only its own underline, or none at all.
QTextCharFormat styled(const QColor& colour, bool bold = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    return format;
}

QTextCharFormat missingStyle() {
    QTextCharFormat f = styled(missingColour, true);
    f.setBackground(missingGround);
    return f;
}

QTextCharFormat extraStyle() {
    QTextCharFormat f = styled(extraColour);
    f.setFontStrikeOut(true);
    return f;
}

// With wherePlaced the word is struck out, marking where the learner wrote it; otherwise a dashed
// underline marks where it belongs, as the legend describes.
QTextCharFormat movedStyle(bool wherePlaced) {
    QTextCharFormat f = styled(movedColour);
    f.setFontItalic(true);
    if (wherePlaced) {
        f.setFontStrikeOut(true);
    } else {
        f.setUnderlineStyle(QTextCharFormat::DashUnderline);
    }
    return f;
}

QTextCharFormat wrongLetterStyle() {
    QTextCharFormat f = styled(wrongLetterColour, true);
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    return f;
}

// Only caseOnly gets the wavy line; any other mark passed in, here punctuationOnly, gets the
// dotted line.
QTextCharFormat namedStyle(WordMark mark) {
    QTextCharFormat f = styled(namedColour);
    f.setUnderlineStyle(mark == WordMark::caseOnly ? QTextCharFormat::WaveUnderline
                                                   : QTextCharFormat::DotLine);
    return f;
}

// `same`: how the letters that agree are written.
void insertLetters(QTextCursor& cursor, const std::vector<LetterPiece>& letters,
                   const QTextCharFormat& same) {
    // Agreeing, wrong and missing letters are all written as expected; only an extra letter shows
    // what was typed.
    for (const LetterPiece& l : letters) {
        switch (l.mark) {
        case LetterMark::same:
            cursor.insertText(l.expected, same);
            break;
        case LetterMark::wrong:
            cursor.insertText(l.expected, wrongLetterStyle());
            break;
        case LetterMark::missing:
            cursor.insertText(l.expected, missingStyle());
            break;
        case LetterMark::extra:
            cursor.insertText(l.typed, extraStyle());
            break;
        }
    }
}

// A word that agrees gets a default format, so it keeps the box's own look.
void insertWord(QTextCursor& cursor, const WordPiece& piece) {
    switch (piece.mark) {
    case WordMark::same:
        cursor.insertText(piece.expected, QTextCharFormat());
        break;
    case WordMark::missing:
        cursor.insertText(piece.expected, missingStyle());
        break;
    case WordMark::extra:
        cursor.insertText(piece.typed, extraStyle());
        break;
    case WordMark::moved:
        // A piece with no expected text is the typed copy at the learner's position, shown struck
        // out; a piece with expected text is shown at its right place with a dashed underline.
        cursor.insertText(piece.expected.isEmpty() ? piece.typed : piece.expected,
                          movedStyle(piece.expected.isEmpty()));
        break;
    case WordMark::misspelt:
        insertLetters(cursor, piece.letters, QTextCharFormat());
        break;
    case WordMark::caseOnly:
        cursor.insertText(piece.expected, namedStyle(piece.mark));
        break;
    case WordMark::punctuationOnly:
        // The marks typed or left out show as letters do; the word itself says only they differ.
        insertLetters(cursor, piece.letters, namedStyle(piece.mark));
        break;
    case WordMark::lineBreak:
        // A typed line break is drawn as a struck-out arrow in the extra colour, not as a real
        // break.
        cursor.insertText(QStringLiteral("↵"), extraStyle());
        break;
    }
}

} // namespace

// Clearing first keeps marks from stacking on earlier text, and after a clear the cursor at the
// document's start is also its end. With no marks the box stays empty but still gets the tooltip;
// the separating spaces carry a default format, so they take no strike-out or underline.
void showMarks(QPlainTextEdit* box, const std::vector<WordPiece>& marks) {
    box->clear();
    QTextCursor cursor(box->document());
    bool first = true;
    for (const WordPiece& piece : marks) {
        if (!first) {
            cursor.insertText(QStringLiteral(" "), QTextCharFormat());
        }
        first = false;
        insertWord(cursor, piece);
    }
    box->setToolTip(marksLegend());
}

// Rows follow the order of the kinds and are joined with <br> as rich text; each %1 takes
// QColor::name(), the "#rrggbb" form of the constant used for the marks.
QString marksLegend() {
    const QString rows[] = {
        QStringLiteral("<b style='color:%1'><u>绿色粗体下划线</u></b>：漏写的词或字母")
            .arg(missingColour.name()),
        QStringLiteral(
            "<s style='color:%1'>红色删除线</s>：多写的词、字母或标点；<s style='color:%1'>↵</s>：多打的换行")
            .arg(extraColour.name()),
        QStringLiteral(
            "<i style='color:%1'>蓝色斜体</i>：位置不对的词，虚下划线处是它的位置，删除线处是你写的位置")
            .arg(movedColour.name()),
        QStringLiteral("<b style='color:%1'>橙色粗体波浪线</b>：拼错的字母，显示的是正确的字母")
            .arg(wrongLetterColour.name()),
        QStringLiteral("<span style='color:%1'>青色波浪线</span>：只有大小写不同；青色点线：只有标点不同")
            .arg(namedColour.name()),
    };
    QStringList lines(std::begin(rows), std::end(rows));
    return lines.join(QStringLiteral("<br>"));
}
