#pragma once
// Where the program finds what it needs: its modules, the folder of its settings, chapters and
// sounds, and its skins. A build folder holds all of them, as the learner's own. An installed
// program (bin/ beside share/venlorin/ and lib/venlorin/), or one in a folder its user may not
// write, keeps the learner's files in a folder of the learner's own instead, laid out from the
// shipped ones and never overwritten by them.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace installation {

struct Places {
    // libvideo and the sound and record modules.
    std::filesystem::path modules;
    // The installation folder: log.ini, res/, Error_voice/, voice_synthesis/.
    std::filesystem::path folder;
    // The program's own data, read and never written: skn/ with the skins, and the glossary.
    std::filesystem::path programData;
    // What `folder` is laid out from; empty when `folder` is the program's own.
    std::filesystem::path shipped;
};

// What stood in the way of laying out the learner's folder.
struct Problem {
    std::filesystem::path path;
    std::error_code error;
};

struct Found {
    Places places;
    std::optional<Problem> problem;
};

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty when neither is set.
std::filesystem::path dataHome();

// The places of the program in `programFolder`, nothing made: the learner's folder under
// `dataHome` (when the program's own folder is not the installation folder) may not be there yet.
Places locate(const std::filesystem::path& programFolder, const std::filesystem::path& dataHome);

// The places of the program in `programFolder`, with the learner's folder under `dataHome` made or
// brought up to date when the program's own folder is not the installation folder. `version`: the
// program's; a version the learner's folder was not yet laid out for adds the shipped chapters
// whose numbers are free there.
Found find(const std::filesystem::path& programFolder, const std::filesystem::path& dataHome,
           const std::string& version);

// Lays `shipped` out in `folder`: log.ini and the error sounds where nothing of that name is, and,
// when `folder` was last laid out for another version, each shipped chapter (res/section<N>, with
// its recordings res/section<N>_Music) whose number no chapter in `folder` has. Nothing in
// `folder` is replaced or removed but the half-copied leftovers of an interrupted lay-out.
std::optional<Problem> layOut(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                              const std::string& version);

} // namespace installation
