#include "platform/services/single_trainer.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int answerWithinMs = 3000;
const QByteArray wake = "wake\n";
const QByteArray awake = "awake\n";

// Private to the user: another user's trainer on the same folder is not this one's business.
QString userPlace() {
    QString place = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return place.isEmpty() ? QDir::tempPath() : place;
}

QString nameOf(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, error);
    const QByteArray hash = QCryptographicHash::hash(
        QFile::encodeName(QString::fromStdString((error ? folder : canonical).string())),
        QCryptographicHash::Sha256);
    return QStringLiteral("venlorin-") + QString::fromLatin1(hash.toHex().left(24));
}

} // namespace

SingleTrainer::SingleTrainer(const std::filesystem::path& folder)
    : name_(QDir(userPlace()).filePath(nameOf(folder))) {}

SingleTrainer::~SingleTrainer() {
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

SingleTrainer::Claim SingleTrainer::claim() {
    const QByteArray lockFile = QFile::encodeName(name_ + QStringLiteral(".lock"));
    lock_ = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        // Left behind by a trainer that was killed.
        QLocalServer::removeServer(name_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        if (server_.listen(name_)) {
            connect(&server_, &QLocalServer::newConnection, this, &SingleTrainer::answerWake);
        }
        return Claim::first;
    }
    const bool held = lock_ >= 0 && errno == EWOULDBLOCK;
    if (lock_ >= 0) {
        ::close(lock_);
        lock_ = -1;
    }
    if (!held) {
        // Nowhere to keep the lock: a second trainer is not told apart, rather than none starting.
        return Claim::first;
    }
    QLocalSocket running;
    running.connectToServer(name_);
    if (!running.waitForConnected(answerWithinMs)) {
        return Claim::unreachable;
    }
    running.write(wake);
    if (!running.waitForBytesWritten(answerWithinMs)) {
        return Claim::unreachable;
    }
    while (!running.canReadLine()) {
        if (!running.waitForReadyRead(answerWithinMs)) {
            return Claim::unreachable;
        }
    }
    return running.readLine() == awake ? Claim::wokeTheRunning : Claim::unreachable;
}

void SingleTrainer::answerWake() {
    while (QLocalSocket* other = server_.nextPendingConnection()) {
        connect(other, &QLocalSocket::disconnected, other, &QObject::deleteLater);
        connect(other, &QLocalSocket::readyRead, this, [this, other] {
            if (!other->canReadLine()) {
                return;
            }
            if (other->readLine() == wake) {
                other->write(awake);
                other->flush();
                emit woken();
            }
            other->disconnectFromServer();
        });
    }
}
