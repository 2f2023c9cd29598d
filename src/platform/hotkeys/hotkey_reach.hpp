#pragma once
// How far the program's hotkeys reach on the desktop it runs on. An X server lets a program grab
// keys for the whole desktop; a Wayland compositor lets no program do so, so there the hotkeys are
// shortcuts of the program's own window, which is the only time they act anyway.
#include <string_view>

enum class HotkeyReach {
    desktop, // grabbed on the X server
    window,  // shortcuts of the receiver's window while it is in front
    none,    // every combination refused (no desktop: offscreen, minimal)
};

// From Qt's platform plugin and the session type the login manager set (XDG_SESSION_TYPE): Qt on
// xcb inside a Wayland session talks to Xwayland, whose grabs hold only while an X11 window has
// the focus.
HotkeyReach hotkeyReach(std::string_view platformName, std::string_view sessionType);

// The reach for this process: Qt's platform and the environment.
HotkeyReach hotkeyReachHere();
