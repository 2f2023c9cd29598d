/*
 * Opens its own xcb connection, copies the server's keyboard map and modifier map into flat
 * vectors, and answers keycode and modifier questions from those copies, while faking key events
 * with XTest against the first screen's root window. The copies go stale when the server's maps
 * change, so setKeysyms reads them again once its change has been handled. Most requests are only
 * queued; sync makes a round trip so that the server has handled them before state is read.
 */
#include "x_client.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xtest.h>

// When the connection fails, the maps are never read, so perKeycode_ stays 0 and ok() reports
// false.
XClient::XClient() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    // Only the first screen's root is used: every grab and fake event goes to it.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    readMaps();
}

XClient::~XClient() {
    xcb_disconnect(connection_);
}

bool XClient::ok() const {
    return xcb_connection_has_error(connection_) == 0 && perKeycode_ > 0;
}

void XClient::readMaps() {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    firstKeycode_ = setup->min_keycode;
    // One request covers every keycode from min to max; the reply holds keysyms_per_keycode
    // entries for each, row after row.
    auto* keyboard = xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                 static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
        nullptr);
    // The modifier map lists keycodes_per_modifier keycodes for each of the eight modifiers in
    // turn, with unused slots 0.
    auto* modifiers =
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    // When a reply is missing, the previous copy stays as it was.
    if (keyboard != nullptr) {
        perKeycode_ = keyboard->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keyboard);
        map_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(keyboard));
    }
    if (modifiers != nullptr) {
        perModifier_ = modifiers->keycodes_per_modifier;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers);
        modifierMap_.assign(codes, codes + xcb_get_modifier_mapping_keycodes_length(modifiers));
    }
    // xcb replies belong to the caller and are malloc'd; freeing a null reply does nothing.
    std::free(keyboard);
    std::free(modifiers);
}

std::vector<std::uint32_t> XClient::keysyms(std::uint8_t keycode) const {
    // Row start in the flat map: with first keycode 8 and 7 entries per keycode, keycode 10 starts
    // at (10-8)*7 = 14; the keycode must lie in the range that was read.
    const auto at = static_cast<std::size_t>((keycode - firstKeycode_) * perKeycode_);
    return {map_.begin() + static_cast<std::ptrdiff_t>(at),
            map_.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(perKeycode_))};
}

std::uint8_t XClient::keycode(std::uint32_t keysym) const {
    for (std::size_t i = 0; i < map_.size(); ++i) {
        if (map_[i] == keysym) {
            // Entry i lies in row i / perKeycode_; entry 15 with 7 per keycode is row 2, that is,
            // keycode first+2.
            return static_cast<std::uint8_t>(firstKeycode_ + static_cast<int>(i) / perKeycode_);
        }
    }
    return 0;
}

std::uint8_t XClient::unusedKeycode() const {
    // Searches from the top down, so the highest free keycode wins; a keycode listed in the
    // modifier map is passed over even when it has no keysyms.
    for (int keycode = 255; keycode >= firstKeycode_; --keycode) {
        const auto syms = keysyms(static_cast<std::uint8_t>(keycode));
        const bool modifier =
            std::find(modifierMap_.begin(), modifierMap_.end(), keycode) != modifierMap_.end();
        if (!modifier && std::all_of(syms.begin(), syms.end(), [](std::uint32_t s) { return s == 0; })) {
            return static_cast<std::uint8_t>(keycode);
        }
    }
    return 0;
}

std::uint16_t XClient::modifierBit(std::uint32_t keysym) const {
    const std::uint8_t code = keycode(keysym);
    // A code of 0 ends the loop at once, so the map's empty slots never match; slot i belongs to
    // modifier i / perModifier_, so with 2 per modifier slot 5 is modifier 2, bit 1<<2 = 4.
    for (std::size_t i = 0; i < modifierMap_.size() && code != 0; ++i) {
        if (modifierMap_[i] == code) {
            return static_cast<std::uint16_t>(1u << (i / static_cast<std::size_t>(perModifier_)));
        }
    }
    return 0;
}

void XClient::press(std::uint8_t keycode) {
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, root_, 0, 0, 0);
}

void XClient::release(std::uint8_t keycode) {
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, root_, 0, 0, 0);
}

void XClient::tap(std::initializer_list<std::uint32_t> modifiers, std::uint32_t keysym) {
    for (const std::uint32_t m : modifiers) {
        press(keycode(m));
    }
    press(keycode(keysym));
    release(keycode(keysym));
    // Modifiers are released in reverse order, so each stays held while the key goes down and up.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
        release(keycode(*it));
    }
    sync();
}

void XClient::sync() {
    // The reply to this query arrives only after the server has processed every earlier request;
    // the reply itself is thrown away.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void XClient::flush() {
    xcb_flush(connection_);
}

std::uint16_t XClient::state() {
    auto* reply = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    const std::uint16_t mask = reply != nullptr ? reply->mask : 0;
    std::free(reply);
    // The pointer query's mask also carries button bits above the low byte; keeping 0xff leaves
    // the eight modifier bits.
    return mask & 0xff;
}

bool XClient::setLock(std::uint32_t lockKeysym, bool on) {
    // Caps Lock is checked against the Lock bit directly; any other lock by the modifier bit that
    // its key is mapped to.
    const std::uint16_t bit =
        lockKeysym == keysym::capsLock ? std::uint16_t{XCB_MOD_MASK_LOCK} : modifierBit(lockKeysym);
    if (bit == 0 || keycode(lockKeysym) == 0) {
        return false;
    }
    // Stops as soon as the bit matches; at most two taps, so a key that never changes the bit
    // cannot loop forever.
    for (int i = 0; i < 2 && ((state() & bit) != 0) != on; ++i) {
        press(keycode(lockKeysym));
        release(keycode(lockKeysym));
        sync();
    }
    return ((state() & bit) != 0) == on;
}

bool XClient::grab(std::uint16_t modifiers, std::uint8_t keycode) {
    // The checked request with request_check waits for the server's answer, so a key another
    // client already grabbed comes back as an error.
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool granted = error == nullptr;
    std::free(error);
    return granted;
}

void XClient::ungrab(std::uint16_t modifiers, std::uint8_t keycode) {
    xcb_ungrab_key(connection_, keycode, root_, modifiers);
    sync();
}

void XClient::setKeysyms(std::uint8_t keycode, std::vector<std::uint32_t> syms) {
    // The request sets exactly perKeycode_ entries for the one keycode: shorter lists are padded
    // with 0, longer ones cut.
    syms.resize(static_cast<std::size_t>(perKeycode_), 0);
    xcb_change_keyboard_mapping(connection_, 1, keycode, static_cast<std::uint8_t>(perKeycode_), syms.data());
    sync();
    // After sync the server has applied the change, so the copies are read fresh.
    readMaps();
}
