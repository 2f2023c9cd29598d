#include "platform/services/single_trainer.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int answerWithinMs = 3000;
constexpr std::string_view wake = "wake\n";
constexpr std::string_view awake = "awake\n";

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

// False when the path does not fit a socket address.
bool addressOf(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// Waits up to the answer time for `events` on `fd`.
bool ready(int fd, short events) {
    pollfd polled{fd, events, 0};
    int result = 0;
    do {
        result = ::poll(&polled, 1, answerWithinMs);
    } while (result < 0 && errno == EINTR);
    return result == 1;
}

// Asks the trainer listening at `path` to come to the front and reads its answer.
bool askToWake(const QByteArray& path) {
    sockaddr_un address{};
    if (!addressOf(path, address)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // A trainer that stopped accepting with its queue full would otherwise hold the connect.
    const timeval limit{answerWithinMs / 1000, 0};
    (void)::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, wake.data(), wake.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(wake.size())) {
        char buffer[16];
        while (answer.size() < awake.size() && ready(fd, POLLIN)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return answer == awake;
}

// One later start on the line: it says "wake" and is answered once.
class Caller : public QObject {
public:
    Caller(int fd, SingleTrainer& trainer)
        : QObject(&trainer), fd_(fd), notifier_(fd, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this, &trainer] {
            char buffer[16];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                return;
            }
            if (got > 0) {
                heard_.append(buffer, static_cast<std::size_t>(got));
                if (heard_.size() < wake.size() && heard_.back() != '\n') {
                    return;
                }
            }
            notifier_.setEnabled(false);
            if (heard_ == wake) {
                (void)::send(fd_, awake.data(), awake.size(), MSG_NOSIGNAL);
                emit trainer.woken();
            }
            deleteLater();
        });
    }
    ~Caller() override { ::close(fd_); }

private:
    int fd_;
    QSocketNotifier notifier_;
    std::string heard_;
};

} // namespace

SingleTrainer::SingleTrainer(const std::filesystem::path& folder)
    : socketPath_(QFile::encodeName(QDir(userPlace()).filePath(nameOf(folder)))) {}

SingleTrainer::~SingleTrainer() {
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(socketPath_.constData());
    }
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

SingleTrainer::Claim SingleTrainer::claim() {
    const QByteArray lockFile = socketPath_ + ".lock";
    lock_ = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        listen();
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
    return askToWake(socketPath_) ? Claim::wokeTheRunning : Claim::unreachable;
}

void SingleTrainer::listen() {
    sockaddr_un address{};
    if (!addressOf(socketPath_, address)) {
        return;
    }
    // Left behind by a trainer that was killed: the lock says no trainer listens there.
    ::unlink(socketPath_.constData());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) {
        return;
    }
    // Private before it listens: until then no one can connect.
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath_.constData(), 0600) != 0 || ::listen(listener_, 8) != 0) {
        ::unlink(socketPath_.constData());
        ::close(listener_);
        listener_ = -1;
        return;
    }
    callers_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(callers_, &QSocketNotifier::activated, this, &SingleTrainer::acceptCallers);
}

void SingleTrainer::acceptCallers() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        new Caller(fd, *this);
    }
}
