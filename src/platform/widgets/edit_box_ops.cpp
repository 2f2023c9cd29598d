#include "platform/widgets/edit_box_ops.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/clipboard_text.hpp"
#include "platform/widgets/described_window.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

// Kept on the box, as the edit control keeps them.
constexpr const char* limitProperty = "venlorinByteLimit";
constexpr const char* passwordProperty = "venlorinPasswordChar";
constexpr const char* limitFilterName = "venlorinByteLimitFilter";

// The box's text with '\n' line breaks; its indices are the widget's own positions.
struct Content {
    QString text;
    bool multiLine = false;
};

Content contentOf(const QWidget* box) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box)) {
        return {edit->toPlainText(), true};
    }
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        return {line->text(), false};
    }
    return {};
}

// Bytes of one UTF-16 code unit's character in GBK. Encoding a character at a time gives the
// same bytes as encoding the whole text: the code page has no shift states.
int encodedLength(char16_t unit) {
    static std::array<std::uint8_t, 0x10000> lengths = [] {
        std::array<std::uint8_t, 0x10000> unknown{};
        unknown.fill(0xFF);
        return unknown;
    }();
    std::uint8_t& length = lengths[unit];
    if (length == 0xFF) {
        length = static_cast<std::uint8_t>(codec::fromUnicode(QString(QChar(unit))).size());
    }
    return length;
}

struct Character {
    int bytes;
    int units;
};

Character characterAt(const Content& c, qsizetype i) {
    const char16_t unit = c.text[i].unicode();
    if (unit == u'\n' && c.multiLine) {
        return {2, 1};
    }
    if (unit < 0x80) {
        return {1, 1};
    }
    if (QChar::isHighSurrogate(unit) && i + 1 < c.text.size() &&
        QChar::isLowSurrogate(c.text[i + 1].unicode())) {
        return {static_cast<int>(codec::fromUnicode(c.text.mid(i, 2)).size()), 2};
    }
    return {encodedLength(unit), 1};
}

std::int64_t bytesBetween(const Content& c, qsizetype from, qsizetype to) {
    std::int64_t bytes = 0;
    for (qsizetype i = from; i < to;) {
        const Character ch = characterAt(c, i);
        bytes += ch.bytes;
        i += ch.units;
    }
    return bytes;
}

std::int64_t byteLength(const Content& c) {
    return bytesBetween(c, 0, c.text.size());
}

// The position of byte offset `byte`; inside a character, that character's start.
qsizetype positionOf(const Content& c, std::int64_t byte) {
    qsizetype i = 0;
    std::int64_t at = 0;
    while (i < c.text.size()) {
        const Character ch = characterAt(c, i);
        if (at + ch.bytes > byte) {
            break;
        }
        at += ch.bytes;
        i += ch.units;
    }
    return i;
}

struct Selection {
    qsizetype start;
    qsizetype end;
    qsizetype caret;
};

Selection selectionOf(const QWidget* box) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box)) {
        const QTextCursor cursor = edit->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd(), cursor.position()};
    }
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        if (!line->hasSelectedText()) {
            return {line->cursorPosition(), line->cursorPosition(), line->cursorPosition()};
        }
        return {line->selectionStart(), line->selectionEnd(), line->cursorPosition()};
    }
    return {0, 0, 0};
}

// Where the line holding position `pos` starts.
qsizetype lineStartAt(const Content& c, qsizetype pos) {
    // lastIndexOf counts a negative start from the end.
    return !c.multiLine || pos == 0 ? 0 : c.text.lastIndexOf(QLatin1Char('\n'), pos - 1) + 1;
}

// The start and end positions of line `line`, or nothing when there is no such line. Line -1 is
// the caret's line.
std::optional<std::pair<qsizetype, qsizetype>> lineSpan(const Content& c, int line, qsizetype caret) {
    if (!c.multiLine) {
        if (line != 0 && line != -1) {
            return std::nullopt;
        }
        return std::pair<qsizetype, qsizetype>(0, c.text.size());
    }
    if (line == -1) {
        const qsizetype start = lineStartAt(c, caret);
        const qsizetype end = c.text.indexOf(QLatin1Char('\n'), caret);
        return std::pair<qsizetype, qsizetype>(start, end < 0 ? c.text.size() : end);
    }
    if (line < 0) {
        return std::nullopt;
    }
    qsizetype start = 0;
    for (int i = 0; i < line; ++i) {
        const qsizetype lineBreak = c.text.indexOf(QLatin1Char('\n'), start);
        if (lineBreak < 0) {
            return std::nullopt;
        }
        start = lineBreak + 1;
    }
    const qsizetype end = c.text.indexOf(QLatin1Char('\n'), start);
    return std::pair<qsizetype, qsizetype>(start, end < 0 ? c.text.size() : end);
}

// A system text as the box holds it: CR LF (or a lone CR) as '\n'; a single-line box stops at
// the first line break.
QString boxText(const Text& text, bool multiLine) {
    QString s = codec::toUnicode(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!multiLine) {
        const qsizetype lineBreak = s.indexOf(QLatin1Char('\n'));
        if (lineBreak >= 0) {
            s.truncate(lineBreak);
        }
    }
    return s;
}

std::int64_t limitOf(const QWidget* box) {
    const QVariant limit = box->property(limitProperty);
    return limit.isValid() ? limit.toLongLong() : 0;
}

// The longest start of `insert` that fits the box's limit in place of its selection.
QString fitted(const QWidget* box, QString insert) {
    const std::int64_t limit = limitOf(box);
    if (limit <= 0) {
        return insert;
    }
    const Content c = contentOf(box);
    const Selection s = selectionOf(box);
    const std::int64_t room = limit - (byteLength(c) - bytesBetween(c, s.start, s.end));
    const Content added{insert, c.multiLine};
    insert.truncate(positionOf(added, std::max<std::int64_t>(room, 0)));
    return insert;
}

bool readOnly(const QWidget* box) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box)) {
        return edit->isReadOnly();
    }
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        return line->isReadOnly();
    }
    return true;
}

void insertText(QWidget* box, const QString& s, bool undoable) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextDocument* document = edit->document();
        QTextCursor cursor = edit->textCursor();
        const bool changes = cursor.hasSelection() || !s.isEmpty();
        if (!undoable) {
            // Qt keeps many undo steps; older ones would no longer fit the text.
            document->setUndoRedoEnabled(false);
        }
        // One undo step of its own, never merged with the typing before it.
        cursor.beginEditBlock();
        if (s.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            cursor.insertText(s);
        }
        cursor.endEditBlock();
        edit->setTextCursor(cursor);
        if (!undoable) {
            document->setUndoRedoEnabled(true);
        }
        if (changes) {
            document->setModified(true);
        }
        edit->ensureCursorVisible();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const bool changes = line->hasSelectedText() || !s.isEmpty();
        if (undoable) {
            line->insert(s);
        } else {
            const Selection sel = selectionOf(line);
            const QString text = line->text();
            // setText drops the undo history of a line edit.
            line->setText(text.left(sel.start) + s + text.mid(sel.end));
            line->setCursorPosition(static_cast<int>(sel.start + s.size()));
        }
        if (changes) {
            line->setModified(true);
        }
    }
}

// What the learner types or pastes from the keyboard is kept within the box's byte limit.
class ByteLimitFilter : public QObject {
public:
    explicit ByteLimitFilter(QWidget* box) : QObject(box) {
        setObjectName(QString::fromLatin1(limitFilterName));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QWidget*>(watched);
        if (limitOf(box) <= 0 || readOnly(box)) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                insertText(box, fitted(box, boxText(clipboard::text(), contentOf(box).multiLine)), true);
                return true;
            }
            const QString typed = typedText(box, *key);
            return !typed.isEmpty() && fitted(box, typed).size() < typed.size();
        }
        if (event->type() == QEvent::InputMethod) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            const QString commit = input->commitString();
            if (!commit.isEmpty()) {
                input->setCommitString(fitted(box, commit), input->replacementStart(),
                                       input->replacementLength());
            }
        }
        return false;
    }

private:
    // What a key inserts into the box, or the empty text when it inserts nothing.
    static QString typedText(const QWidget* box, const QKeyEvent& key) {
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            return contentOf(box).multiLine ? QStringLiteral("\n") : QString();
        }
        const QString text = key.text();
        if (text.isEmpty() || (text.size() == 1 && text[0] != QLatin1Char('\t') &&
                               (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F))) {
            return {};
        }
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
            return {};
        }
        return text;
    }
};

void postKey(QWidget* box, int key, const QString& text) {
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

QScrollBar* scrollBar(QWidget* box, Qt::Orientation orientation) {
    auto* edit = qobject_cast<QPlainTextEdit*>(box);
    if (!edit) {
        return nullptr;
    }
    return orientation == Qt::Vertical ? edit->verticalScrollBar() : edit->horizontalScrollBar();
}

void scrollBy(QScrollBar* bar, std::int64_t steps, std::int64_t step) {
    if (!bar) {
        return;
    }
    const std::int64_t target =
        std::clamp<std::int64_t>(bar->value() + steps * step, bar->minimum(), bar->maximum());
    bar->setValue(static_cast<int>(target));
}

void scrollLines(QWidget* box, std::int64_t lines) {
    QScrollBar* bar = scrollBar(box, Qt::Vertical);
    scrollBy(bar, lines, bar ? bar->singleStep() : 0);
}

void scrollCharacters(QWidget* box, std::int64_t characters) {
    scrollBy(scrollBar(box, Qt::Horizontal), characters, box->fontMetrics().averageCharWidth());
}

int multiLineResult(const QWidget* box) {
    return qobject_cast<const QPlainTextEdit*>(box) ? 1 : 0;
}

} // namespace

int EditBoxOps::getLineCount(QWidget* box) const {
    const Content c = contentOf(box);
    return c.multiLine ? static_cast<int>(std::min<qsizetype>(c.text.count(QLatin1Char('\n')) + 1,
                                                              std::numeric_limits<int>::max()))
                       : 1;
}

Text EditBoxOps::getLineText(QWidget* box, int line) const {
    const Content c = contentOf(box);
    const auto span = lineSpan(c, line, selectionOf(box).caret);
    if (!span) {
        return {};
    }
    return codec::fromUnicode(c.text.mid(span->first, span->second - span->first));
}

void EditBoxOps::setText(QWidget* box, const Text& text) const {
    DescribedWindow::setCaption(box, text);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setCursorPosition(0);
    }
}

void EditBoxOps::typeText(QWidget* box, const Text& text) const {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = text::charLength(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') {
            postKey(box, Qt::Key_Return, QStringLiteral("\r"));
            if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (byte == '\b') {
            postKey(box, Qt::Key_Backspace, QStringLiteral("\b"));
        } else if (byte == '\t') {
            postKey(box, Qt::Key_Tab, QStringLiteral("\t"));
        } else if (byte >= 0x20 && byte != 0x7F) {
            QString character = codec::toUnicode(std::string_view(text).substr(i, length));
            // A lead byte without a valid trail byte types nothing of itself.
            character.remove(QChar::ReplacementCharacter);
            if (!character.isEmpty()) {
                postKey(box, 0, character);
            }
        }
        i += length;
    }
}

std::int64_t EditBoxOps::getLineLength(QWidget* box, int line) const {
    const Content c = contentOf(box);
    const auto span = lineSpan(c, line, selectionOf(box).caret);
    return span ? bytesBetween(c, span->first, span->second) : 0;
}

void EditBoxOps::getCaretPosition(QWidget* box, int& line, std::int64_t& column) const {
    const Content c = contentOf(box);
    const qsizetype start = selectionOf(box).start;
    const qsizetype lineStart = lineStartAt(c, start);
    const qsizetype breaks = c.multiLine ? QStringView(c.text).left(start).count(QLatin1Char('\n')) : 0;
    line = static_cast<int>(std::min<qsizetype>(breaks, std::numeric_limits<int>::max()));
    column = bytesBetween(c, lineStart, start);
}

void EditBoxOps::scrollLineDown(QWidget* box) const {
    if (QScrollBar* bar = scrollBar(box, Qt::Vertical)) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

void EditBoxOps::scrollLineUp(QWidget* box) const {
    if (QScrollBar* bar = scrollBar(box, Qt::Vertical)) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
}

int EditBoxOps::replaceSelection(QWidget* box, const Text& text) const {
    insertText(box, fitted(box, boxText(text, contentOf(box).multiLine)), true);
    return 0;
}

void EditBoxOps::setLimit(QWidget* box, std::int64_t bytes) const {
    box->setProperty(limitProperty, QVariant::fromValue<qlonglong>(std::max<std::int64_t>(bytes, 0)));
    if (bytes > 0 &&
        !box->findChild<QObject*>(QString::fromLatin1(limitFilterName), Qt::FindDirectChildrenOnly)) {
        new ByteLimitFilter(box);
    }
}

void EditBoxOps::undo(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->undo();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->undo();
    }
}

bool EditBoxOps::setPasswordChar(QWidget* box, const Text& character, int enable) const {
    char16_t code = 0;
    if (enable != 0) {
        if (character.size() > 1 ||
            (!character.empty() && static_cast<unsigned char>(character[0]) >= 0x80)) {
            return false;
        }
        code = character.empty() ? 0 : static_cast<char16_t>(character[0]);
    }
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line) {
        return true;
    }
    line->setProperty(passwordProperty, static_cast<int>(code));
    line->setEchoMode(code == 0 ? QLineEdit::Normal : QLineEdit::Password);
    line->setStyleSheet(
        code == 0 ? QString() : QStringLiteral("QLineEdit { lineedit-password-character: %1 }").arg(code));
    return true;
}

void EditBoxOps::emptyUndoBuffer(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->document()->clearUndoRedoStacks();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // A line edit drops its history only when its text is set; all else is put back.
        const Selection sel = selectionOf(line);
        const bool modified = line->isModified();
        line->setText(line->text());
        if (sel.start == sel.end) {
            line->setCursorPosition(static_cast<int>(sel.caret));
        } else {
            const qsizetype anchor = sel.caret == sel.start ? sel.end : sel.start;
            line->setSelection(static_cast<int>(anchor), static_cast<int>(sel.caret - anchor));
        }
        line->setModified(modified);
    }
}

void EditBoxOps::setReadOnly(QWidget* box, int flag) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->setReadOnly(flag == 1);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setReadOnly(flag == 1);
    }
}

Text EditBoxOps::getPasswordChar(QWidget* box) const {
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line || line->echoMode() != QLineEdit::Password) {
        return {};
    }
    const int code = line->property(passwordProperty).toInt();
    return Text(1, code > 0 && code < 0x80 ? static_cast<char>(code) : '*');
}

std::int64_t EditBoxOps::getLimit(QWidget* box) const {
    const std::int64_t limit = limitOf(box);
    return limit > 0 ? limit : noLimit;
}

void EditBoxOps::replaceSelectionNoUndo(QWidget* box, const Text& text) const {
    insertText(box, fitted(box, boxText(text, contentOf(box).multiLine)), false);
}

void EditBoxOps::scrollDown(QWidget* box, int lines) const {
    scrollLines(box, lines);
}

int EditBoxOps::scrollUp(QWidget* box, int lines) const {
    scrollLines(box, -static_cast<std::int64_t>(lines));
    return multiLineResult(box);
}

int EditBoxOps::scrollLeft(QWidget* box, int characters) const {
    scrollCharacters(box, -static_cast<std::int64_t>(characters));
    return multiLineResult(box);
}

void EditBoxOps::scrollRight(QWidget* box, int characters) const {
    scrollCharacters(box, characters);
}

void EditBoxOps::activate(QWidget* box) const {
    box->activateWindow();
    box->setFocus(Qt::ActiveWindowFocusReason);
}

void EditBoxOps::setSelection(QWidget* box, std::int64_t start, std::int64_t end) const {
    const Content c = contentOf(box);
    const std::int64_t length = byteLength(c);
    auto place = [&](std::int64_t byte) { return positionOf(c, byte < 0 || byte > length ? length : byte); };
    const Selection now = selectionOf(box);
    const qsizetype anchor = start == textEnd ? now.caret : place(start);
    const qsizetype caret = start == textEnd ? now.caret : place(end);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(static_cast<int>(anchor));
        cursor.setPosition(static_cast<int>(caret), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (anchor == caret) {
            line->deselect();
            line->setCursorPosition(static_cast<int>(caret));
        } else {
            line->setSelection(static_cast<int>(anchor), static_cast<int>(caret - anchor));
        }
    }
}

bool EditBoxOps::isModified(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        return edit->document()->isModified();
    }
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->isModified();
    }
    return false;
}

void EditBoxOps::setModified(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->document()->setModified(true);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setModified(true);
    }
}

void EditBoxOps::clearModified(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->document()->setModified(false);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setModified(false);
    }
}

void EditBoxOps::killFocus(QWidget* box) const {
    QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(box, &lost);
}

void EditBoxOps::setDisabled(QWidget* box, int /*flag*/) const {
    QEvent changed(QEvent::EnabledChange);
    QCoreApplication::sendEvent(box, &changed);
}

ByteSelection EditBoxOps::getSelection(QWidget* box) const {
    const Content c = contentOf(box);
    const Selection s = selectionOf(box);
    const std::int64_t start = bytesBetween(c, 0, s.start);
    return {start, start + bytesBetween(c, s.start, s.end)};
}

int EditBoxOps::cut(QWidget* box) const {
    const Content c = contentOf(box);
    const Selection s = selectionOf(box);
    if (s.start == s.end || readOnly(box)) {
        return 0;
    }
    QString selected = c.text.mid(s.start, s.end - s.start);
    if (c.multiLine) {
        selected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    clipboard::setText(codec::fromUnicode(selected));
    insertText(box, QString(), true);
    return 0;
}
