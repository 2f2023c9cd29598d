#pragma once
// The canvas the drawing operations draw on: each window has one of its own, under its controls,
// that it paints, so what was drawn survives a repaint.
#include "platform/widgets/canvas_font.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

class DescribedWindow;

namespace window_canvas {

// An image as large as the window's client area.
class Canvas final : public QWidget {
public:
    explicit Canvas(QWidget* client);
    QImage& image() { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// Made on the first drawing; none for a window without a client area to draw on.
Canvas* canvasOf(DescribedWindow* window);

// From 0x00BBGGRR.
QColor colourOf(int bgr);

// A painter on the canvas, with the text rules shared by both text operations.
struct TextPainter {
    TextPainter(Canvas& canvas, int background, int useBackground, int textColour, int useTextColour,
                const CanvasFont& font, int useFont);
    QPainter painter;
    bool opaque = false;
    QColor backgroundColour;
    int escapement = 0;
};

} // namespace window_canvas
