#pragma once
// The trainer started on an installation with a fake main window and fake platform services.
#include "core/trainer/trainer.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"

class RunningTrainer {
public:
    // The window's created event, then, unless `activate` is false or the start ended the
    // program, its first activation. `beforeStart` scripts the fakes for the start itself.
    explicit RunningTrainer(const Installation& installation, bool activate = true,
                            const std::function<void(FakeServices&)>& beforeStart = {});
    RunningTrainer(const RunningTrainer&) = delete;
    RunningTrainer& operator=(const RunningTrainer&) = delete;

    const AppState& state() const { return trainer.state(); }
    int loaded() const { return static_cast<int>(state().answers.size()); }
    std::string lastMessage() const {
        return fakes.messages.shown.empty() ? "" : utf8(fakes.messages.shown.back().message);
    }

    FakeServices fakes;
    FakeView view;
    SettingsFile settings;
    Trainer trainer;
};
