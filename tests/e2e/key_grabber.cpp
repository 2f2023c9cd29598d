// Another program holding a key combination: grabs it on the root window of $DISPLAY, prints
// "grabbed" once the server has granted it, and holds it until its standard input closes.
// Usage: key_grabber <keysym> <modifier mask>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: key_grabber <keysym> <modifier mask>\n");
        return 2;
    }
    const auto keysym = static_cast<xcb_keysym_t>(std::strtoul(argv[1], nullptr, 0));
    const auto modifiers = static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "key_grabber: no X display\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            connection,
            xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr),
        &std::free);
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    xcb_keycode_t keycode = 0;
    for (int i = 0; i < count * map->keysyms_per_keycode && keycode == 0; ++i) {
        if (keysyms[i] == keysym) {
            keycode = static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
        }
    }
    if (keycode == 0) {
        std::fprintf(stderr, "key_grabber: no key has keysym %s\n", argv[1]);
        return 1;
    }
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_grab_key_checked(connection, 1, screen->root, modifiers, keycode,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error != nullptr) {
        std::fprintf(stderr, "key_grabber: the grab was refused (error %d)\n", error->error_code);
        std::free(error);
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    xcb_disconnect(connection);
    return 0;
}
