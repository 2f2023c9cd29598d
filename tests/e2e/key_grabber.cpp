// Another program holding a key combination: grabs it on the root window of $DISPLAY, prints
// "grabbed" once the server has granted it, and holds it until its standard input closes.
// Usage: key_grabber <keysym> <modifier mask>
#include "x_client.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: key_grabber <keysym> <modifier mask>\n");
        return 2;
    }
    const auto keysym = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0));
    const auto modifiers = static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 0));
    XClient client;
    if (!client.ok()) {
        std::fprintf(stderr, "key_grabber: no X display\n");
        return 1;
    }
    const std::uint8_t keycode = client.keycode(keysym);
    if (keycode == 0) {
        std::fprintf(stderr, "key_grabber: no key has keysym %s\n", argv[1]);
        return 1;
    }
    if (!client.grab(modifiers, keycode)) {
        std::fprintf(stderr, "key_grabber: the grab was refused\n");
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
