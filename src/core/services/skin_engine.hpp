#pragma once
#include <filesystem>

// Dresses every window of the program in a skin.
class SkinEngine {
public:
    virtual ~SkinEngine() = default;
    // From now on every window is drawn in the skin of that file, replacing the skin before; a
    // missing or unreadable file changes nothing.
    virtual void attach(const std::filesystem::path& skinFile) = 0;
    // The engine's extra visual effect, turned on after every attach.
    virtual void setAero(int on) = 0;
    // Back to the platform's own look.
    virtual void detach() = 0;
};
