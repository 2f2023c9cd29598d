/*
 * Draws a QLabel's text on one line, cut with an ellipsis to the width of the contents rectangle
 * less the margin, while text() keeps it whole. shownText does the cutting at every paint. event
 * re-decides the tooltip after the label's own handling whenever the font, style, contents
 * rectangle or size changes, since each of these can change what fits.
 */
#include "platform/widgets/elided_label.hpp"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {

// A line break inside a chapter line (a lone CR, U+2028) would push the rest below the label.
QString oneLine(QString text) {
    // Control characters, '\n' and '\t' among them, and the Unicode line and paragraph separators
    // become spaces, so the length is unchanged.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // A chapter line must never be taken for markup.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setWholeText(const QString& text) {
    setText(text);
    showWholeTextOnHoverWhenCut();
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(oneLine(text()), Qt::ElideRight, textArea().width());
}

QRect ElidedLabel::textArea() const {
    return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

void ElidedLabel::showWholeTextOnHoverWhenCut() {
    // Compared against the one-line text, so a label whose only change is replaced breaks does not
    // count as cut and gets no tooltip.
    setToolTip(shownText() == oneLine(text()) ? QString() : text());
}

bool ElidedLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::Resize:
        showWholeTextOnHoverWhenCut();
        break;
    default:
        break;
    }
    return handled;
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    const int flags =
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextSingleLine;
    style()->drawItemText(&painter, textArea(), flags, palette(), isEnabled(), shownText(), foregroundRole());
}
