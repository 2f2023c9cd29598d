/*
 * Draws onto a window's canvas image: a two-colour gradient, formatted text in a rectangle, and
 * plain or rounded rectangles. Each operation finds the canvas with canvasOf and returns false
 * when there is none. Otherwise it paints into canvas->image() and calls update. Right and bottom
 * edges are exclusive, so every QRect built here ends one pixel short of them.
 */
#include "platform/widgets/full_canvas_ops.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/window_canvas.hpp"

#include <algorithm>

using namespace window_canvas;

namespace {

// Horizontal alignment: centre wins over right, else left. Vertical alignment applies only with
// singleLine; otherwise text starts at the top, and word wrap applies only without singleLine.
// Example: wordBreak | alignBottom gives AlignLeft | AlignTop | TextWordWrap.
int textFlags(int format) {
    int flags = 0;
    flags |= (format & FullCanvasOps::alignCentre)
                 ? Qt::AlignHCenter
                 : ((format & FullCanvasOps::alignRight) ? Qt::AlignRight : Qt::AlignLeft);
    if (format & FullCanvasOps::singleLine) {
        flags |= (format & FullCanvasOps::alignMiddle)
                     ? Qt::AlignVCenter
                     : ((format & FullCanvasOps::alignBottom) ? Qt::AlignBottom : Qt::AlignTop);
    } else {
        flags |= Qt::AlignTop;
    }
    if ((format & FullCanvasOps::wordBreak) && !(format & FullCanvasOps::singleLine)) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

} // namespace

bool FullCanvasOps::gradientFill(DescribedWindow* window, int x1, int y1, int x2, int y2, int colour1,
                                 int colour2, int horizontal) const {
    Canvas* canvas = canvasOf(window);
    // An empty or inverted rectangle draws nothing and fails.
    if (canvas == nullptr || x2 <= x1 || y2 <= y1) {
        return false;
    }
    // The gradient runs along the top edge when horizontal, and down the left edge otherwise.
    QLinearGradient gradient(x1, y1, horizontal != 0 ? x2 : x1, horizontal != 0 ? y1 : y2);
    gradient.setColorAt(0, colourOf(colour1));
    gradient.setColorAt(1, colourOf(colour2));
    QPainter(&canvas->image()).fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), gradient);
    canvas->update();
    return true;
}

bool FullCanvasOps::drawText(DescribedWindow* window, const CanvasRect& rect, const Text& text,
                             int background, int useBackground, int textColour, int useTextColour, int format,
                             int useFormat, const CanvasFont& font, int useFont) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr) {
        return false;
    }
    TextPainter p(*canvas, background, useBackground, textColour, useTextColour, font, useFont);
    // The text ends at its first zero byte.
    const QString shown = codec::toUnicode(Text(text.c_str()));
    const QRect area(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    // Without useFormat, the text wraps and is aligned left and top.
    const int flags = textFlags(useFormat != 0 ? format : wordBreak);
    // Measured first so the background fills only behind the text, clipped to the area, rather
    // than the whole area.
    QRect used = p.painter.boundingRect(area, flags, shown);
    if (p.opaque) {
        p.painter.fillRect(used.intersected(area), p.backgroundColour);
    }
    p.painter.setClipRect(area);
    p.painter.drawText(area, flags, shown, &used);
    canvas->update();
    // Success needs some text and a drawn height above zero; drawText writes the rectangle it used
    // into `used`.
    return !shown.isEmpty() && used.height() > 0;
}

bool FullCanvasOps::roundRect(DescribedWindow* window, int colour, int left, int top, int right,
                              int bottom) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr) {
        return false;
    }
    QPainter painter(&canvas->image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colourOf(colour), 1));
    painter.setBrush(Qt::white);
    // The half-pixel offset and the one-pixel shrink put the antialiased one-pixel outline on
    // pixels left to right-1 and top to bottom-1, with a white inside.
    painter.drawRoundedRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1), 2.5, 2.5);
    canvas->update();
    return true;
}

bool FullCanvasOps::rectangle(DescribedWindow* window, int left, int top, int right, int bottom, int colour,
                              int penWidth) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr) {
        return false;
    }
    QPainter painter(&canvas->image());
    painter.setPen(
        QPen(colourOf(colour), std::max(1, penWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    canvas->update();
    return true;
}
