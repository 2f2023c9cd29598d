#pragma once
// The sound of a wrong answer: a tone, or the installation's error sound file.
#include "core/installation/install_folder.hpp"
#include "core/services/sound_service.hpp"
#include "core/settings/preferences.hpp"

void playErrorSound(const Preferences& preferences, const InstallFolder& folder, SoundService& sound);
