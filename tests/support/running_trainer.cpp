/*
 * Starts a Trainer on an installation's folder with fake services and a fake view, and reads the
 * stored position back from log.ini after leaving.
 */
#include "support/running_trainer.hpp"

// Members initialise in declaration order, so fakes and view exist before skins, hotkeys and
// trainer are handed parts of them.
RunningTrainer::RunningTrainer(const Installation& installation, bool activate,
                               const std::function<void(FakeServices&)>& beforeStart)
    : preferences(installation.folder().locate("\\log.ini")), skins(installation.folder(), fakes.skins),
      hotkeys(fakes.hotkeys),
      trainer(view, fakes.services(), installation.folder(), {preferences, skins, hotkeys}),
      installation_(installation) {
    // beforeStart runs before startUp, so whatever it scripts is in place for the start.
    if (beforeStart) {
        beforeStart(fakes);
    }
    trainer.startUp();
    // A nonzero fakes.end.ended means the start ended the program, and then no stored position is
    // resumed.
    if (activate && fakes.end.ended == 0) {
        trainer.resumeStoredPosition();
    }
}

std::string RunningTrainer::leaveAndReadPosition() {
    trainer.saveAndExit();
    return installation_.storedSetting("loginfo", "section") + "/" +
           installation_.storedSetting("loginfo", "topic");
}
