/*
 * Draws the label as an underlined link, in blue while enabled and grey while disabled, and
 * reapplies that look whenever the enabled state changes; it emits pressed as soon as the left
 * button goes down, not on release.
 */
#include "platform/widgets/link_button.hpp"

#include <QMouseEvent>

LinkButton::LinkButton(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    applyLook();
}

void LinkButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit pressed();
    }
    QLabel::mousePressEvent(event);
}

void LinkButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        applyLook();
    }
    QLabel::changeEvent(event);
}

void LinkButton::applyLook() {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, isEnabled() ? QColor(0, 0, 238) : QColor(128, 128, 128));
    setPalette(colours);
}
