#pragma once
// Checking every page of a big record costs tens of milliseconds at each start: a record closed
// whole is stamped with its size and time, and trusted while it stays exactly as it was left.
#include <filesystem>

// The record was closed whole and has not changed since. Killed, or with another trainer still
// writing, the journal is left and the stamp is not trusted.
bool checkedAsLeft(const std::filesystem::path& record);
// Stamps the record as it is now, closed whole; with its journal still there, nothing is stamped.
void stampChecked(const std::filesystem::path& record);
void removeStamp(const std::filesystem::path& record);
