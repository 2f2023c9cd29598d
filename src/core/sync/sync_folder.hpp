#pragma once
// The synced folder as Venlorin lays it out: venlorin/<computer>/ for each computer, holding the
// files it wrote, each written once under a hidden name and renamed into place whole. A computer
// writes only into its own folder and deletes nothing but its own hidden leftovers.
#include <QByteArray>
#include <filesystem>
#include <string>
#include <vector>

namespace syncfolder {

std::filesystem::path computerFolder(const std::filesystem::path& synced, const std::string& device);

// A new id for this computer: random, so that nothing of the computer's own name is in the folder.
std::string newDeviceId();

struct EventFile {
    // "<computer>/<file name>", to know it again.
    std::string key;
    std::filesystem::path path;
    long long size = 0;
};

// The event files of every computer, this one's included (a sync tool's conflict copies are
// files like any other); hidden files (being written) are not.
std::vector<EventFile> eventFiles(const std::filesystem::path& synced);

// Writes a new event file into this computer's folder, made when missing; its key, or "" when it
// could not be written (then nothing of it is left).
std::string writeEvents(const std::filesystem::path& synced, const std::string& device,
                        const QByteArray& bytes, const std::string& stamp);

// Removes the hidden files this computer left while writing (a stop at the wrong moment).
void tidy(const std::filesystem::path& synced, const std::string& device);

} // namespace syncfolder
