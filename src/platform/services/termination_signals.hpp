#pragma once
// A request from outside to end the program (the session logging out, `kill`, Ctrl+C in a
// terminal): SIGTERM, SIGHUP and SIGINT become requested(), delivered through the event loop, so
// that the trainer leaves as its close box has it leave, the position and the record kept.
#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};
