/*
 * Implements the desktop services: a Qt message box whose kind sets its icon, buttons and default,
 * an immediate process end, one pass of Qt's event loop, and the wall clock in whole milliseconds.
 */
#include "platform/services/qt_services.hpp"

#include "core/text/codec.hpp"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

MessageAnswer QtMessageBoxService::show(MessageKind kind, const Text& message, const Text& title) {
    // Only errors get the critical icon; questions offer Yes and No, every other kind a single Ok.
    QMessageBox box(kind == MessageKind::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    codec::toUnicode(title), codec::toUnicode(message),
                    kind == MessageKind::question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(kind == MessageKind::question ? QMessageBox::Yes : QMessageBox::Ok);
    // The buttons speak the program's language, as the system's own boxes do.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "确定"}, {QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}};
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(QString::fromUtf8(caption));
        }
    }
    // Blocks in its own event loop until the learner answers, modal to the whole application.
    const int answer = box.exec();
    if (kind != MessageKind::question) {
        return MessageAnswer::ok;
    }
    // Any answer other than No counts as yes.
    return answer == QMessageBox::No ? MessageAnswer::no : MessageAnswer::yes;
}

void ProcessEndService::endProgram() {
    // _Exit skips the flushing of stdio buffers, so output still pending is written first.
    std::fflush(nullptr);
    // Nothing may run after this: no destructor of a window that a handler is still inside.
    std::_Exit(0);
}

void QtEventPumpService::processPendingEvents() {
    QCoreApplication::processEvents();
}

std::chrono::sys_time<std::chrono::milliseconds> SystemClock::now() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}
