/*
 * Keeps one transparent image per window and repaints from it. The image lives in a child widget
 * of the client area that sits below its siblings and ignores the mouse. canvasOf finds this
 * canvas or makes it, and TextPainter opens a painter on the image whose pen, background, font and
 * escapement come from the caller's flags.
 */
#include "platform/widgets/window_canvas.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/described_window.hpp"
#include "platform/widgets/fonts.hpp"

#include <QPaintEvent>

namespace window_canvas {

namespace {

// A positive height is a cell height, a negative one is a character height of its magnitude, and 0
// takes the fallback's pixel size. The style flags are set again afterwards because the
// character-height builder is not given them.
QFont fontOf(const CanvasFont& font, const QFont& fallback) {
    const QString face = font.face.empty() ? fallback.family() : codec::toUnicode(font.face);
    QFont made =
        font.height > 0
            ? fonts::withCellHeight(face, font.height, font.italic != 0, font.underline != 0,
                                    font.strikeOut != 0)
            : fonts::withCharacterHeight(face, font.height < 0 ? -font.height : fallback.pixelSize(), false);
    made.setItalic(font.italic != 0);
    made.setUnderline(font.underline != 0);
    made.setStrikeOut(font.strikeOut != 0);
    return made;
}

} // namespace

Canvas::Canvas(QWidget* client)
    : QWidget(client), image_(client->size(), QImage::Format_ARGB32_Premultiplied) {
    setObjectName(QStringLiteral("canvas"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    image_.fill(Qt::transparent);
    setGeometry(client->rect());
    lower();
    show();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter(this).drawImage(event->rect(), image_, event->rect());
}

// The canvas is looked up by its object name among the client area's direct children only, so
// repeated calls return the same one.
Canvas* canvasOf(DescribedWindow* window) {
    if (window == nullptr || window->clientArea() == nullptr || window->clientArea()->size().isEmpty()) {
        return nullptr;
    }
    if (auto* canvas =
            window->clientArea()->findChild<Canvas*>(QStringLiteral("canvas"), Qt::FindDirectChildrenOnly)) {
        return canvas;
    }
    return new Canvas(window->clientArea());
}

QColor colourOf(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

TextPainter::TextPainter(Canvas& canvas, int background, int useBackground, int textColour, int useTextColour,
                         const CanvasFont& font, int useFont)
    : painter(&canvas.image()) {
    painter.setPen(useTextColour != 0 ? colourOf(textColour) : QColor(Qt::black));
    opaque = useBackground != 0 && background != -1;
    backgroundColour = colourOf(background);
    painter.setFont(useFont != 0 ? fontOf(font, canvas.font()) : canvas.font());
    escapement = useFont != 0 ? font.escapement : 0;
}

} // namespace window_canvas
