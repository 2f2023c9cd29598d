#include "app/application.hpp"

#include <QFile>

namespace {

QString nativeName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace

Application::Application(const std::filesystem::path& folder)
    : sound_(nativeName(folder / "venlorin_sound")), speech_(nativeName(folder)),
      record_(SqliteRecord::defaultPath()), folder_(folder), preferences_(folder_.locate("\\log.ini")),
      skins_(folder_, skinEngine_), hotkeys_(systemHotkeys_),
      trainer_(window_, {messages_, sound_, end_, events_, speech_, agreement_, record_, clock_}, folder_,
               {preferences_, skins_, hotkeys_}) {
    window_.connectTo(trainer_, {preferences_, skins_, hotkeys_}, {messages_, events_, canvas_});
    systemHotkeys_.deliverTo(&window_);
}

void Application::start() {
    trainer_.startUp();
    window_.show();
}
