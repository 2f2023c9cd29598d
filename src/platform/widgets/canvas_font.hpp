#pragma once
// A font request as drawing takes it: height as a font request takes it (positive: the cell,
// negative: the characters, 0: the window's own), escapement in tenths of a degree.
#include "core/text/text.hpp"

struct CanvasFont {
    Text face;
    int height = 0;
    int escapement = 0;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
};
