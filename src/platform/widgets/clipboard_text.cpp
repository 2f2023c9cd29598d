/*
 * Moves text between the program's GBK form with CR LF breaks and the clipboard's Unicode text.
 */
#include "platform/widgets/clipboard_text.hpp"

#include "core/text/codec.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace clipboard {

namespace {

QString clipboardText() {
    const QClipboard* board = QGuiApplication::clipboard();
    // Having no clipboard counts as empty: hasText() is false and text() gives the empty text.
    return board ? board->text() : QString();
}

} // namespace

bool hasText() {
    return !clipboardText().isEmpty();
}

Text text() {
    QString s = clipboardText();
    // Whatever breaks another program used, the system's texts have CR LF.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return codec::fromUnicode(s);
}

void setText(const Text& text) {
    QString s = codec::toUnicode(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (QClipboard* board = QGuiApplication::clipboard()) {
        board->setText(s);
    }
}

} // namespace clipboard
