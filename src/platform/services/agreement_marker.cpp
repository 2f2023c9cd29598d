/*
 * Records the user's acceptance of the agreement as a marker file. The default folder sits under
 * the platform's generic config location, and the second constructor takes any folder. exists
 * checks for the file.
 */
#include "platform/services/agreement_marker.hpp"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr const char* markerName = "kofd";
constexpr const char* markerText = "Venlorin: user agreement accepted";

} // namespace

AgreementMarker::AgreementMarker()
    : folder_(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                  .filePath(QStringLiteral("venlorin"))
                  .toStdString()) {}

AgreementMarker::AgreementMarker(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool AgreementMarker::exists() const {
    std::error_code error;
    // An error reads as no marker, rather than throwing.
    return std::filesystem::exists(folder_ / markerName, error);
}

void AgreementMarker::write() const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    QSaveFile marker(QString::fromStdString((folder_ / markerName).string()));
    // QSaveFile writes only on commit; a folder or file that cannot be written is not reported.
    if (marker.open(QIODevice::WriteOnly)) {
        marker.write(markerText);
        marker.commit();
    }
}
