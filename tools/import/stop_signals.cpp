/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that only stores the signal number in a
 * sig_atomic_t. stopSignal() reads that number back, so a stop takes effect only where the caller
 * polls for it.
 */
#include "stop_signals.hpp"

#include <csignal>
#include <initializer_list>

namespace import_tool {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void noteStop(int signal) {
    caught = signal;
}

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int stopSignal() {
    return caught;
}

} // namespace import_tool
