#include "app/application.hpp"

#include <QFile>

namespace {

QString nativeName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace

Application::Application(const std::filesystem::path& folder)
    : sound_(nativeName(folder / "venlorin_sound")), end_([this] { trainer_.releaseAppState(); }),
      speech_(nativeName(folder)), settings_(InstallFolder(folder).locate("\\log.ini")),
      trainer_(window_, {messages_, sound_, end_, events_, speech_, network_, skins_, agreement_, hotkeys_},
               InstallFolder(folder), settings_) {
    window_.connectTo(trainer_, {settings_, messages_, events_, canvas_});
    hotkeys_.deliverTo(&window_);
}

void Application::start() {
    trainer_.startUp();
    window_.show();
}
