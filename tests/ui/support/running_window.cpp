#include "ui/support/running_window.hpp"

#include "ui/support/learner.hpp"

#include <QApplication>
#include <QTest>

RunningWindow::RunningWindow(const Installation& installation, bool show)
    : settings(installation.folder().locate("\\log.ini")),
      trainer(window, {messages, sound, end, events, speech, network, skins, agreement, hotkeys},
              installation.folder(), settings) {
    window.connectTo(trainer, {settings, messages, events, canvas});
    trainer.startUp();
    if (show && end.ended == 0) {
        activate();
    }
}

void RunningWindow::activate() {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

void RunningWindow::click(std::string_view control) const {
    clickControl(window, control);
}
