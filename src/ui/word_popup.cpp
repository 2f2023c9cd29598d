/*
 * Shows a frameless tool window with a word's glossary entry when that word is clicked in a
 * QPlainTextEdit. lookUpOnClick puts an event filter on the box's viewport. A left-button release
 * there, with no selection, finds the word with wordAt and calls showWord, which fills the labels,
 * places the window under the word and shows it. While the window is visible, showEvent adds an
 * application-wide filter, so a press outside the window or an Escape key hides it; hideEvent
 * removes that filter. word_ and sentence_, set by showWord, are what 朗读 and the add button act
 * on.
 */
#include "ui/word_popup.hpp"

#include "core/glossary/chapter_words.hpp"
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

WordPopup::WordPopup(Glossary& glossary, LearningRecord& record, ClockService& clock,
                     std::function<void(const QString&)> readAloud, QWidget* parent)
    // A tool window rather than a popup: the accessibility bus shows it, and the answer box keeps
    // the keyboard. It closes as a popup would, at a click elsewhere or Escape.
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), glossary_(glossary), record_(record), clock_(clock),
      readAloud_(std::move(readAloud)), heading_(new QLabel(this)), lines_(new QLabel(this)),
      addButton_(new QPushButton(this)) {
    setFrameShape(QFrame::Box);
    // Together with NoFocus on both buttons, showing the window or clicking in it does not take
    // focus from the answer box.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QStringLiteral("词典"));
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading_->setFont(bold);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines_->setWordWrap(true);
    lines_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Caps the wrapped text at 360 pixels, so that adjustSize makes a long entry taller rather
    // than wider.
    lines_->setMaximumWidth(360);
    auto* readButton = new QPushButton(QStringLiteral("朗读"), this);
    readButton->setFocusPolicy(Qt::NoFocus);
    connect(readButton, &QPushButton::clicked, this, [this] { readAloud_(word_); });
    addButton_->setFocusPolicy(Qt::NoFocus);
    connect(addButton_, &QPushButton::clicked, this, [this] { addToNewWords(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(readButton);
    buttons->addWidget(addButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(heading_);
    layout->addWidget(lines_);
    layout->addLayout(buttons);
}

void WordPopup::lookUpOnClick(QPlainTextEdit* box) {
    box_ = box;
    viewport_ = box->viewport();
    viewport_->installEventFilter(this);
}

bool WordPopup::eventFilter(QObject* watched, QEvent* event) {
    // Serves both filters: the application-wide one and the viewport's. A press in any window but
    // this one hides the popup, and so does Escape. Only the Escape is consumed; the press goes
    // on, so a press on the viewport still reaches the box, and its release may open the popup for
    // another word.
    if (isVisible() && watched->isWidgetType() &&
        ((event->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->window() != this) ||
         (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape))) {
        hide();
        return event->type() == QEvent::KeyPress;
    }
    // Compared, never called: events still come while the box is being destroyed.
    if (viewport_ == nullptr || watched != viewport_ || event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* release = static_cast<QMouseEvent*>(event);
    // A right or middle button, or a release that ends a drag selection, opens nothing.
    if (release->button() != Qt::LeftButton || box_->textCursor().hasSelection()) {
        return false;
    }
    // The cursor at the release point gives the line (block) and the offset within it; wordAt sees
    // only that line's text.
    const QTextCursor cursor = box_->cursorForPosition(release->position().toPoint());
    const QString text = cursor.block().text();
    if (const std::optional<WordSpan> span = wordAt(text, cursor.positionInBlock())) {
        QTextCursor start = cursor;
        // Moves a copy of the cursor to the word's first character, so the popup lines up with the
        // start of the word rather than with where the click landed.
        start.setPosition(cursor.block().position() + span->start);
        const QRect place = box_->cursorRect(start);
        // The whole text of the box is kept as the sentence. The anchor is the bottom-left of the
        // first character's rectangle, in screen coordinates.
        showWord(text.mid(span->start, span->length), box_->toPlainText(),
                 viewport_->mapToGlobal(place.bottomLeft()));
    }
    return false;
}

void WordPopup::showWord(const QString& word, const QString& sentence, const QPoint& below) {
    word_ = word;
    sentence_ = sentence;
    // Reset on every show, because an earlier add may have left the button disabled or showing the
    // failure text.
    addButton_->setText(QStringLiteral("加入生词本"));
    addButton_->setEnabled(true);
    if (!glossary_.available()) {
        heading_->setText(word);
        lines_->setText(QStringLiteral("词典不可用"));
    } else if (const std::optional<LookedUp> found = lookUpWord(glossary_, word)) {
        // A found entry replaces the clicked form, so the book keeps the word as the glossary
        // writes it.
        word_ = found->entry.word;
        const EntryText text = describeEntry(*found);
        heading_->setText(text.heading);
        lines_->setText(text.lines.join(u'\n'));
    } else {
        heading_->setText(word);
        lines_->setText(QStringLiteral("词典里没有这个词"));
    }
    // The size must be current before placement, because width() and height() are used below.
    adjustSize();
    // Kept on the screen the word is on.
    QPoint at = below + QPoint(0, 4);
    // With no screen at that point, the popup goes to the raw position 4 pixels below the word.
    if (const QScreen* screen = QApplication::screenAt(below)) {
        const QRect room = screen->availableGeometry();
        // Keeps the right edge on the screen; max keeps the range valid when the popup is wider
        // than the screen, pinning it to the left edge. Example: a screen from 0 to 1919, a width
        // of 400 and a word at x=1800 give x=1519.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        // If the bottom would overflow, the popup flips above the word, its bottom edge 28 pixels
        // above the anchor point.
        if (at.y() + height() > room.bottom()) {
            at.setY(below.y() - height() - 28);
        }
    }
    move(at);
    show();
    raise();
}

void WordPopup::addToNewWords() {
    // On failure the button stays enabled, so the learner can try again.
    if (record_.newWords().add({codec::utf8Of(word_), codec::utf8Of(sentence_), isoUtc(clock_.now())})) {
        addButton_->setText(QStringLiteral("已加入生词本"));
        addButton_->setEnabled(false);
    } else {
        addButton_->setText(QStringLiteral("无法加入：学习记录写不进去"));
    }
    // The button's texts differ in length, so the frame is fitted again.
    adjustSize();
}

void WordPopup::showEvent(QShowEvent* event) {
    // The application-wide filter exists only while the popup is shown, so presses elsewhere are
    // watched only then.
    qApp->installEventFilter(this);
    QFrame::showEvent(event);
}

void WordPopup::hideEvent(QHideEvent* event) {
    // The box's own filter stays: the next click on a word opens the popup again.
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}
