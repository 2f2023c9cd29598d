#pragma once
// The application's widget style: the platform's own, less the one icon no window of the program
// shows (a menu bar's overflow arrow), whose loading alone would bring every image-format plugin
// into memory at start-up.
#include <QProxyStyle>

class ProgramStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
