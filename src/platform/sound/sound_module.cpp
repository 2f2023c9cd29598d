#include "platform/sound/sound_module.hpp"

#include "platform/sound/sound_sdl.hpp"

extern "C" __attribute__((visibility("default"))) SoundService* venlorinCreateSoundService() {
    return new SdlSoundService();
}
