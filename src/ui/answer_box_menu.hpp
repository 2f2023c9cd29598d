#pragma once
// The answer box's own editing menu, in place of the platform's: it pops up when the right mouse
// button is released over the box, with only the items that can act enabled, and its items work
// on the box through the edit-box operations and the clipboard.
#include "core/text/text.hpp"

#include <QObject>
#include <functional>

class EditBoxOps;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;

class AnswerBoxMenu : public QObject {
public:
    struct Items {
        QAction* readAloud;
        QAction* cut;
        QAction* copy;
        QAction* erase;
        QAction* paste;
        QAction* selectAll;
    };

    // From now on the box shows this menu and never the platform's.
    AnswerBoxMenu(QPlainTextEdit* box, QMenu* menu, const Items& items, const EditBoxOps& ops,
                  QObject* parent);

    // Where the read-aloud item sends its copy of the selected text.
    void onReadAloud(std::function<void(Text)> speak);

    // The right mouse button was released with the pointer at `pointer` (screen coordinates).
    // Gives false: the release never reaches the box.
    bool showAnswerBoxMenu(const QPoint& pointer);

    void readSelectionAloud();
    void cutSelection();
    void copySelection();
    void deleteSelection();
    void pasteClipboard();
    void selectAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Text selectedText() const;

    QPlainTextEdit* box_;
    QWidget* viewport_;
    QMenu* menu_;
    Items items_;
    const EditBoxOps& ops_;
    std::function<void(Text)> speak_;
};
