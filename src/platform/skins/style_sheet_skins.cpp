/*
 * Keeps a skin's style sheet and whether the aero sheet goes over it, and sets their sum on the
 * whole application. Every change goes through apply: with a window visible it restyles at once;
 * otherwise it installs itself as an application event filter and waits for the first window's
 * show event, so several changes made before any window shows cost one restyle. pending_ records
 * that the filter is installed; applyNow and the destructor remove it.
 */
#include "platform/skins/style_sheet_skins.hpp"

#include "core/installation/whole_file.hpp"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace {

// Far beyond any style sheet; a larger file is no skin.
constexpr std::size_t maxSkinBytes = 1 << 20;

bool anyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
}

} // namespace

const QString StyleSheetSkins::aeroSheet = QStringLiteral("QPushButton { border-radius: 5px; }"
                                                          "QPushButton:hover { border-color: #3d8ee0; }"
                                                          "QComboBox { border-radius: 3px; }");

void StyleSheetSkins::attach(const std::filesystem::path& skinFile) {
    const wholefile::Contents file = wholefile::read(skinFile, maxSkinBytes);
    // Any status other than read leaves the current skin and effect in place.
    if (file.status != wholefile::Contents::Status::read) {
        return;
    }
    sheet_ = QString::fromUtf8(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    // Attaching resets the effect, so setAero has to follow attach to keep it.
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

StyleSheetSkins::~StyleSheetSkins() {
    if (pending_) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void StyleSheetSkins::apply() {
    // Without a QApplication there are no widgets to style.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return;
    }
    if (anyWindowShown()) {
        applyNow();
    } else if (!pending_) {
        pending_ = true;
        application->installEventFilter(this);
    }
}

void StyleSheetSkins::applyNow() {
    if (pending_) {
        pending_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    // The effect is added only over a skin: with an empty sheet, setAero(1) still sets an empty
    // sheet.
    qApp->setStyleSheet(sheet_.isEmpty() || !aero_ ? sheet_ : sheet_ + aeroSheet);
}

bool StyleSheetSkins::eventFilter(QObject* watched, QEvent* event) {
    // A window's show event comes before it is mapped: the learner never sees the old look.
    if (pending_ && event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        applyNow();
    }
    // False, so the show event still reaches its window.
    return false;
}
