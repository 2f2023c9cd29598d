#pragma once
// A temporary installation of the trainer: settings file and chapters, in GBK.
#include "core/installation/install_folder.hpp"
#include "support/temp_dir.hpp"

#include <string>
#include <string_view>
#include <vector>

// A system text as UTF-8, for readable assertions.
std::string utf8(const Text& gbk);

// The settings file a normal start needs; tests replace or add lines to it.
std::string validSettings(std::string_view extraLoginfoLines = "");
// `text` with the first `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to);

class Installation {
public:
    TempDir dir;
    InstallFolder folder() const;
    // UTF-8 text written as GBK, bytes unchanged otherwise.
    void writeSettings(std::string_view utf8Text) const;
    std::string settingsBytes() const;
    // The value of the settings file on the disk now, as UTF-8; "-" when it has none.
    std::string storedSetting(const char* section, const char* key) const;
    // Each line ends with CR LF, the last one too.
    void writeChapter(int number, const std::vector<std::string>& answers,
                      const std::vector<std::string>& prompts) const;
    // Raw bytes for either file (GBK already).
    void writeChapterFile(int number, const std::string& fileName, const std::string& bytes) const;
};
