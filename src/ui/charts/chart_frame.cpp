/*
 * Base for the charts: a sunken panel on Base whose event handler turns tooltip events into
 * toolTipAt text, shown within toolTipArea.
 */
#include "ui/charts/chart_frame.hpp"

#include <QHelpEvent>
#include <QToolTip>

ChartFrame::ChartFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
}

QRect ChartFrame::toolTipArea(QPoint) const {
    return {};
}

bool ChartFrame::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        // An empty tip hides any tooltip already showing; the event still counts as handled.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, toolTipArea(help->pos()));
        }
        return true;
    }
    return QFrame::event(event);
}
