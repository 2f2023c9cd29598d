#pragma once
// One trainer per learner's folder: the chapters it holds open and the record it writes are not
// to be shared with a second one. The first start holds the folder; a later one asks it to come
// to the front and ends.
#include <QByteArray>
#include <QObject>
#include <filesystem>

class QSocketNotifier;

class SingleTrainer : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // No other trainer runs on the folder (or none can be told apart): this one goes on.
        first,
        // The running one was asked to come to the front.
        wokeTheRunning,
        // One runs, and did not answer.
        unreachable,
    };

    explicit SingleTrainer(const std::filesystem::path& folder);
    ~SingleTrainer() override;
    SingleTrainer(const SingleTrainer&) = delete;
    SingleTrainer& operator=(const SingleTrainer&) = delete;

    Claim claim();

signals:
    // A later start asked this trainer to come to the front.
    void woken();

private:
    void listen();
    void acceptCallers();

    // A Unix socket, and beside it the lock file. Plain sockets rather than Qt Network: the one
    // claim at each start would otherwise load nine more shared objects before the first window.
    QByteArray socketPath_;
    // Held with flock(2): the system lets go of it however the trainer ends, so a trainer that was
    // killed leaves nothing to judge at the next start.
    int lock_ = -1;
    int listener_ = -1;
    QSocketNotifier* callers_ = nullptr;
};
