/*
 * Decides how far hotkeys reach from Qt's platform plugin name and the session type: any plugin
 * whose name begins with wayland gets window shortcuts, xcb gets desktop grabs unless the session
 * is Wayland, and anything else gets none.
 */
#include "platform/hotkeys/hotkey_reach.hpp"

#include <QByteArray>
#include <QGuiApplication>

HotkeyReach hotkeyReach(std::string_view platformName, std::string_view sessionType) {
    if (platformName.starts_with("wayland")) {
        return HotkeyReach::window;
    }
    if (platformName == "xcb") {
        return sessionType == "wayland" ? HotkeyReach::window : HotkeyReach::desktop;
    }
    return HotkeyReach::none;
}

HotkeyReach hotkeyReachHere() {
    const QByteArray platform = QGuiApplication::platformName().toUtf8();
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    // The QByteArrays own the bytes these views point into, so they stay alive until hotkeyReach
    // returns.
    return hotkeyReach(std::string_view(platform.constData(), static_cast<std::size_t>(platform.size())),
                       std::string_view(session.constData(), static_cast<std::size_t>(session.size())));
}
