#include "app/application.hpp"

#include "core/text/codec.hpp"

#include <QFile>

namespace {

QString nativeName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace

Application::Application(const std::filesystem::path& folder)
    : sound_(nativeName(folder / "venlorin_sound")), speech_(nativeName(folder)), folder_(folder),
      preferences_(folder_.locate("\\log.ini")), skins_(folder_, skinEngine_), hotkeys_(systemHotkeys_),
      trainer_(window_, {messages_, sound_, end_, events_, speech_, agreement_, record_, clock_}, folder_,
               {preferences_, skins_, hotkeys_}) {
    window_.connectTo(trainer_, {preferences_, skins_, hotkeys_}, {messages_, events_, canvas_});
    systemHotkeys_.deliverTo(&window_);
}

void Application::start() {
    trainer_.startUp();
    openRecord();
    window_.show();
}

void Application::openRecord() {
    const SqliteRecord::Opening opening = record_.open(SqliteRecord::defaultPath());
    if (opening.outcome == SqliteRecord::Opening::Outcome::replaced) {
        messages_.show(MessageKind::information,
                       codec::gbk("学习记录无法读取，已原样移到 ") +
                           codec::fromUnicode(nativeName(opening.movedAside)) +
                           codec::gbk("，并开始新的学习记录。"),
                       defaultMessageTitle());
    }
}
