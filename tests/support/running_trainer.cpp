#include "support/running_trainer.hpp"

RunningTrainer::RunningTrainer(const Installation& installation, bool activate,
                               const std::function<void(FakeServices&)>& beforeStart)
    : settings(installation.folder().locate("\\log.ini")),
      trainer(view, fakes.services(), installation.folder(), settings) {
    if (beforeStart) {
        beforeStart(fakes);
    }
    trainer.startUp();
    if (activate && fakes.end.ended == 0) {
        trainer.resumeStoredPosition();
    }
}
