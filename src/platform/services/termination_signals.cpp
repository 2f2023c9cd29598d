#include "platform/services/termination_signals.hpp"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int handled[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only write to a pipe; the event loop reads the other end. A signal handler has
// nowhere else to find it.
int wakeFds[2] = {-1, -1};

void onSignal(int) {
    const int kept = errno;
    const char byte = 1;
    (void)::write(wakeFds[1], &byte, 1);
    errno = kept;
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char drained[16];
        while (::read(wakeFds[0], drained, sizeof drained) > 0) {
        }
        emit requested();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handled) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) {
        return;
    }
    for (const int signal : handled) {
        ::signal(signal, SIG_DFL);
    }
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}
