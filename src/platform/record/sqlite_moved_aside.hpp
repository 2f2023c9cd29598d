#pragma once
// A record that cannot be used is moved aside, never deleted, so that a new one can start.
#include <filesystem>

// Moves the record to "<record>.broken-<UTC time>" beside it, with its journal files (a journal left
// behind would be played into the new record); where it went.
std::filesystem::path moveAside(const std::filesystem::path& record);
