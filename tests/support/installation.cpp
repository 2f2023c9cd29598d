/*
 * Builds a throwaway trainer installation in a temporary folder and reads it back for assertions.
 * Settings go into log.ini, and chapters go under res/section<number>/, all stored as GBK.
 * storedSetting reads through the program's own SettingsFile, so it sees a value the way the
 * program would, converted to UTF-8.
 */
#include "support/installation.hpp"

#include "core/settings/settings_file.hpp"
#include "core/text/codec.hpp"

std::string utf8(const Text& gbk) {
    return codec::toUnicode(gbk).toStdString();
}

std::string validSettings(std::string_view extraLoginfoLines) {
    // Lines end in CR LF. extraLoginfoLines is spliced in just before the [msc] header, so it
    // lands inside [loginfo]; it must end in CR LF itself, or its last line runs into that header.
    return "[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=0\r\ninitialization=false\r\n" +
           std::string(extraLoginfoLines) +
           "[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n[reading]\r\nfunction=4\r\nmain=82\r\n"
           "[submit]\r\nfunction=4\r\nmain=83\r\n";
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // Only the first match is replaced; when `from` does not occur, the text comes back unchanged.
    const auto at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

InstallFolder Installation::folder() const {
    return InstallFolder(dir.path());
}

void Installation::writeSettings(std::string_view utf8Text) const {
    dir.write("log.ini", codec::gbk(utf8Text));
}

std::string Installation::settingsBytes() const {
    return dir.read("log.ini");
}

std::string Installation::storedSetting(const char* section, const char* key) const {
    // A new SettingsFile is loaded on every call, so a value written by a trainer since the last
    // call is seen; "-" is the default for a missing key.
    SettingsFile file(folder().locate("\\log.ini"));
    file.load();
    return utf8(file.readSetting(section, key, "-"));
}

void Installation::writeChapter(int number, const std::vector<std::string>& answers,
                                const std::vector<std::string>& prompts) const {
    auto join = [](const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) {
            // Each line is converted to GBK on its own, and the CR LF bytes are appended after the
            // conversion.
            all += codec::gbk(line) + "\r\n";
        }
        return all;
    };
    writeChapterFile(number, "TXT1.TXT", join(answers));
    writeChapterFile(number, "TXT2.TXT", join(prompts));
}

void Installation::writeChapterFile(int number, const std::string& fileName, const std::string& bytes) const {
    // For example, number 3 with TXT1.TXT writes res/section3/TXT1.TXT.
    dir.write("res/section" + std::to_string(number) + "/" + fileName, bytes);
}
