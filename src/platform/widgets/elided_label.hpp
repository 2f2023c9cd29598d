#pragma once
// A label of one line that shows as much of its text as fits, cut at the end with "…". What fits is
// measured in the font the label has when it is drawn, so a skin's style sheet or a new size keeps
// it right. Its text stays whole, for reading back and for screen readers; while the text is cut,
// the whole of it is also the tooltip.
#include <QLabel>

class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent);

    void setWholeText(const QString& text);
    // What the label draws: its text on one line, whole or cut at the end with "…".
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
    void showWholeTextOnHoverWhenCut();
};
