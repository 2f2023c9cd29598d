#include "platform/skins/style_sheet_skins.hpp"

#include "core/files/whole_file.hpp"

#include <QApplication>

namespace {

// Far beyond any style sheet; a larger file is no skin.
constexpr std::size_t maxSkinBytes = 1 << 20;

} // namespace

const QString StyleSheetSkins::aeroSheet = QStringLiteral("QPushButton { border-radius: 5px; }"
                                                          "QPushButton:hover { border-color: #3d8ee0; }"
                                                          "QComboBox { border-radius: 3px; }");

void StyleSheetSkins::attach(const std::filesystem::path& skinFile) {
    const wholefile::Contents file = wholefile::read(skinFile, maxSkinBytes);
    if (file.status != wholefile::Contents::Status::read) {
        return;
    }
    sheet_ = QString::fromUtf8(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    aero_ = false;
    apply();
}

void StyleSheetSkins::setAero(int on) {
    aero_ = on != 0;
    apply();
}

void StyleSheetSkins::detach() {
    sheet_.clear();
    aero_ = false;
    apply();
}

void StyleSheetSkins::apply() const {
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        application->setStyleSheet(sheet_.isEmpty() || !aero_ ? sheet_ : sheet_ + aeroSheet);
    }
}
