#include "platform/sound/sound_module.hpp"

#include "platform/sound/sound_log.hpp"
#include "platform/sound/sound_sdl.hpp"

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) SoundService* venlorinCreateSoundService() {
    // VENLORIN_SOUND_LOG=<file> records what is played, for finding out why nothing is heard.
    if (const char* log = std::getenv("VENLORIN_SOUND_LOG"); log != nullptr && *log != '\0') {
        return new LoggedSoundService(log);
    }
    return new SdlSoundService();
}
