/*
 * Checks how the settings file behaves on disk, using a fresh temporary folder per test where
 * `path` names log.ini. Reads go through SettingsFile and must fall back to "-" when the path is
 * absent, a folder or a FIFO. Writes go through ini::writeValue, which must refuse a FIFO, a
 * read-only file, a missing folder or a value holding line breaks, and leave each of them as it
 * was. It must also create new files with mode 0644 under umask 022, keep the mode of a file it
 * replaces, write through a symlink without replacing the link, and leave no other entry in the
 * folder.
 */
#include "core/settings/ini_file.hpp"
#include "core/settings/settings_file.hpp"
#include "support/temp_dir.hpp"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Masks off the file-type bits and keeps the permission, setuid, setgid and sticky bits, so the
// result compares directly with 0644. The stat result is not checked, but `info` is
// zero-initialised, so a failed stat gives 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// What the settings store reads back from the file; "-" when nothing.
Text readBack(const std::string& path, const char* section, const char* key) {
    // Each call builds and loads a new SettingsFile, so it sees what is on disk now and not a
    // cached copy.
    SettingsFile settings(path);
    settings.load();
    return settings.readSetting(section, key, "-");
}

// `dir` is declared before `path` and is therefore constructed first; `path` calls dir.file in its
// initialiser, so swapping the two members would use `dir` before it exists.
class IniFile : public ::testing::Test {
protected:
    TempDir dir;
    const std::string path = dir.file("log.ini");
};

TEST_F(IniFile, ReadsNothingFromWhatIsNotAFile) {
    EXPECT_EQ(readBack(path, "a", "k"), "-") << "absent";
    // Puts a directory where the file would be. The read must still give the fallback and not
    // fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    EXPECT_EQ(readBack(path, "a", "k"), "-") << "a folder";
}

TEST_F(IniFile, AFifoInItsPlaceNeitherHangsNorIsReplaced) {
    // A reader opening a FIFO for reading can block until a writer appears, so this read returning
    // at all is part of the check. Afterwards the FIFO must still be a FIFO, not replaced by a
    // regular file.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_EQ(readBack(path, "a", "k"), "-");
    EXPECT_FALSE(ini::writeValue(path, "a", "k", "v"));
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(IniFile, CreatesTheFileWithTheUsualPermissions) {
    // Fixes the umask so that the expected 0644 does not depend on the environment. It is restored
    // before the first ASSERT, so a failure cannot leave the process with a changed umask.
    const mode_t previous = ::umask(022);
    const bool written = ini::writeValue(path, "loginfo", "log", "1");
    ::umask(previous);
    ASSERT_TRUE(written);
    // A new file gets CRLF line endings.
    EXPECT_EQ(dir.read("log.ini"), "[loginfo]\r\nlog=1\r\n");
    EXPECT_EQ(modeOf(path), 0644u);
}

TEST_F(IniFile, KeepsThePermissionsOfTheFileItReplaces) {
    dir.write("log.ini", "[a]\r\nk=1\r\n");
    // 0640 is not what umask 022 would give a new file, so this tells a kept mode apart from a
    // freshly created file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ini::writeValue(path, "a", "k", "2"));
    EXPECT_EQ(dir.read("log.ini"), "[a]\r\nk=2\r\n");
    EXPECT_EQ(modeOf(path), 0640u);
}

// Checked by the permission bits, so that it holds for root too.
TEST_F(IniFile, LeavesAReadOnlyFileAlone) {
    dir.write("log.ini", "[a]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The refusal must leave both the contents and the mode unchanged.
    EXPECT_FALSE(ini::writeValue(path, "a", "k", "2"));
    EXPECT_EQ(dir.read("log.ini"), "[a]\r\nk=1\r\n");
    EXPECT_EQ(modeOf(path), 0444u);
}

TEST_F(IniFile, WritesNothingIntoAMissingFolder) {
    // The missing "gone" folder must not be created just to hold the file.
    EXPECT_FALSE(ini::writeValue(dir.file("gone/log.ini"), "a", "k", "v"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("gone"))));
}

TEST_F(IniFile, RefusesAValueThatWouldAddLines) {
    dir.write("log.ini", "[a]\r\nk=1\r\n");
    // Written as is, this value would add a line and a new [b] section, so the whole write is
    // refused and the file keeps its old bytes.
    EXPECT_FALSE(ini::writeValue(path, "a", "k", "2\r\n[b]\r\nx=y"));
    EXPECT_EQ(dir.read("log.ini"), "[a]\r\nk=1\r\n");
}

TEST_F(IniFile, WritesThroughALinkAndKeepsTheLink) {
    dir.write("real/log.ini", "[a]\r\nk=1\r\n");
    // After the write, `path` must still be a symlink and the target file must hold the new value.
    ASSERT_EQ(::symlink(dir.file("real/log.ini").c_str(), path.c_str()), 0);
    ASSERT_TRUE(ini::writeValue(path, "a", "k", "2"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isSymLink());
    EXPECT_EQ(dir.read("real/log.ini"), "[a]\r\nk=2\r\n");
}

TEST_F(IniFile, LeavesNoTemporaryFilesBehind) {
    dir.write("log.ini", "[a]\r\nk=1\r\n");
    ASSERT_TRUE(ini::writeValue(path, "a", "k", "2"));
    ASSERT_TRUE(ini::writeValue(path, "b", "k", "3"));
    // Repeats the same write, so the case of a value that is already stored is also checked for
    // leftovers. Hidden entries are listed too, so a dot-named temporary file would be caught.
    ASSERT_TRUE(ini::writeValue(path, "b", "k", "3"));
    const QStringList entries = QDir(QString::fromStdString(dir.path()))
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(entries, QStringList{"log.ini"});
    // Asks with different letter case than was written, so it also relies on names being matched
    // regardless of ASCII case.
    EXPECT_EQ(readBack(path, "A", "K"), "2");
    EXPECT_EQ(readBack(path, "b", "k"), "3");
}

} // namespace
