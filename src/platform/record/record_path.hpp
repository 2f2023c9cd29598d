#pragma once
// Where the learner's record lives.
#include <filesystem>

// $XDG_DATA_HOME/venlorin/record.sqlite, or ~/.local/share/venlorin/record.sqlite.
std::filesystem::path defaultRecordPath();
