/*
 * Builds the path under the data home; an empty data home gives a path relative to the working
 * directory.
 */
#include "platform/record/record_path.hpp"

#include "core/installation/installation.hpp"

std::filesystem::path defaultRecordPath() {
    const std::filesystem::path dataHome = installation::dataHome();
    return (dataHome.empty() ? std::filesystem::path(".local/share") : dataHome) / "venlorin" /
           "record.sqlite";
}
