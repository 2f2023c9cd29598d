/*
 * Shows and edits the sync state held by StudySync: the folder, this computer's name and the other
 * computers merged in. Each button calls into sync_, then refresh rereads everything from sync_
 * and repaints, so the window shows only what sync_ holds. folderChanged_ is called only when the
 * folder actually changed. Folder picking goes through chooseFolder_, which starts as a directory
 * dialog.
 */
#include "ui/sync_window.hpp"

#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"
#include "ui/cell_table_model.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTableView>

namespace {

ControlProperties heading() {
    ControlProperties p;
    p.bold = true;
    return p;
}

ControlProperties readOnlyLine() {
    ControlProperties p;
    p.readOnly = true;
    return p;
}

ControlProperties note() {
    ControlProperties p;
    p.textColour = rgb(96, 96, 96);
    return p;
}

const WindowDescription description{
    "多台电脑同步",
    560,
    430,
    false,
    {
        {"标签1", ControlKind::label, "", 12, 12, 100, 22, "同步文件夹：", heading()},
        {"编辑框1", ControlKind::editBox, "", 112, 10, 420, 24, "", readOnlyLine()},
        {"按钮1", ControlKind::button, "", 112, 42, 130, 30, "选择文件夹…"},
        {"按钮2", ControlKind::button, "", 252, 42, 100, 30, "停止同步"},
        {"标签2", ControlKind::label, "", 12, 86, 520, 40,
         "把这个文件夹交给 Syncthing、Nextcloud、Dropbox 等同步工具，或放在 U 盘上；学习记录本身不放在其中。",
         note()},
        {"标签3", ControlKind::label, "", 12, 136, 100, 22, "本机名称：", heading()},
        {"编辑框2", ControlKind::editBox, "", 112, 134, 300, 24, ""},
        {"按钮3", ControlKind::button, "", 422, 131, 110, 30, "保存名称"},
        {"标签4", ControlKind::label, "", 12, 172, 200, 22, "其他电脑", heading()},
        {"表格1", ControlKind::tableView, "", 12, 196, 520, 130, ""},
        {"标签5", ControlKind::label, "", 12, 334, 400, 22, ""},
        {"按钮4", ControlKind::button, "", 432, 340, 100, 32, "关闭"},
    },
};

// columnWidths names widths for the first two columns only.
enum Column { nameColumn, lastAnswerColumn, answersColumn };
constexpr int columnWidths[] = {220, 170};

// An empty path means syncing is off. Otherwise the path is decoded from the local file-name
// encoding and shown with native separators.
QString folderShown(const std::filesystem::path& folder) {
    return folder.empty() ? QStringLiteral("（未同步）")
                          : QDir::toNativeSeparators(QFile::decodeName(folder.c_str()));
}

QString utf8(const Utf8Text& text) {
    return QString::fromStdString(text.bytes());
}

QString chooseWithDialog(QWidget* parent, const QString& current) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("选择同步文件夹"), current);
}

} // namespace

const WindowDescription& syncWindowDescription() {
    return description;
}

SyncWindow::SyncWindow(StudySync& sync, MessageBoxService& messages, std::function<void()> folderChanged)
    : DescribedWindow(description), sync_(sync), messages_(messages),
      folderChanged_(std::move(folderChanged)), chooseFolder_(chooseWithDialog),
      computers_(new CellTableModel(
          {QStringLiteral("电脑"), QStringLiteral("最近一次答题"), QStringLiteral("已合并答题")}, this)) {
    onClicked("按钮1", [this] { chooseFolder(); });
    onClicked("按钮2", [this] { stopSyncing(); });
    onClicked("按钮3", [this] { storeName(); });
    onClicked("按钮4", [this] { close(); });
    refresh();
}

void SyncWindow::refresh() {
    const std::filesystem::path folder = sync_.folder();
    setCaption("编辑框1", codec::fromUnicode(folderShown(folder)));
    // Stopping is offered only while a folder is set.
    setControlEnabled("按钮2", !folder.empty());
    setCaption("编辑框2", codec::fromUnicode(utf8(sync_.computerName())));
    std::vector<std::vector<TableCell>> rows;
    int merged = 0;
    for (const OtherComputer& other : sync_.otherComputers()) {
        // An unparsable last answer is shown as a dash with sort value 0, so in descending order
        // it comes below any answer dated after 1970. The instant's tick count is passed as
        // milliseconds since the epoch.
        const std::optional<Instant> last = parseIsoUtc(other.lastAnswer);
        const QDateTime local =
            last ? QDateTime::fromMSecsSinceEpoch(last->time_since_epoch().count()).toLocalTime()
                 : QDateTime();
        rows.push_back(
            {textCell(other.name.empty() ? QString::fromStdString(other.device) : utf8(other.name)),
             textCell(last ? local.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("—"),
                      last ? QVariant(local.toMSecsSinceEpoch()) : QVariant(0)),
             numberCell(QString::number(other.answers), other.answers)});
        // The total adds the answers of every listed computer.
        merged += other.answers;
    }
    computers_->setRows(std::move(rows));
    // The newest last answer comes first.
    showSorted(qobject_cast<QTableView*>(control("表格1")), computers_, columnWidths, lastAnswerColumn,
               Qt::DescendingOrder);
    setCaption("标签5", codec::fromUnicode(QStringLiteral("已合并其他电脑的答题共 %1 次").arg(merged)));
}

void SyncWindow::chooseFolder() {
    const std::filesystem::path current = sync_.folder();
    // The dialog starts in the current sync folder, or in the home folder when none is set.
    const QString chosen =
        chooseFolder_(this, current.empty() ? QDir::homePath() : QFile::decodeName(current.c_str()));
    // An empty result means the dialog was cancelled, and nothing changes.
    if (chosen.isEmpty()) {
        return;
    }
    // The chosen path is encoded back to local file-name bytes. On refusal an error is shown, and
    // neither folderChanged_ nor refresh runs.
    if (!sync_.choose(QFile::encodeName(chosen).toStdString())) {
        messages_.show(
            MessageKind::error,
            codec::fromUnicode(QStringLiteral("无法使用这个文件夹同步：") + QDir::toNativeSeparators(chosen)),
            defaultMessageTitle());
        return;
    }
    folderChanged_();
    refresh();
}

void SyncWindow::stopSyncing() {
    // folderChanged_ runs only when stop reports a change, but the window is refreshed either way.
    if (sync_.stop()) {
        folderChanged_();
    }
    refresh();
}

void SyncWindow::storeName() {
    // The name is trimmed and sent as UTF-8. An empty name and a failed rename share one error
    // message. Because refresh rewrites the box from sync_, an unsaved edit is replaced by the
    // stored name.
    const QByteArray name = codec::toUnicode(caption("编辑框2")).trimmed().toUtf8();
    if (name.isEmpty() || !sync_.rename(Utf8Text(name.toStdString()))) {
        messages_.show(MessageKind::error, codec::gbk("名称无法保存"), defaultMessageTitle());
    }
    refresh();
}
