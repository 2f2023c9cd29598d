/*
 * Drives a StudySync from Qt timers and a file watcher. begin() takes the command-line folder once
 * and then runs folderChanged(), which rewatches the folder and catches up: the computer's answers
 * are written out and the others are merged in. A watched change restarts a short single-shot
 * timer, and the merge runs when it ends. A one-minute timer catches up while a folder is set. A
 * merge that reports more work runs again through a zero-delay timer, and each part's answers are
 * added to a total that is announced and cleared after the last part.
 */
#include "platform/sync/sync_runner.hpp"

#include "core/text/codec.hpp"
#include "core/text/text.hpp"

#include <QFile>

namespace {

// Each change restarts the single-shot timer, so changes at 0, 300 and 600 ms lead to one merge at
// 1300 ms.
constexpr int settleMs = 700;
// Files left half carried are looked at again; this computer's answers go out meanwhile.
constexpr int pollMs = 60 * 1000;

QString nativeName(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

} // namespace

SyncRunner::SyncRunner(StudySync& sync, StatusLine& status, std::optional<std::filesystem::path> startFolder)
    : sync_(sync), status_(status), startFolder_(std::move(startFolder)) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    poll_.setInterval(pollMs);
    goOn_.setSingleShot(true);
    goOn_.setInterval(0);
    connect(&settle_, &QTimer::timeout, this, &SyncRunner::mergeNow);
    connect(&poll_, &QTimer::timeout, this, &SyncRunner::catchUp);
    connect(&goOn_, &QTimer::timeout, this, &SyncRunner::mergeNow);
    // qOverload<> picks QTimer's argument-less start slot; a timer that is already running starts
    // over.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
}

void SyncRunner::begin() {
    if (startFolder_) {
        // Cleared as it is taken, so a second begin() does not choose the folder again.
        const std::filesystem::path folder = *std::exchange(startFolder_, std::nullopt);
        if (!sync_.choose(folder)) {
            status_.setStatus(codec::gbk("无法使用同步文件夹 ") + codec::fromUnicode(nativeName(folder)));
        }
    }
    begun_ = true;
    // folderChanged() does nothing until begun_ is set, so the flag comes first; the zero delay
    // lets the events already waiting be handled before syncing starts.
    QTimer::singleShot(0, this, &SyncRunner::folderChanged);
}

void SyncRunner::folderChanged() {
    if (!begun_) {
        return;
    }
    watch();
    catchUp();
}

void SyncRunner::catchUp() {
    // Said once while it lasts (a USB stick taken out, a full disk); nothing is lost meanwhile.
    const bool written = sync_.writeOut();
    // writing_ starts true, so the first failure is reported; later failures stay quiet until a
    // writing out succeeds.
    if (!written && writing_) {
        status_.setStatus(codec::gbk("无法写入同步文件夹 ") + codec::fromUnicode(nativeName(sync_.folder())) +
                          codec::gbk("，稍后再试"));
    }
    writing_ = written;
    mergeNow();
}

void SyncRunner::mergeNow() {
    // New computers' folders appear inside the watched one.
    watch();
    const MergeOutcome outcome = sync_.mergeIn();
    for (const std::string& file : outcome.newer) {
        status_.setStatus(codec::gbk("同步文件夹中的 ") + file +
                          codec::gbk(" 来自更新版本的 Venlorin，未读取"));
    }
    for (const int chapter : outcome.chapters) {
        status_.setStatus(codec::gbk("已从其他电脑加入第 ") + text::numberToText(chapter) +
                          codec::gbk(" 章"));
    }
    mergedSoFar_ += outcome.answers;
    // For parts of 40, 40 and 15 answers the line shows 40, then 80, and then the final 95, after
    // which the total is cleared.
    if (outcome.more) {
        status_.setStatus(codec::gbk("正在合并其他电脑的答题，已合并 ") + text::numberToText(mergedSoFar_) +
                          codec::gbk(" 次……"));
        goOn_.start();
        return;
    }
    if (mergedSoFar_ > 0) {
        status_.setStatus(codec::gbk("已合并其他电脑的 ") + text::numberToText(mergedSoFar_) +
                          codec::gbk(" 次答题"));
        mergedSoFar_ = 0;
    }
}

void SyncRunner::watch() {
    const std::filesystem::path folder = sync_.folder();
    QStringList wanted;
    if (!folder.empty()) {
        std::error_code error;
        const std::filesystem::path layout = folder / "venlorin";
        std::filesystem::create_directories(layout, error);
        wanted << nativeName(layout);
        // The constructor with an error code does not throw: a folder that cannot be read just
        // gives no entries.
        for (const auto& computer : std::filesystem::directory_iterator(layout, error)) {
            std::error_code inner;
            if (computer.is_directory(inner)) {
                wanted << nativeName(computer.path());
            }
        }
    }
    const QStringList watched = watcher_.directories();
    for (const QString& path : watched) {
        if (!wanted.contains(path)) {
            watcher_.removePath(path);
        }
    }
    for (const QString& path : wanted) {
        if (!watched.contains(path)) {
            watcher_.addPath(path);
        }
    }
    if (folder.empty()) {
        poll_.stop();
    } else if (!poll_.isActive()) {
        poll_.start();
    }
}
