/*
 * Builds every platform service and shared part as a member, then connects the main window to the
 * trainer and to those services. Members are constructed in the order the class declares them, not
 * in the order this initializer list names them.
 */
#include "app/application.hpp"

#include "core/text/codec.hpp"
#include "platform/record/record_path.hpp"

Application::Application(const installation::Places& places, std::optional<std::filesystem::path> syncFolder)
    : sound_(codec::fileName(places.modules / "venlorin_sound")), speech_(codec::fileName(places.modules)),
      record_(codec::fileName(places.modules / "venlorin_record"), defaultRecordPath()),
      glossary_(codec::fileName(places.modules / "venlorin_glossary"), places.programData / "ecdict.sqlite"),
      sync_(record_, clock_, folder_), syncedRecord_(record_, sync_), folder_(places.folder),
      preferences_(folder_.locate("\\log.ini")), skins_(InstallFolder(places.programData), skinEngine_),
      hotkeys_(systemHotkeys_), syncRunner_(sync_, window_, std::move(syncFolder)),
      trainer_(window_, {messages_, sound_, end_, events_, speech_, agreement_, syncedRecord_, clock_},
               folder_, {preferences_, skins_, hotkeys_}) {
    // Syncing begins only once the learning record has been opened.
    syncedRecord_.onOpened([this] { syncRunner_.begin(); });
    window_.connectTo(
        trainer_, {preferences_, skins_, hotkeys_},
        {messages_, events_, canvas_, syncedRecord_, clock_, folder_, sync_, syncRunner_, glossary_});
    // Hotkey presses go to the window, which is connected to the trainer just above.
    systemHotkeys_.deliverTo(&window_);
    // A logout or a kill leaves as the close box does.
    QObject::connect(&termination_, &TerminationSignals::requested, [this] { trainer_.saveAndExit(); });
}

void Application::start() {
    trainer_.startUp();
    window_.show();
}

void Application::bringToFront() {
    window_.bringToFront();
}
