#pragma once
// One trainer per learner's folder: the chapters it holds open and the record it writes are not
// to be shared with a second one. The first start holds the folder; a later one asks it to come
// to the front and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <filesystem>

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

    Claim claim();

signals:
    // A later start asked this trainer to come to the front.
    void woken();

private:
    void answerWake();

    QString name_;
    QLockFile lock_;
    QLocalServer server_;
};
