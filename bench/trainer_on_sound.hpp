#pragma once
// The trainer started and resumed on an installation folder, with a fake main window and fake
// platform services but the sound back end it is given: what a benchmark times through the trainer.
#include "core/trainer/trainer.hpp"
#include "support/fakes.hpp"

#include <filesystem>

struct TrainerOnSound {
    TrainerOnSound(const std::filesystem::path& root, SoundService& sound)
        : folder(root), preferences(folder.locate("\\log.ini")), skins(folder, fakes.skins),
          hotkeys(fakes.hotkeys), trainer(view,
                                          {fakes.messages, sound, fakes.end, fakes.events, fakes.speech,
                                           fakes.agreement, fakes.record, fakes.clock},
                                          folder, {preferences, skins, hotkeys}) {
        trainer.startUp();
        trainer.resumeStoredPosition();
    }

    FakeServices fakes;
    FakeView view;
    const InstallFolder folder;
    PreferencesStore preferences;
    Skins skins;
    Hotkeys hotkeys;
    Trainer trainer;
};
