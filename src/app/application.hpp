#pragma once
// The program as a whole: the platform services, the parts the windows share, the main window and
// the trainer, made in that order and connected.
#include "core/installation/installation.hpp"
#include "core/sync/synced_record.hpp"
#include "core/trainer/trainer.hpp"
#include "platform/glossary/lazy_glossary.hpp"
#include "platform/hotkeys/system_hotkeys.hpp"
#include "platform/record/lazy_record.hpp"
#include "platform/services/qt_services.hpp"
#include "platform/services/termination_signals.hpp"
#include "platform/skins/style_sheet_skins.hpp"
#include "platform/sound/lazy_sound.hpp"
#include "platform/speech/speech_library.hpp"
#include "platform/sync/sync_runner.hpp"
#include "platform/widgets/canvas_ops.hpp"
#include "ui/agreement_window.hpp"
#include "ui/main_window.hpp"

#include <filesystem>

class Application {
public:
    // `places`: its modules, its installation folder (settings, chapters, sounds) and its skins.
    // `syncFolder`: chosen on the command line for syncing, as if picked in its window.
    Application(const installation::Places& places, std::optional<std::filesystem::path> syncFolder);

    // The window's created event, then the window is shown; its first activation opens the learning
    // record and resumes.
    void start();
    // Another start of the program asked for this one.
    void bringToFront();

private:
    QtMessageBoxService messages_;
    LazySoundService sound_;
    ProcessEndService end_;
    QtEventPumpService events_;
    LoadedSpeechLibrary speech_;
    StyleSheetSkins skinEngine_;
    WindowAgreement agreement_{AgreementMarker()};
    SystemHotkeys systemHotkeys_;
    LazyRecord record_;
    LazyGlossary glossary_;
    SystemClock clock_;
    StudySync sync_;
    SyncedRecord syncedRecord_;
    CanvasOps canvas_;
    InstallFolder folder_;
    PreferencesStore preferences_;
    Skins skins_;
    Hotkeys hotkeys_;
    MainWindow window_;
    SyncRunner syncRunner_;
    Trainer trainer_;
    TerminationSignals termination_;
};
