// Desktops without system-wide hotkeys: every combination is refused.
#include "platform/hotkeys/hotkey_backend.hpp"

namespace {

class UnsupportedHotkeys final : public HotkeyBackend {
public:
    bool grab(int, const HotkeyCombination&) override { return false; }
    bool release(int) override { return false; }
};

} // namespace

std::unique_ptr<HotkeyBackend> makeDesktopHotkeys(std::function<void(int id)>) {
    return std::make_unique<UnsupportedHotkeys>();
}
