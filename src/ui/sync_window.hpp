#pragma once
// 多台电脑同步: the folder a sync tool carries between the learner's computers, this computer's
// name, and the other computers seen with what was merged of them.
#include "core/services/message_box_service.hpp"
#include "core/sync/study_sync.hpp"
#include "platform/widgets/described_window.hpp"

#include <QString>
#include <functional>

class CellTableModel;

// The window's controls, their places and texts.
const WindowDescription& syncWindowDescription();

class SyncWindow final : public DescribedWindow {
    Q_OBJECT
public:
    // `folderChanged`: told after the learner chose a folder or stopped syncing.
    SyncWindow(StudySync& sync, MessageBoxService& messages, std::function<void()> folderChanged);

    // Asks for the folder, starting at `current`; an empty answer changes nothing.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& current)>;
    void setFolderChooser(FolderChooser choose) { chooseFolder_ = std::move(choose); }

    // Shows the folder, the name and the other computers as they are now.
    void refresh();

private:
    void chooseFolder();
    void stopSyncing();
    void storeName();

    StudySync& sync_;
    MessageBoxService& messages_;
    std::function<void()> folderChanged_;
    FolderChooser chooseFolder_;
    CellTableModel* computers_;
};
