/*
 * Carries out the remaining edit-box requests on QPlainTextEdit and QLineEdit widgets, counting
 * lines and columns by the '\n' in the widget text and bytes through the edit_box helpers.
 * setLimit keeps a byte limit as a property. Once the limit is positive, one ByteLimitFilter per
 * box, found again by its object name, enforces it on typing, pasting and input-method commits.
 * typeText posts key events rather than editing, so its characters pass through the widget's own
 * key handling and the filter. Scroll requests act on a QPlainTextEdit's scroll bars and do
 * nothing on a line edit.
 */
#include "platform/widgets/full_edit_box_ops.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/clipboard_text.hpp"
#include "platform/widgets/described_window.hpp"
#include "platform/widgets/edit_box_content.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <optional>

using namespace edit_box;

namespace {

// Kept on the box, as the edit control keeps them.
constexpr const char* passwordProperty = "venlorinPasswordChar";
// The object name by which setLimit finds a filter already on the box, so a second call adds no
// second filter.
constexpr const char* limitFilterName = "venlorinByteLimitFilter";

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
    // The caret's line runs from just after the break before the caret to the next break or the
    // end.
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

// A widget of any other type counts as read-only, so the filter and cut leave it alone.
bool readOnly(const QWidget* box) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box)) {
        return edit->isReadOnly();
    }
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        return line->isReadOnly();
    }
    return true;
}

// What the learner types or pastes from the keyboard is kept within the box's byte limit.
class ByteLimitFilter : public QObject {
public:
    explicit ByteLimitFilter(QWidget* box) : QObject(box) {
        setObjectName(QString::fromLatin1(limitFilterName));
        box->installEventFilter(this);
    }

protected:
    // Runs before the box sees the event. With no limit, or with a read-only box, every event
    // passes through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QWidget*>(watched);
        if (limitOf(box) <= 0 || readOnly(box)) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The paste is done here instead of by the widget, cut to fit, and the key is
            // swallowed. The clipboard text goes through boxText, so line breaks and single-line
            // cutting match replaceSelection.
            if (key->matches(QKeySequence::Paste)) {
                insertText(box, fitted(box, boxText(clipboard::text(), contentOf(box).multiLine)), true);
                return true;
            }
            const QString typed = typedText(box, *key);
            // A key is swallowed whole when its text does not fit entirely; otherwise the widget
            // handles it. Example: with one byte of room, a key that types 中 (2 bytes) is dropped.
            return !typed.isEmpty() && fitted(box, typed).size() < typed.size();
        }
        // An input-method commit is cut to fit rather than dropped. Its replacement range is
        // passed on unchanged, and returning false lets the widget apply the shortened event.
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
        // Enter inserts '\n' only in a multi-line box; in a line edit it inserts nothing.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            return contentOf(box).multiLine ? QStringLiteral("\n") : QString();
        }
        const QString text = key.text();
        // A single control character other than tab, such as Backspace's '\b', inserts nothing.
        if (text.isEmpty() || (text.size() == 1 && text[0] != QLatin1Char('\t') &&
                               (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F))) {
            return {};
        }
        // Shortcuts with Control or Meta insert nothing, whatever text they carry.
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
            return {};
        }
        return text;
    }
};

// Posted, not sent: both events are queued and handled after the caller returns, press before
// release.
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
    // Computed in 64 bits and clamped to the bar's range before narrowing back to int.
    const std::int64_t target =
        std::clamp<std::int64_t>(bar->value() + steps * step, bar->minimum(), bar->maximum());
    bar->setValue(static_cast<int>(target));
}

void scrollLines(QWidget* box, std::int64_t lines) {
    QScrollBar* bar = scrollBar(box, Qt::Vertical);
    // A line is the bar's single step. With no bar, the 0 step is never used because scrollBy
    // returns first.
    scrollBy(bar, lines, bar ? bar->singleStep() : 0);
}

void scrollCharacters(QWidget* box, std::int64_t characters) {
    // A character is the font's average character width in pixels.
    scrollBy(scrollBar(box, Qt::Horizontal), characters, box->fontMetrics().averageCharWidth());
}

int multiLineResult(const QWidget* box) {
    return qobject_cast<const QPlainTextEdit*>(box) ? 1 : 0;
}

} // namespace

int FullEditBoxOps::getLineCount(QWidget* box) const {
    const Content c = contentOf(box);
    // Lines are the '\n' count plus one, so an empty box has one line; the count is clamped to
    // int.
    return c.multiLine ? static_cast<int>(std::min<qsizetype>(c.text.count(QLatin1Char('\n')) + 1,
                                                              std::numeric_limits<int>::max()))
                       : 1;
}

Text FullEditBoxOps::getLineText(QWidget* box, int line) const {
    const Content c = contentOf(box);
    const auto span = lineSpan(c, line, selectionOf(box).caret);
    if (!span) {
        return {};
    }
    // The line comes back as bytes through the codec, without its line break.
    return codec::fromUnicode(c.text.mid(span->first, span->second - span->first));
}

void FullEditBoxOps::setText(QWidget* box, const Text& text) const {
    DescribedWindow::setCaption(box, text);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // The cursor goes to 0 after the caption is set, so a line edit shows its text from the
        // start.
        line->setCursorPosition(0);
    }
}

void FullEditBoxOps::typeText(QWidget* box, const Text& text) const {
    // Walks the text by the character lengths text::charLength gives. CR, LF and a CR LF pair each
    // post one Return, backspace and tab post their own keys, and other control bytes are skipped.
    // Any other character is decoded and posted as the text of a key with no key code.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = text::charLength(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') {
            postKey(box, Qt::Key_Return, QStringLiteral("\r"));
            // Skipping the LF here, before i advances by the CR's length, makes a CR LF pair a
            // single Return.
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

std::int64_t FullEditBoxOps::getLineLength(QWidget* box, int line) const {
    const Content c = contentOf(box);
    const auto span = lineSpan(c, line, selectionOf(box).caret);
    // The length is in bytes, without the line break; a line that does not exist has length 0.
    return span ? bytesBetween(c, span->first, span->second) : 0;
}

void FullEditBoxOps::getCaretPosition(QWidget* box, int& line, std::int64_t& column) const {
    const Content c = contentOf(box);
    // Measured at the selection's start, not at the caret. Example: in the multi-line "ab\n中x"
    // with start 5, the line is 1, it starts at 3, and the column is 3: 中 counts 2 and x counts 1.
    const qsizetype start = selectionOf(box).start;
    const qsizetype lineStart = lineStartAt(c, start);
    const qsizetype breaks = c.multiLine ? QStringView(c.text).left(start).count(QLatin1Char('\n')) : 0;
    line = static_cast<int>(std::min<qsizetype>(breaks, std::numeric_limits<int>::max()));
    column = bytesBetween(c, lineStart, start);
}

void FullEditBoxOps::scrollLineDown(QWidget* box) const {
    if (QScrollBar* bar = scrollBar(box, Qt::Vertical)) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

void FullEditBoxOps::scrollLineUp(QWidget* box) const {
    if (QScrollBar* bar = scrollBar(box, Qt::Vertical)) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
}

void FullEditBoxOps::setLimit(QWidget* box, std::int64_t bytes) const {
    // Negative limits are stored as 0, which means no limit.
    box->setProperty(limitProperty, QVariant::fromValue<qlonglong>(std::max<std::int64_t>(bytes, 0)));
    // A limit of 0 leaves any filter in place; the filter then passes every event, since it reads
    // the property each time.
    if (bytes > 0 &&
        !box->findChild<QObject*>(QString::fromLatin1(limitFilterName), Qt::FindDirectChildrenOnly)) {
        // The filter is a child of the box and is destroyed with it.
        new ByteLimitFilter(box);
    }
}

void FullEditBoxOps::undo(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->undo();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->undo();
    }
}

// Enabling accepts at most one ASCII byte. An empty character, or enable 0, turns masking off. On
// any widget but a line edit, the request succeeds and changes nothing.
bool FullEditBoxOps::setPasswordChar(QWidget* box, const Text& character, int enable) const {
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
    // The style sheet sets the mask character shown, by code point; the property keeps it for
    // getPasswordChar.
    line->setStyleSheet(
        code == 0 ? QString() : QStringLiteral("QLineEdit { lineedit-password-character: %1 }").arg(code));
    return true;
}

void FullEditBoxOps::emptyUndoBuffer(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->document()->clearUndoRedoStacks();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // A line edit drops its history only when its text is set; all else is put back.
        const Selection sel = selectionOf(line);
        // Read before setText, which clears the modified flag.
        const bool modified = line->isModified();
        line->setText(line->text());
        if (sel.start == sel.end) {
            line->setCursorPosition(static_cast<int>(sel.caret));
        } else {
            // Restores the selection with its direction: the anchor is the end opposite the caret,
            // and a negative length selects backwards.
            const qsizetype anchor = sel.caret == sel.start ? sel.end : sel.start;
            line->setSelection(static_cast<int>(anchor), static_cast<int>(sel.caret - anchor));
        }
        line->setModified(modified);
    }
}

void FullEditBoxOps::setReadOnly(QWidget* box, int flag) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        // Only a flag of exactly 1 makes the box read-only; any other value clears it.
        edit->setReadOnly(flag == 1);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setReadOnly(flag == 1);
    }
}

Text FullEditBoxOps::getPasswordChar(QWidget* box) const {
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line || line->echoMode() != QLineEdit::Password) {
        return {};
    }
    const int code = line->property(passwordProperty).toInt();
    // A stored code outside 1 to 127 reads back as '*'.
    return Text(1, code > 0 && code < 0x80 ? static_cast<char>(code) : '*');
}

std::int64_t FullEditBoxOps::getLimit(QWidget* box) const {
    const std::int64_t limit = limitOf(box);
    // A box with no limit answers noLimit rather than 0.
    return limit > 0 ? limit : noLimit;
}

void FullEditBoxOps::scrollDown(QWidget* box, int lines) const {
    scrollLines(box, lines);
}

int FullEditBoxOps::scrollUp(QWidget* box, int lines) const {
    scrollLines(box, -static_cast<std::int64_t>(lines));
    // Answers 1 for a multi-line box and 0 for any other.
    return multiLineResult(box);
}

int FullEditBoxOps::scrollLeft(QWidget* box, int characters) const {
    scrollCharacters(box, -static_cast<std::int64_t>(characters));
    return multiLineResult(box);
}

void FullEditBoxOps::scrollRight(QWidget* box, int characters) const {
    scrollCharacters(box, characters);
}

void FullEditBoxOps::activate(QWidget* box) const {
    // Activates the box's window first, then gives the box focus within it.
    box->activateWindow();
    box->setFocus(Qt::ActiveWindowFocusReason);
}

bool FullEditBoxOps::isModified(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        return edit->document()->isModified();
    }
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->isModified();
    }
    return false;
}

void FullEditBoxOps::setModified(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->document()->setModified(true);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setModified(true);
    }
}

void FullEditBoxOps::clearModified(QWidget* box) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->document()->setModified(false);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setModified(false);
    }
}

void FullEditBoxOps::killFocus(QWidget* box) const {
    // The focus-out event is delivered straight to the box; which widget holds focus is not
    // changed.
    QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(box, &lost);
}

void FullEditBoxOps::setDisabled(QWidget* box, int /*flag*/) const {
    // Only an EnabledChange event is sent; the box's enabled state stays as it is, whatever the
    // flag.
    QEvent changed(QEvent::EnabledChange);
    QCoreApplication::sendEvent(box, &changed);
}

int FullEditBoxOps::cut(QWidget* box) const {
    const Content c = contentOf(box);
    const Selection s = selectionOf(box);
    // With nothing selected, or with a read-only box, nothing is copied or removed.
    if (s.start == s.end || readOnly(box)) {
        return 0;
    }
    QString selected = c.text.mid(s.start, s.end - s.start);
    if (c.multiLine) {
        // A multi-line box's line breaks go to the clipboard as CR LF.
        selected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    clipboard::setText(codec::fromUnicode(selected));
    // Removing the selection is one undo step.
    insertText(box, QString(), true);
    return 0;
}
