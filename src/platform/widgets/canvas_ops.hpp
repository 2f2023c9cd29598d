#pragma once
// Drawing straight onto a window: each window has a canvas of its own, under its controls, that it
// paints, so what was drawn survives a repaint.
#include "core/text/text.hpp"

class DescribedWindow;

// A font request as drawing takes it: height as a font request takes it (positive: the cell,
// negative: the characters, 0: the window's own), escapement in tenths of a degree.
struct CanvasFont {
    Text face;
    int height = 0;
    int escapement = 0;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
};

// Left, top, right, bottom in pixels of the client area.
struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Colours are 0x00BBGGRR: red in the lowest byte.
class CanvasOps {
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
    bool textOut(DescribedWindow* window, int x, int y, const Text& text, int background, int useBackground,
                 int textColour, int useTextColour, const CanvasFont& font, int useFont) const;
    bool drawText(DescribedWindow* window, const CanvasRect& rect, const Text& text, int background,
                  int useBackground, int textColour, int useTextColour, int format, int useFormat,
                  const CanvasFont& font, int useFont) const;
    bool roundRect(DescribedWindow* window, int colour, int left, int top, int right, int bottom) const;
    bool rectangle(DescribedWindow* window, int left, int top, int right, int bottom, int colour,
                   int penWidth) const;
};
