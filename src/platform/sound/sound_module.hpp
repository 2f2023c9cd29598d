#pragma once
// The sound back end is a module of its own, opened on the first sound: its libraries (SDL and
// the many it pulls in) cost start-up time and memory that a learner who never errs need not pay.
#include "core/services/sound_service.hpp"

// The module's one export: a new sound service, owned by the caller.
extern "C" SoundService* venlorinCreateSoundService();
using CreateSoundService = SoundService* (*)();
inline constexpr const char* createSoundServiceSymbol = "venlorinCreateSoundService";
