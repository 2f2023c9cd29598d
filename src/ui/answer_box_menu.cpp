/*
 * Replaces the answer box's platform context menu with a given QMenu. The constructor filters
 * events on the box and its viewport and wires each item's triggered signal to a member handler. A
 * right-button release runs showAnswerBoxMenu, which checks that the pointer is still over the
 * box, enables items from the current selection and the clipboard, then pops the menu up. The
 * handlers read the selection through the edit-box operations and act on the box or the clipboard;
 * read-aloud does nothing until onReadAloud has given it a callback.
 */
#include "ui/answer_box_menu.hpp"

#include "platform/widgets/clipboard_text.hpp"
#include "platform/widgets/described_window.hpp"
#include "platform/widgets/edit_box_ops.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <algorithm>

AnswerBoxMenu::AnswerBoxMenu(QPlainTextEdit* box, QMenu* menu, const Items& items, const EditBoxOps& ops,
                             QObject* parent)
    : QObject(parent), box_(box), viewport_(box->viewport()), menu_(menu), items_(items), ops_(ops) {
    box_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The text area is the box's viewport: the pointer is over it, not over the box itself.
    box_->installEventFilter(this);
    viewport_->installEventFilter(this);
    // Each item is paired with the member it runs; the lambda captures the member pointer by
    // value, so the array can go out of scope once everything is connected.
    const std::pair<QAction*, void (AnswerBoxMenu::*)()> handlers[] = {
        {items_.readAloud, &AnswerBoxMenu::readSelectionAloud},
        {items_.cut, &AnswerBoxMenu::cutSelection},
        {items_.copy, &AnswerBoxMenu::copySelection},
        {items_.erase, &AnswerBoxMenu::deleteSelection},
        {items_.paste, &AnswerBoxMenu::pasteClipboard},
        {items_.selectAll, &AnswerBoxMenu::selectAll},
    };
    for (const auto& [action, handler] : handlers) {
        connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
}

void AnswerBoxMenu::onReadAloud(std::function<void(Text)> speak) {
    speak_ = std::move(speak);
}

bool AnswerBoxMenu::eventFilter(QObject* watched, QEvent* event) {
    // Compared, never called: events still come while the box is being destroyed.
    if (watched != box_ && watched != viewport_) {
        return false;
    }
    // Swallowed, so no other context menu opens, for instance from the keyboard; this menu opens
    // only on a right release.
    if (event->type() == QEvent::ContextMenu) {
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::RightButton) {
            showAnswerBoxMenu(release->globalPosition().toPoint());
            return true;
        }
    }
    return false;
}

bool AnswerBoxMenu::showAnswerBoxMenu(const QPoint& pointer) {
    // A release after the button went down on the box and the pointer left it is not over it.
    const QWidget* under = QApplication::widgetAt(pointer);
    // The viewport is a child of the box, so isAncestorOf lets a release over the text area
    // through.
    if (under == nullptr || (under != box_ && !box_->isAncestorOf(under))) {
        return false;
    }
    const ByteSelection selection = ops_.getSelection(box_);
    items_.paste->setEnabled(clipboard::hasText());
    // Items that act on the selection are enabled only when something is selected; paste depends
    // only on the clipboard.
    for (QAction* action : {items_.readAloud, items_.cut, items_.copy, items_.erase}) {
        action->setEnabled(!selection.empty());
    }
    box_->setFocus(Qt::PopupFocusReason);
    menu_->popup(pointer + QPoint(3, 3));
    return false;
}

Text AnswerBoxMenu::selectedText() const {
    const ByteSelection selection = ops_.getSelection(box_);
    const Text all = DescribedWindow::caption(box_);
    // The byte offsets are clamped to the text, and the end to no less than the start: with a
    // 10-byte caption, 5..3 gives an empty string and -2..20 gives the whole text.
    const auto start = static_cast<std::size_t>(
        std::clamp<std::int64_t>(selection.start, 0, static_cast<std::int64_t>(all.size())));
    const auto end = static_cast<std::size_t>(std::clamp<std::int64_t>(
        selection.end, static_cast<std::int64_t>(start), static_cast<std::int64_t>(all.size())));
    return all.substr(start, end - start);
}

void AnswerBoxMenu::readSelectionAloud() {
    if (speak_) {
        speak_(selectedText());
    }
}

void AnswerBoxMenu::cutSelection() {
    // Copy runs first, while the selection still holds the text that delete then removes.
    copySelection();
    deleteSelection();
}

void AnswerBoxMenu::copySelection() {
    const Text selected = selectedText();
    // Nothing selected: the clipboard keeps what it holds.
    if (!selected.empty()) {
        clipboard::setText(selected);
    }
}

void AnswerBoxMenu::deleteSelection() {
    ops_.replaceSelectionNoUndo(box_, {});
}

void AnswerBoxMenu::pasteClipboard() {
    ops_.replaceSelection(box_, clipboard::text());
}

void AnswerBoxMenu::selectAll() {
    ops_.setSelection(box_, 0, EditBoxOps::textEnd);
}
