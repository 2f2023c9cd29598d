#pragma once
// The other drawing operations, beside the text the windows draw: gradients, text laid out in a
// rectangle, and rectangles with square or round corners. Places and colours as CanvasOps takes them.
#include "platform/widgets/canvas_ops.hpp"

// Left, top, right, bottom in pixels of the client area.
struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class FullCanvasOps : public CanvasOps {
public:
    // The word-break format drawText uses without a format of its own, and the others it knows.
    static constexpr int alignCentre = 0x1;
    static constexpr int alignRight = 0x2;
    static constexpr int alignMiddle = 0x4;
    static constexpr int alignBottom = 0x8;
    static constexpr int wordBreak = 0x10;
    static constexpr int singleLine = 0x20;

    bool gradientFill(DescribedWindow* window, int x1, int y1, int x2, int y2, int colour1, int colour2,
                      int horizontal) const;
    bool drawText(DescribedWindow* window, const CanvasRect& rect, const Text& text, int background,
                  int useBackground, int textColour, int useTextColour, int format, int useFormat,
                  const CanvasFont& font, int useFont) const;
    bool roundRect(DescribedWindow* window, int colour, int left, int top, int right, int bottom) const;
    bool rectangle(DescribedWindow* window, int left, int top, int right, int bottom, int colour,
                   int penWidth) const;
};
