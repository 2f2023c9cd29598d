#include "platform/widgets/canvas_ops.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/described_window.hpp"
#include "platform/widgets/fonts.hpp"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The canvas of one window: an image as large as its client area, under its controls.
class Canvas final : public QWidget {
public:
    explicit Canvas(QWidget* client)
        : QWidget(client), image_(client->size(), QImage::Format_ARGB32_Premultiplied) {
        setObjectName(QStringLiteral("canvas"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        image_.fill(Qt::transparent);
        setGeometry(client->rect());
        lower();
        show();
    }
    QImage& image() { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
};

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

// A painter on the canvas, with the text rules shared by both text operations.
struct TextPainter {
    TextPainter(Canvas& canvas, int background, int useBackground, int textColour, int useTextColour,
                const CanvasFont& font, int useFont)
        : painter(&canvas.image()) {
        painter.setPen(useTextColour != 0 ? colourOf(textColour) : QColor(Qt::black));
        opaque = useBackground != 0 && background != -1;
        backgroundColour = colourOf(background);
        painter.setFont(useFont != 0 ? fontOf(font, canvas.font()) : canvas.font());
        escapement = useFont != 0 ? font.escapement : 0;
    }
    QPainter painter;
    bool opaque = false;
    QColor backgroundColour;
    int escapement = 0;
};

int textFlags(int format) {
    int flags = 0;
    flags |= (format & CanvasOps::alignCentre)
                 ? Qt::AlignHCenter
                 : ((format & CanvasOps::alignRight) ? Qt::AlignRight : Qt::AlignLeft);
    if (format & CanvasOps::singleLine) {
        flags |= (format & CanvasOps::alignMiddle)
                     ? Qt::AlignVCenter
                     : ((format & CanvasOps::alignBottom) ? Qt::AlignBottom : Qt::AlignTop);
    } else {
        flags |= Qt::AlignTop;
    }
    if ((format & CanvasOps::wordBreak) && !(format & CanvasOps::singleLine)) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

} // namespace

bool CanvasOps::gradientFill(DescribedWindow* window, int x1, int y1, int x2, int y2, int colour1,
                             int colour2, int horizontal) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr || x2 <= x1 || y2 <= y1) {
        return false;
    }
    QLinearGradient gradient(x1, y1, horizontal != 0 ? x2 : x1, horizontal != 0 ? y1 : y2);
    gradient.setColorAt(0, colourOf(colour1));
    gradient.setColorAt(1, colourOf(colour2));
    QPainter(&canvas->image()).fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), gradient);
    canvas->update();
    return true;
}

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
    p.painter.rotate(-p.escapement / 10.0);
    if (p.opaque) {
        p.painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(line), metrics.height()),
                           p.backgroundColour);
    }
    p.painter.drawText(0, metrics.ascent(), line);
    canvas->update();
    return true;
}

bool CanvasOps::drawText(DescribedWindow* window, const CanvasRect& rect, const Text& text, int background,
                         int useBackground, int textColour, int useTextColour, int format, int useFormat,
                         const CanvasFont& font, int useFont) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr) {
        return false;
    }
    TextPainter p(*canvas, background, useBackground, textColour, useTextColour, font, useFont);
    // The text ends at its first zero byte.
    const QString shown = codec::toUnicode(Text(text.c_str()));
    const QRect area(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    const int flags = textFlags(useFormat != 0 ? format : wordBreak);
    QRect used = p.painter.boundingRect(area, flags, shown);
    if (p.opaque) {
        p.painter.fillRect(used.intersected(area), p.backgroundColour);
    }
    p.painter.setClipRect(area);
    p.painter.drawText(area, flags, shown, &used);
    canvas->update();
    return !shown.isEmpty() && used.height() > 0;
}

bool CanvasOps::roundRect(DescribedWindow* window, int colour, int left, int top, int right,
                          int bottom) const {
    Canvas* canvas = canvasOf(window);
    if (canvas == nullptr) {
        return false;
    }
    QPainter painter(&canvas->image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colourOf(colour), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1), 2.5, 2.5);
    canvas->update();
    return true;
}

bool CanvasOps::rectangle(DescribedWindow* window, int left, int top, int right, int bottom, int colour,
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
