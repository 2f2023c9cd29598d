#pragma once
// The real main window with the trainer on an installation, fake platform services around them.
#include "core/trainer/trainer.hpp"
#include "platform/services/qt_services.hpp"
#include "platform/sync/sync_runner.hpp"
#include "platform/widgets/canvas_ops.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/word_glossary.hpp"
#include "ui/main_window.hpp"

class RunningWindow {
public:
    // The created event; with `show`, also the window shown and activated for the first time.
    explicit RunningWindow(const Installation& installation, bool show = true);
    RunningWindow(const RunningWindow&) = delete;
    RunningWindow& operator=(const RunningWindow&) = delete;

    // Shows the window and waits until it is the active one.
    void activate();
    std::string caption(std::string_view control) const { return utf8(window.caption(control)); }
    // A real mouse click on the control's centre (press for links, which act on press).
    void click(std::string_view control) const;

    FakeMessageBoxes messages;
    FakeSound sound;
    FakeProgramEnd end;
    QtEventPumpService events;
    FakeSpeechLibrary speech;
    FakeSkins skinEngine;
    FakeAgreement agreement;
    FakeHotkeys systemHotkeys;
    MemoryRecord record;
    WordGlossary glossary;
    FakeClock clock;
    InstallFolder installationFolder;
    StudySync sync{record, clock, installationFolder};
    CanvasOps canvas;
    PreferencesStore preferences;
    Skins skins;
    Hotkeys hotkeys;
    MainWindow window;
    SyncRunner syncRunner{sync, window, std::nullopt};
    Trainer trainer;
};
