#include "platform/widgets/text_fit.hpp"

#include "platform/widgets/elided_label.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr int smallestReadablePixels = 10;
// What a push button's frame takes from its width on either side.
constexpr int buttonMargin = 4;

int widestLine(const QWidget& control, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, control.fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

// The width the control needs to show its whole text on one line; 0 for a control whose text is
// not shown whole (a box, a list, a label cut with "…").
int widthForText(const QWidget& control) {
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        return control.sizeHint().width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return widestLine(control, button->text()) + 2 * buttonMargin;
    }
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (label && !qobject_cast<const ElidedLabel*>(&control) && !label->wordWrap() &&
        label->textFormat() != Qt::RichText && label->pixmap().isNull()) {
        return widestLine(control, label->text());
    }
    return 0;
}

} // namespace

void fitText(QWidget& control) {
    control.ensurePolished();
    while (widthForText(control) > control.width()) {
        QFont font = control.font();
        const int pixels = QFontInfo(font).pixelSize();
        if (pixels <= smallestReadablePixels) {
            return;
        }
        font.setPixelSize(pixels - 1);
        control.setFont(font);
    }
}
