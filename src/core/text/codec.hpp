#pragma once
// The one place where GBK system texts meet Unicode (widgets, clipboard, file names, speech
// library) and UTF-8 texts (the learning record, chapters beyond GBK).
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

#include <QString>
#include <filesystem>
#include <string_view>

namespace codec {

// False when the platform cannot convert GBK (Qt's non-Unicode codecs come from ICU).
bool available();
QString toUnicode(std::string_view gbk);
QString toUnicode(const Utf8Text& utf8);
// Written as GB18030, GBK's superset, so that no character is lost.
Text fromUnicode(const QString& s);
Utf8Text utf8Of(const QString& s);
Utf8Text toUtf8(std::string_view gbk);
Text fromUtf8(const Utf8Text& utf8);
// A UTF-8 source literal as a system text; used for the system's own Chinese texts.
Text gbk(std::string_view utf8);
// A path of the file system, in its own encoding, as Qt names files.
QString fileName(const std::filesystem::path& path);

} // namespace codec
