/*
 * Desktop services built on Qt's message box and event loop, and on the C library's immediate
 * exit.
 */
#include "platform/qt_services.hpp"

#include "core/text/codec.hpp"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

// Errors get the critical icon and other kinds no icon. Only a question offers Yes and No, and any
// result other than No counts as yes.
MessageAnswer QtMessageBoxService::show(MessageKind kind, const Text& message, const Text& title) {
    QMessageBox box(kind == MessageKind::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    codec::toUnicode(title), codec::toUnicode(message),
                    kind == MessageKind::question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(kind == MessageKind::question ? QMessageBox::Yes : QMessageBox::Ok);
    const int answer = box.exec();
    if (kind != MessageKind::question) {
        return MessageAnswer::ok;
    }
    return answer == QMessageBox::No ? MessageAnswer::no : MessageAnswer::yes;
}

// Because _Exit neither flushes nor runs destructors, the routines run and all C output streams
// are flushed first.
void ProcessEndService::endProgram() {
    runAtEndRoutines();
    std::fflush(nullptr);
    // Nothing may run after this: no destructor of a window that a handler is still inside.
    std::_Exit(0);
}

void QtEventPumpService::processPendingEvents() {
    QCoreApplication::processEvents();
}
