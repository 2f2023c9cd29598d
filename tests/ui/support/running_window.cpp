/*
 * Builds the trainer and main window on one installation folder, connects the window to the
 * trainer, starts the trainer up, and shows the window only when asked.
 */
#include "ui/support/running_window.hpp"

#include "ui/support/learner.hpp"

#include <QApplication>
#include <QTest>

// Members initialise in their header order, not this list's, so trainer, declared last, is built
// after the window and the stores it is given.
RunningWindow::RunningWindow(const Installation& installation, bool show)
    : installationFolder(installation.folder()), preferences(installation.folder().locate("\\log.ini")),
      skins(installation.folder(), skinEngine), hotkeys(systemHotkeys),
      trainer(window, {messages, sound, end, events, speech, agreement, record, clock}, installation.folder(),
              {preferences, skins, hotkeys}) {
    window.connectTo(
        trainer, {preferences, skins, hotkeys},
        {messages, events, canvas, record, clock, installation.folder(), sync, syncRunner, glossary});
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
