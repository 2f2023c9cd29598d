#pragma once
// Runs syncing while the trainer runs: once the record is open (after the window is up), whenever
// the synced folder changes, and now and then for files a sync tool finished carrying; what it
// merged is said on the status line.
#include "core/services/status_line.hpp"
#include "core/sync/study_sync.hpp"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <optional>

class SyncRunner final : public QObject {
    Q_OBJECT
public:
    // `startFolder`: chosen on the command line, kept as if picked in the window.
    SyncRunner(StudySync& sync, StatusLine& status, std::optional<std::filesystem::path> startFolder);

    // The record is open: syncing begins as soon as the events waiting now are handled.
    void begin();
    // The learner chose another folder or stopped syncing.
    void folderChanged();

private:
    void catchUp();
    void mergeNow();
    void watch();

    StudySync& sync_;
    StatusLine& status_;
    std::optional<std::filesystem::path> startFolder_;
    QFileSystemWatcher watcher_;
    // A change seldom comes alone: a sync tool writes a file in several steps.
    QTimer settle_;
    QTimer poll_;
    // A long merge goes on in parts, the window answering between them.
    QTimer goOn_;
    int mergedSoFar_ = 0;
    // The last writing out succeeded.
    bool writing_ = true;
    bool begun_ = false;
};
