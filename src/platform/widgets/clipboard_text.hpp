#pragma once
// The clipboard, text only. Texts cross as GBK with CR LF line breaks; on the clipboard they
// carry the desktop's own line breaks, so that other programs paste them as lines.
#include "core/text/text.hpp"

namespace clipboard {

// True when the clipboard holds a non-empty text.
bool hasText();
// The empty text when it holds none.
Text text();
// Replaces whatever the clipboard held.
void setText(const Text& text);

} // namespace clipboard
