// Where an installed program keeps the learner's files, laid out from the shipped ones.
#include "core/installation/installation.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Lays out an installed program under the temporary directory, with the program under usr/ and the
// learner's data base at home/.local/share. The learner's folder is that base plus "venlorin".
class InstallationTest : public testing::Test {
protected:
    // An installed program: bin/, lib/venlorin/ and share/venlorin/ under one prefix.
    void ship() {
        dir.write("usr/bin/venlorin", "program");
        dir.write("usr/lib/venlorin/libvideo.so", "library");
        dir.write("usr/share/venlorin/log.ini", "[loginfo]\r\nsection=1\r\n");
        dir.write("usr/share/venlorin/Error_voice/1.wav", "RIFF");
        dir.write("usr/share/venlorin/skn/vista.she", "QWidget {}");
        // Three chapters, each a section folder with an answer file TXT1 and a prompt file TXT2.
        // The contents differ per chapter so that a copy can be traced to its source.
        for (const char* n : {"1", "2", "3"}) {
            shipChapter(n, std::string("answer ") + n);
        }
        dir.write("usr/share/venlorin/res/section1_Music/split_1.mp3", "mp3 1");
    }
    // Also used on its own to ship chapters added in a later version.
    void shipChapter(const std::string& n, const std::string& answer) {
        dir.write("usr/share/venlorin/res/section" + n + "/TXT1.TXT", answer + "\r\n");
        dir.write("usr/share/venlorin/res/section" + n + "/TXT2.TXT", "prompt " + n + "\r\n");
    }
    // The version is the only thing that changes between starts in these tests. "1.0" is the
    // default, and passing another drives the new-version case.
    installation::Found start(const std::string& version = "1.0") const {
        return installation::find(dir.file("usr/bin"), dir.file("home/.local/share"), version);
    }
    std::string learners(const std::string& relative) const {
        return dir.read("home/.local/share/venlorin/" + relative);
    }
    bool there(const std::string& relative) const {
        return fs::exists(fs::path(dir.file("home/.local/share/venlorin/" + relative)));
    }
    void edit(const std::string& relative, const std::string& bytes) const {
        dir.write("home/.local/share/venlorin/" + relative, bytes);
    }

    TempDir dir;
};

TEST_F(InstallationTest, ABuildFolderIsItsOwnInstallationAndNothingIsMadeElsewhere) {
    dir.write("build/app/venlorin", "program");
    dir.write("build/app/log.ini", "[loginfo]\r\n");
    // The program sits beside log.ini, so the build folder serves as folder, modules and program
    // data alike, nothing is listed as shipped, and no home folder is created.
    const installation::Found found =
        installation::find(dir.file("build/app"), dir.file("home/.local/share"), "1.0");
    EXPECT_FALSE(found.problem);
    EXPECT_EQ(found.places.folder, fs::path(dir.file("build/app")));
    EXPECT_EQ(found.places.modules, fs::path(dir.file("build/app")));
    EXPECT_EQ(found.places.programData, fs::path(dir.file("build/app")));
    EXPECT_TRUE(found.places.shipped.empty());
    EXPECT_FALSE(fs::exists(dir.file("home")));
}

TEST_F(InstallationTest, TheFirstStartLaysOutTheShippedFilesInTheLearnersFolder) {
    ship();
    const installation::Found found = start();
    // The streamed message is only built when the assertion fails, that is, when `problem` holds a
    // value, so the dereference always has something to read.
    ASSERT_FALSE(found.problem) << found.problem->path << ": " << found.problem->error.message();
    // From usr/bin, the modules are found in usr/lib/venlorin and the program data in
    // usr/share/venlorin, while the working folder becomes the learner's.
    EXPECT_EQ(found.places.folder, fs::path(dir.file("home/.local/share/venlorin")));
    EXPECT_EQ(found.places.modules, fs::path(dir.file("usr/lib/venlorin")));
    EXPECT_EQ(found.places.programData, fs::path(dir.file("usr/share/venlorin")));
    EXPECT_EQ(learners("log.ini"), "[loginfo]\r\nsection=1\r\n");
    EXPECT_EQ(learners("Error_voice/1.wav"), "RIFF");
    for (const char* n : {"1", "2", "3"}) {
        EXPECT_EQ(learners(std::string("res/section") + n + "/TXT1.TXT"),
                  std::string("answer ") + n + "\r\n");
        EXPECT_EQ(learners(std::string("res/section") + n + "/TXT2.TXT"),
                  std::string("prompt ") + n + "\r\n");
    }
    EXPECT_EQ(learners("res/section1_Music/split_1.mp3"), "mp3 1");
    // Skins are read where they were shipped.
    EXPECT_FALSE(there("skn"));
}

// The first start lays everything out. Then the learner edits files, adds a record, deletes a
// whole chapter and deletes one sound file before the second start with the same version.
TEST_F(InstallationTest, AnotherStartKeepsTheLearnersEditsAndTheRecord) {
    ship();
    ASSERT_FALSE(start().problem);
    edit("log.ini", "[loginfo]\r\nsection=2\r\ntopic=5\r\n");
    edit("res/section1/TXT1.TXT", "my own answer\r\n");
    edit("record.sqlite", "the learner's record");
    fs::remove_all(dir.file("home/.local/share/venlorin/res/section3"));
    fs::remove(dir.file("home/.local/share/venlorin/Error_voice/1.wav"));

    EXPECT_FALSE(start().problem);
    EXPECT_EQ(learners("log.ini"), "[loginfo]\r\nsection=2\r\ntopic=5\r\n");
    EXPECT_EQ(learners("res/section1/TXT1.TXT"), "my own answer\r\n");
    EXPECT_EQ(learners("record.sqlite"), "the learner's record");
    // A chapter the learner removed stays removed while the version is the same; a missing sound
    // file is laid out again.
    EXPECT_FALSE(there("res/section3"));
    // A single missing shipped file is copied again, unlike the deleted chapter.
    EXPECT_EQ(learners("Error_voice/1.wav"), "RIFF");
}

// The learner's chapter 4 is under "Section4", and a later version ships "section4" with
// recordings plus a new chapter 5. The number is taken whatever the letter case, so neither
// section4 nor section4_Music is laid out.
TEST_F(InstallationTest, ANewVersionAddsAShippedChapterOnlyWhereItsNumberIsFree) {
    ship();
    ASSERT_FALSE(start("1.0").problem);
    // The learner's own chapter 4, named in another letter case, without recordings.
    edit("res/Section4/TXT1.TXT", "mine\r\n");
    edit("res/section2/TXT1.TXT", "changed\r\n");
    edit("log.ini", "[loginfo]\r\nsection=4\r\n");
    shipChapter("4", "answer 4");
    dir.write("usr/share/venlorin/res/section4_Music/split_1.mp3", "mp3 4");
    shipChapter("5", "answer 5");
    // The shipped log.ini changes in the new version, yet the expectation below keeps the
    // learner's copy unchanged.
    dir.write("usr/share/venlorin/log.ini", "[loginfo]\r\nsection=1\r\nnew=1\r\n");

    EXPECT_FALSE(start("1.1").problem);
    EXPECT_EQ(learners("res/Section4/TXT1.TXT"), "mine\r\n");
    EXPECT_FALSE(there("res/section4"));
    EXPECT_FALSE(there("res/section4_Music"));
    EXPECT_EQ(learners("res/section2/TXT1.TXT"), "changed\r\n");
    EXPECT_EQ(learners("res/section5/TXT1.TXT"), "answer 5\r\n");
    EXPECT_EQ(learners("log.ini"), "[loginfo]\r\nsection=4\r\n");
}

TEST_F(InstallationTest, AHalfCopiedChapterOfAnInterruptedStartIsReplacedByAWholeOne) {
    ship();
    // Leftover of a start cut short while laying out section2: a hidden folder named "." + chapter
    // + ".laying-out" inside res, holding a partial file. The next start must leave a complete
    // section2 and no such folder.
    edit("res/.section2.laying-out/TXT1.TXT", "half");
    ASSERT_FALSE(start().problem);
    EXPECT_EQ(learners("res/section2/TXT1.TXT"), "answer 2\r\n");
    EXPECT_EQ(learners("res/section2/TXT2.TXT"), "prompt 2\r\n");
    EXPECT_FALSE(there("res/.section2.laying-out"));
}

TEST_F(InstallationTest, CopiesOfReadOnlyShippedFilesAreTheLearnersToChange) {
    ship();
    // The shipped files are made read-only, as in a system-wide install. The copies below must
    // still carry owner write permission.
    fs::permissions(dir.file("usr/share/venlorin/log.ini"), fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(dir.file("usr/share/venlorin/res/section1/TXT1.TXT"), fs::perms::owner_read);
    ASSERT_FALSE(start().problem);
    for (const char* file : {"log.ini", "res/section1/TXT1.TXT"}) {
        const fs::perms mode =
            fs::status(dir.file(std::string("home/.local/share/venlorin/") + file)).permissions();
        EXPECT_NE(mode & fs::perms::owner_write, fs::perms::none) << file;
    }
}

TEST_F(InstallationTest, AFolderThatCannotBeMadeIsReportedWithItsPath) {
    ship();
    // Where the data folder should be, a file: the folder cannot be made, as in a home the
    // learner may not write.
    dir.write("home/.local/share", "not a folder");
    const installation::Found found = start();
    ASSERT_TRUE(found.problem);
    EXPECT_EQ(found.problem->path, fs::path(dir.file("home/.local/share/venlorin")));
    EXPECT_TRUE(found.problem->error);
}

TEST_F(InstallationTest, AShippedFileThatCannotBeCopiedIsReportedWithItsPath) {
    ship();
    // The learner has a file named res: the chapters cannot be laid out, and the file stays.
    edit("res", "in the way");
    const installation::Found found = start();
    ASSERT_TRUE(found.problem);
    EXPECT_EQ(found.problem->path, fs::path(dir.file("home/.local/share/venlorin/res")));
    EXPECT_EQ(learners("res"), "in the way");
}

TEST_F(InstallationTest, WithoutAnyHomeTheProblemIsSaid) {
    ship();
    // An empty data base path stands for no home at all. The error is no_such_file_or_directory,
    // and the path is left unchecked.
    const installation::Found found = installation::find(dir.file("usr/bin"), {}, "1.0");
    ASSERT_TRUE(found.problem);
    EXPECT_EQ(found.problem->error, std::make_error_code(std::errc::no_such_file_or_directory));
}

} // namespace
