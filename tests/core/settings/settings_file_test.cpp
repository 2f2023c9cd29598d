/*
 * Checks SettingsFile, an INI-style store in a temporary folder. Reads answer from the copy taken
 * by load() and fall back only when the file, section or key is absent. Long values are cut
 * without splitting a two-byte character. Writes edit the file as it is now on disk, change one
 * key in place and keep every other line. Each test shares the fixture's TempDir and one
 * SettingsFile bound to log.ini there, so a test writes the file before it calls load() and reads.
 */
#include "core/installation/install_folder.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/codec.hpp"
#include "support/temp_dir.hpp"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The longest value a read returns, in bytes: a stored value of 12,000 bytes comes back as its
// first 10,239.
constexpr std::size_t longestValue = 10239;

class SettingsFileTest : public ::testing::Test {
protected:
    // A store that reads the file as it is now.
    Text read(const Text& section, const Text& key, const Text& fallback) {
        // load() runs first so the read sees the file as the test just wrote it, not the copy
        // taken by an earlier load.
        settings.load();
        return settings.readSetting(section, key, fallback);
    }
    TempDir dir;
    // Declared after dir because members are built in declaration order, and the path to log.ini
    // is taken from dir.
    SettingsFile settings{dir.file("log.ini")};
};

TEST_F(SettingsFileTest, MissingIsTheGbkText) {
    EXPECT_EQ(MISSING(), codec::gbk("假"));
    // The marker is two bytes long, which the cut of long values below depends on.
    EXPECT_EQ(MISSING().size(), 2u);
}

TEST_F(SettingsFileTest, ReadGivesTheFallbackOnlyForWhatIsAbsent) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* section;
        const char* key;
        Text fallback;
        Text expected;
    };
    // CRLF line ends, as the stored files use them; the skn value is raw non-ASCII bytes, not
    // UTF-8.
    const std::string file = "[loginfo]\r\nlog=1\r\nvideo=\r\nskn=\xBC\xD9\r\n";
    const Case cases[] = {
        {"no file", std::nullopt, "loginfo", "log", MISSING(), MISSING()},
        {"no section", file, "msc", "engine", MISSING(), MISSING()},
        {"no key", file, "loginfo", "fit", "0", "0"},
        {"present", file, "loginfo", "log", MISSING(), "1"},
        {"present but empty", file, "loginfo", "video", MISSING(), ""},
        {"stored as the marker", file, "loginfo", "skn", MISSING(), MISSING()},
        {"empty fallback", file, "loginfo", "HotkeyMemory", "", ""},
        {"names ignore case", file, "LOGINFO", "Log", MISSING(), "1"},
    };
    for (const Case& c : cases) {
        // Each case rewrites or removes the file, and read() reloads, so no case sees an earlier
        // case's content.
        if (c.file) {
            dir.write("log.ini", *c.file);
        } else {
            QFile::remove(QString::fromStdString(dir.file("log.ini")));
        }
        // The "present but empty" case shows that an empty stored value comes back empty, not as
        // the fallback: only absence gives the fallback.
        EXPECT_EQ(read(c.section, c.key, c.fallback), c.expected) << c.name;
    }
}

TEST_F(SettingsFileTest, LongValuesAreStoredWholeAndReadCut) {
    const Text ascii(12000, 'a');
    settings.writeSetting("loginfo", "long", ascii);
    // The write keeps all 12,000 bytes in the file; only the read is limited.
    EXPECT_NE(dir.read("log.ini").find(ascii), std::string::npos);
    EXPECT_EQ(read("loginfo", "long", MISSING()), ascii.substr(0, longestValue));

    // "假" at bytes 10,238 and 10,239 does not fit whole.
    const Text straddling = Text(longestValue - 1, 'a') + MISSING() + "tail";
    settings.writeSetting("loginfo", "long", straddling);
    // The read stops before the character rather than keep half of it, so it returns 10,238 bytes,
    // one fewer than the limit.
    EXPECT_EQ(read("loginfo", "long", MISSING()), straddling.substr(0, longestValue - 1));
}

TEST_F(SettingsFileTest, ReadsAnswerFromTheFileAsLoadedAndFromWhatWasWrittenSince) {
    dir.write("log.ini", "[loginfo]\r\ntopic=3\r\nlog=1\r\n");
    settings.load();
    // The file changes on disk after load(); the read below must still give the loaded value 3.
    dir.write("log.ini", "[loginfo]\r\ntopic=4\r\nlog=1\r\n; added by hand\r\n");
    EXPECT_EQ(settings.readSetting("loginfo", "topic", MISSING()), "3");
    settings.writeSetting("loginfo", "log", "0");
    // A value written since the load is answered from memory without a reload.
    EXPECT_EQ(settings.readSetting("loginfo", "log", MISSING()), "0");
    // A write edits the file as it is on the disk, keeping what was changed there meanwhile.
    EXPECT_EQ(dir.read("log.ini"), "[loginfo]\r\ntopic=4\r\nlog=0\r\n; added by hand\r\n");
    // Only a new load() picks up the hand edit, topic 4.
    settings.load();
    EXPECT_EQ(settings.readSetting("loginfo", "topic", MISSING()), "4");
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheKeptValueToo) {
    dir.write("log.ini", "[loginfo]\r\nlog=1\r\n");
    // A read-only file makes the write below fail.
    ASSERT_EQ(::chmod(dir.file("log.ini").c_str(), 0444), 0);
    settings.load();
    settings.writeSetting("loginfo", "log", "0");
    // The failed write leaves the value in memory unchanged as well, so the read still gives 1.
    EXPECT_EQ(settings.readSetting("loginfo", "log", MISSING()), "1");
    EXPECT_EQ(dir.read("log.ini"), "[loginfo]\r\nlog=1\r\n");
}

TEST_F(SettingsFileTest, WriteChangesOneKeyAndKeepsTheRest) {
    dir.write("log.ini", "[loginfo]\r\nsection=2\r\ntopic=5\r\nlog=1\r\n; keep me\r\n\r\n"
                         "[reading]\r\nfunction=2\r\nmain=82\r\n");
    // A missing key is added after the last key of its section, before its comment and blank line;
    // a missing section goes at the end of the file.
    settings.writeSetting("loginfo", "log", "0");
    settings.writeSetting("msc", "engine", "vivi21");
    settings.writeSetting("loginfo", "video", "true");
    EXPECT_EQ(dir.read("log.ini"),
              "[loginfo]\r\nsection=2\r\ntopic=5\r\nlog=0\r\nvideo=true\r\n; keep me\r\n\r\n"
              "[reading]\r\nfunction=2\r\nmain=82\r\n[msc]\r\nengine=vivi21\r\n");
}

TEST_F(SettingsFileTest, FolderWithAChineseName) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("练习"))));
    // locate takes a name led by a backslash; the expected file lands at 练习/log.ini, so the
    // non-ASCII folder name is kept in the path used for writing.
    SettingsFile chinese(InstallFolder(dir.file("练习")).locate("\\log.ini"));
    chinese.writeSetting("loginfo", "section", "1");
    EXPECT_EQ(dir.read("练习/log.ini"), "[loginfo]\r\nsection=1\r\n");
    chinese.load();
    EXPECT_EQ(chinese.readSetting("loginfo", "section", MISSING()), "1");
}

} // namespace
