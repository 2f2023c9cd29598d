#include "support/running_trainer.hpp"

RunningTrainer::RunningTrainer(const Installation& installation, bool activate)
    : settings(installation.folder().locate("\\log.ini")),
      trainer(view, fakes.services(), installation.folder(), settings) {
    trainer.startUp();
    if (activate && fakes.end.ended == 0) {
        trainer.resumeStoredPosition();
    }
}
