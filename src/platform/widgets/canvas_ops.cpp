/*
 * Draws a line of text onto a window's canvas through a TextPainter, turned by the font's
 * escapement, with an optional filled box behind it, and then asks the canvas to repaint.
 */
#include "platform/widgets/canvas_ops.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/window_canvas.hpp"

using namespace window_canvas;

bool CanvasOps::textOut(DescribedWindow* window, int x, int y, const Text& text, int background,
                        int useBackground, int textColour, int useTextColour, const CanvasFont& font,
                        int useFont) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr) {
        return false;
    }
    TextPainter p(*canvas, background, useBackground, textColour, useTextColour, font, useFont);
    const QString line = codec::toUnicode(text);
    const QFontMetrics metrics = p.painter.fontMetrics();
    p.painter.translate(x, y);
    // Escapement turns counter-clockwise and Qt's rotate turns clockwise, hence the minus: 900
    // gives -90 degrees, so the text runs upward.
    p.painter.rotate(-p.escapement / 10.0);
    if (p.opaque) {
        p.painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(line), metrics.height()),
                           p.backgroundColour);
    }
    // (x, y) is the top left of the text, and drawText wants the baseline.
    p.painter.drawText(0, metrics.ascent(), line);
    canvas->update();
    return true;
}
