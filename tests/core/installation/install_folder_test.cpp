// Files named by the system's texts inside a native installation folder.
#include "core/installation/install_folder.hpp"
#include "core/text/codec.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary directory. `at` builds an InstallFolder on a path inside it,
// and `at("")` uses what `dir.file("")` gives, which the expectations treat as the directory
// itself.
class InstallFolderTest : public testing::Test {
protected:
    InstallFolder at(const std::string& relative) const { return InstallFolder(dir.file(relative)); }
    TempDir dir;
};

// Each folder is created on disk under its own UTF-8 name. The expectation is that `exists` and
// `locate` reach log.ini below it from a backslash-led name, whatever bytes the folder name holds.
TEST_F(InstallFolderTest, FolderNamesOutsideGbkOrWithABackslashTrailByteWork) {
    // "淺" is GBK 9C 5C, whose second byte is a backslash; "ø" is not in GBK at all.
    for (const char* folder : {"淺", "籠/x", "home/jørgen", "plain"}) {
        // All names share one test body, so the trace tells which folder a failure came from.
        SCOPED_TRACE(folder);
        dir.write(std::string(folder) + "/log.ini", "[loginfo]\r\n");
        const InstallFolder installed = at(folder);
        EXPECT_TRUE(installed.exists("\\log.ini"));
        // `locate` gives the installed folder joined with the part after the leading backslash, as
        // a std::filesystem::path equal to the one written.
        EXPECT_EQ(installed.locate("\\log.ini"), std::filesystem::path(dir.file(folder)) / "log.ini");
    }
}

TEST_F(InstallFolderTest, PartsAreSystemTextsSplitOnlyAtRealBackslashes) {
    dir.write("res/第一章/淺/TXT2.TXT", "x");
    const InstallFolder installed = at("");
    // The parts are GBK texts, as the system's texts would hold them, while the folders on disk
    // carry UTF-8 names. The trail byte inside the GBK 淺 must stay part of that name and not split
    // it.
    const Text relative = "\\res\\" + codec::gbk("第一章") + "\\" + codec::gbk("淺") + "\\TXT2.TXT";
    EXPECT_TRUE(installed.exists(relative));
    EXPECT_EQ(installed.locate(relative), std::filesystem::path(dir.file("res/第一章/淺/TXT2.TXT")));
}

TEST_F(InstallFolderTest, NamesAreFoundRegardlessOfLetterCase) {
    dir.write("Res/section1/txt1.txt", "a");
    dir.write("Res/section1/TXT2.TXT", "q");
    const InstallFolder installed = at("");
    // The disk holds "Res" and "txt1.txt", and the query asks for "res" and "TXT1.TXT". The match
    // is made part by part without regard to letter case, and the answer is the path as spelled on
    // disk.
    EXPECT_EQ(installed.locate("\\res\\section1\\TXT1.TXT"),
              std::filesystem::path(dir.file("Res/section1/txt1.txt")));
    EXPECT_EQ(installed.locate("\\RES\\SECTION1\\txt2.txt"),
              std::filesystem::path(dir.file("Res/section1/TXT2.TXT")));
    // The exact name wins where both exist.
    dir.write("Res/section1/TXT1.TXT", "b");
    // The same `installed` object now gives the exact-case file, so each call looks at the disk as
    // it is then.
    EXPECT_EQ(installed.locate("\\res\\section1\\TXT1.TXT"),
              std::filesystem::path(dir.file("Res/section1/TXT1.TXT")));
}

// `exists` is true for a folder and for a plain file. It is false for a missing name, for a name
// below a plain file, and for the empty name.
TEST_F(InstallFolderTest, ExistsForFilesAndFoldersOnly) {
    dir.write("res/section2/TXT1.TXT", "a");
    dir.write("res/section3", "a plain file");
    const InstallFolder installed = at("");
    EXPECT_TRUE(installed.exists("\\res\\section2"));
    EXPECT_TRUE(installed.exists("\\res\\section3"));
    EXPECT_FALSE(installed.exists("\\res\\section4"));
    EXPECT_FALSE(installed.exists("\\res\\section3\\TXT1.TXT"));
    EXPECT_FALSE(installed.exists(""));
    // A name that matches nothing still locates to where it would be, spelled as asked.
    EXPECT_EQ(installed.locate("\\res\\section4\\TXT1.TXT"),
              std::filesystem::path(dir.file("res/section4/TXT1.TXT")));
}

} // namespace
