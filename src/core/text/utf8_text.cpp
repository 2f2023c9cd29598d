/*
 * Writes a Utf8Text's bytes to the stream unchanged, with no conversion.
 */
#include "core/text/utf8_text.hpp"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const Utf8Text& text) {
    return out << text.bytes();
}
