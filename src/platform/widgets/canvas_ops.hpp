#pragma once
// Drawing straight onto a window: each window has a canvas of its own, under its controls, that it
// paints, so what was drawn survives a repaint. These are the operations the windows use;
// FullCanvasOps adds the others.
#include "core/text/text.hpp"
#include "platform/widgets/canvas_font.hpp"

class DescribedWindow;

// Colours are 0x00BBGGRR: red in the lowest byte.
class CanvasOps {
public:
    bool textOut(DescribedWindow* window, int x, int y, const Text& text, int background, int useBackground,
                 int textColour, int useTextColour, const CanvasFont& font, int useFont) const;
};
