#pragma once
// What the English voices are given to read: a GBK text decoded, with the Chinese punctuation a
// learner types turned into its ASCII counterpart and everything the voices cannot read turned
// into spaces, so that "Hello，world！" still reads as "Hello, world!".
#include <optional>
#include <string>
#include <string_view>

namespace video {

// UTF-8 of a GBK text; nothing when the bytes are not GBK.
std::optional<std::string> gbkToUtf8(std::string_view gbk);

// Plain ASCII for the voices, from valid UTF-8.
std::string speakableAscii(std::string_view utf8);

// Whether a voice would say anything at all: a letter or a digit somewhere.
bool hasSomethingToSay(std::string_view ascii);

} // namespace video
