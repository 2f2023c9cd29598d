#pragma once
// Another X client beside the program under test: it presses keys through XTest, grabs keys as
// another program would, and changes the keyboard map.
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

class XClient {
public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool ok() const;
    // The first keycode that produces the keysym in any position; 0 when none does.
    std::uint8_t keycode(std::uint32_t keysym) const;
    // A keycode with no keysym at all; 0 when there is none.
    std::uint8_t unusedKeycode() const;
    // The modifier bit that the key of this keysym sets; 0 when none.
    std::uint16_t modifierBit(std::uint32_t keysym) const;

    void press(std::uint8_t keycode);
    void release(std::uint8_t keycode);
    // Presses the modifiers in order, then the key, and releases them in the reverse order.
    void tap(std::initializer_list<std::uint32_t> modifiers, std::uint32_t keysym);
    // Every request sent so far has been handled by the server.
    void sync();
    // The requests queued so far are on their way, without waiting for the server's answer.
    void flush();

    // The keyboard's modifier and lock state as the server has it.
    std::uint16_t state();
    // Toggles a lock (Num_Lock or Caps_Lock) until its bit is as asked; false when it would not.
    bool setLock(std::uint32_t lockKeysym, bool on);

    // A passive grab of the key on the root as this client; true when the server granted it.
    bool grab(std::uint16_t modifiers, std::uint8_t keycode);
    void ungrab(std::uint16_t modifiers, std::uint8_t keycode);

    // Gives the keycode these keysyms (the rest of its positions empty) and reads the map again.
    void setKeysyms(std::uint8_t keycode, std::vector<std::uint32_t> keysyms);
    std::vector<std::uint32_t> keysyms(std::uint8_t keycode) const;

private:
    void readMaps();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int firstKeycode_ = 0;
    int perKeycode_ = 0;
    std::vector<std::uint32_t> map_;
    int perModifier_ = 0;
    std::vector<std::uint8_t> modifierMap_;
};

// X keysyms used by the tests.
namespace keysym {
inline constexpr std::uint32_t controlL = 0xffe3, shiftL = 0xffe1, altL = 0xffe9, superL = 0xffeb,
                               numLock = 0xff7f, capsLock = 0xffe5, f9 = 0xffc6, f12 = 0xffc9, f24 = 0xffd5,
                               kp5 = 0xffb5, space = 0x20, semicolon = 0x3b;
}
