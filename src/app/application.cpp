#include "app/application.hpp"

#include "core/text/codec.hpp"
#include "platform/record/record_path.hpp"

Application::Application(const std::filesystem::path& folder)
    : sound_(codec::fileName(folder / "venlorin_sound")), speech_(codec::fileName(folder)),
      record_(codec::fileName(folder / "venlorin_record"), defaultRecordPath()), folder_(folder),
      preferences_(folder_.locate("\\log.ini")), skins_(folder_, skinEngine_), hotkeys_(systemHotkeys_),
      trainer_(window_, {messages_, sound_, end_, events_, speech_, agreement_, record_, clock_}, folder_,
               {preferences_, skins_, hotkeys_}) {
    window_.connectTo(trainer_, {preferences_, skins_, hotkeys_},
                      {messages_, events_, canvas_, record_, clock_, folder_});
    systemHotkeys_.deliverTo(&window_);
}

void Application::start() {
    trainer_.startUp();
    window_.show();
}
