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

    std::string lastMessage() const {
        return fakes.messages.shown.empty() ? "" : utf8(fakes.messages.shown.back().message);
    }
    // The learner's clicks with what the window holds: the answer box and the list's selection.
    void submit() { trainer.submitAnswer(view.answer); }
    void goToSelected() { trainer.goToQuestion(view.selected); }
    void restoreWordGrid() { trainer.restoreWordGrid(view.answer); }
    // Leaves the program and tells where it stored the position: "<section>/<topic>" as the
    // settings file holds them now.
    std::string leaveAndReadPosition();

    FakeServices fakes;
    FakeView view;
    PreferencesStore preferences;
    Skins skins;
    Hotkeys hotkeys;
    Trainer trainer;

private:
    const Installation& installation_;
};
