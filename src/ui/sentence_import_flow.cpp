/*
 * Runs the sentence import as one blocking sequence: pick one or two files, read them under a
 * progress dialog, offer a lossy reread when the bytes are not text, show the result in a modal
 * preview, then write it as the next free chapter and ask whether to study it. Each failure is
 * told through the message service under a shared title and ends the flow with nullopt. A chapter
 * number comes back only when the write succeeded and the learner said yes to studying it. Before
 * the preview is accepted, the only change made in the installation is tidyLeftovers putting back
 * a chapter a stopped import left aside.
 */
#include "ui/sentence_import_flow.hpp"

#include "core/import/sentence_import.hpp"
#include "core/import/writing/chapter_leftovers.hpp"
#include "core/import/writing/chapter_text.hpp"
#include "core/import/writing/chapter_writing.hpp"
#include "core/text/codec.hpp"
#include "ui/import_window.hpp"

#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>

using namespace importing;

namespace {

// The title is converted once and kept in a function-local static, so every message box in the
// flow shares the same text.
const Text& title() {
    static const Text t = codec::fromUnicode(QStringLiteral("导入句子"));
    return t;
}

void tell(MessageBoxService& messages, MessageKind kind, const QString& message) {
    messages.show(kind, codec::fromUnicode(message), title());
}

// denied breaks out of the switch and reaches the final return, as does any value the switch does
// not list.
QString unreadableBecause(ImportProblem::Unreadable why) {
    switch (why) {
    case ImportProblem::Unreadable::missing:
        return QStringLiteral("文件不存在");
    case ImportProblem::Unreadable::folder:
        return QStringLiteral("这是一个文件夹");
    case ImportProblem::Unreadable::notRegular:
        return QStringLiteral("这不是普通文件");
    case ImportProblem::Unreadable::tooLarge:
        return QStringLiteral("文件大于 100 MB，不像是句子列表");
    case ImportProblem::Unreadable::denied:
        break;
    }
    return QStringLiteral("没有读取权限");
}

// gbk shares the final message with any value the switch does not list.
QString notTextBecause(InputEncoding encoding) {
    switch (encoding) {
    case InputEncoding::utf8:
        return QStringLiteral("文件以 UTF-8 开头，这里却不是 UTF-8 文本");
    case InputEncoding::utf16:
        return QStringLiteral("不是 UTF-16 文本");
    case InputEncoding::gbk:
        break;
    }
    return QStringLiteral("不是 UTF-8 或 GBK 文本（UTF-16 文件须带 BOM）");
}

// "english.txt 第 2、5 行，chinese.txt 第 1 行": the first few of the lines, by file.
QString linesInFiles(const std::vector<SourceLine>& lines, const std::vector<std::filesystem::path>& files) {
    // Only the first ten lines are named. The running list of numbers is flushed into parts
    // whenever the next line is in another file or the cap is reached. Example: lines (a, 2), (a,
    // 5), (b, 1) give "a 第 2、5 行，b 第 1 行". With 12 bad lines, only ten are named and the text ends
    // with "等 12 行".
    constexpr std::size_t named = 10;
    QStringList parts;
    QStringList numbers;
    for (std::size_t i = 0; i < lines.size() && i < named; ++i) {
        numbers << QString::number(lines[i].line);
        const bool fileEnds = i + 1 == lines.size() || i + 1 == named || lines[i + 1].file != lines[i].file;
        if (fileEnds) {
            parts
                << QStringLiteral("%1 第 %2 行").arg(nameInFiles(lines[i].file, files), numbers.join(u'、'));
            numbers.clear();
        }
    }
    QString text = parts.join(u'，');
    if (lines.size() > named) {
        text += QStringLiteral("等 %1 行").arg(lines.size());
    }
    return text;
}

QString explained(const ImportProblem& problem, const std::vector<std::filesystem::path>& files) {
    const QString place = placeInFiles(problem.place, files);
    switch (problem.kind) {
    case ImportProblem::Kind::unknownFormat:
        return QStringLiteral("无法从文件名看出格式：请选择 .tsv、.csv、.txt、.json 或 .srt 文件。");
    case ImportProblem::Kind::badRequest:
        return QStringLiteral("请选择一个文件（TSV、CSV、JSON、双语 SRT 或每行一对的 TXT），"
                              "或英文、中文两个文件（SRT 或 TXT）。\n（%1）")
            .arg(describe(problem.fault, Language::chinese));
    case ImportProblem::Kind::unreadable: {
        // The file index comes from problem.place and indexes files directly, so it must be a
        // valid position in the list read.
        const auto file = static_cast<std::size_t>(problem.place.file);
        return QStringLiteral("无法读取 %1：%2。")
            .arg(QString::fromStdString(files[file].string()), unreadableBecause(problem.unreadable));
    }
    case ImportProblem::Kind::notText:
        return QStringLiteral("%1：%2。")
            .arg(linesInFiles(problem.badLines, files), notTextBecause(problem.encoding));
    case ImportProblem::Kind::malformed:
        return QStringLiteral("%1 格式有误：%2").arg(place, describe(problem.fault, Language::chinese));
    case ImportProblem::Kind::unknownLayout:
        return QStringLiteral("%1：%2").arg(place, describe(problem.fault, Language::chinese));
    case ImportProblem::Kind::noPair:
    case ImportProblem::Kind::sidesSwapped:
        break;
    }
    return QStringLiteral("英文和中文的位置反了。");
}

// The filter lists each extension in both cases. Cancelling the dialog gives an empty list, which
// importSentences treats as nothing to do.
std::vector<std::filesystem::path> pickFiles(QWidget* parent) {
    const QStringList picked = QFileDialog::getOpenFileNames(
        parent, QStringLiteral("选择句子文件：一个文件，或英文、中文两个文件"), QDir::homePath(),
        QStringLiteral(
            "句子文件 (*.tsv *.csv *.txt *.json *.srt *.TSV *.CSV *.TXT *.JSON *.SRT);;所有文件 (*)"));
    std::vector<std::filesystem::path> files;
    for (const QString& file : picked) {
        files.emplace_back(file.toStdString());
    }
    return files;
}

// Two stages are mapped onto 0 to 1000. Reading fills the first 60% and the second stage the
// remaining 40%. For example, reading half done sets 300, and the second stage half done sets 800.
// The null cancel text leaves the dialog without a cancel button, and it appears only for reads
// longer than 400 ms.
ImportReading readWithProgress(QWidget* parent, const std::vector<std::filesystem::path>& files, bool lossy) {
    constexpr int steps = 1000;
    QProgressDialog progress(QStringLiteral("正在读取句子…"), QString(), 0, steps, parent);
    progress.setWindowTitle(QStringLiteral("导入句子"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    ImportRequest request;
    request.files = files;
    request.filesInOrder = false;
    request.lossy = lossy;
    return readSentences(request, [&progress](ImportStage stage, double done) {
        const double share = stage == ImportStage::reading ? 0.6 * done : 0.6 + 0.4 * done;
        progress.setValue(static_cast<int>(share * steps));
    });
}

// Whether the chapter is in place; every other outcome is told.
bool written(const ChapterWrite& write, int chapter, MessageBoxService& messages) {
    // exists and held mean another program made or opened the chapter in between. cannotWrite,
    // stopped and any unlisted outcome fall through to a message that carries write.problem.
    switch (write.outcome) {
    case ChapterWrite::Outcome::written:
        return true;
    case ChapterWrite::Outcome::exists:
    case ChapterWrite::Outcome::held:
        tell(messages, MessageKind::error,
             QStringLiteral("第 %1 章刚刚被别的程序建立或打开，什么也没有写入，请再导入一次。").arg(chapter));
        return false;
    case ChapterWrite::Outcome::cannotWrite:
    case ChapterWrite::Outcome::stopped:
        break;
    }
    tell(messages, MessageKind::error,
         QStringLiteral("无法写入第 %1 章，什么也没有写入：%2")
             .arg(chapter)
             .arg(QString::fromStdString(write.problem)));
    return false;
}

} // namespace

std::optional<int> importSentences(QWidget* parent, const InstallFolder& installation,
                                   MessageBoxService& messages) {
    // An empty list means the dialog was cancelled, so the flow ends without any message.
    const std::vector<std::filesystem::path> files = pickFiles(parent);
    if (files.empty()) {
        return std::nullopt;
    }
    // More than two files are refused before anything is read.
    if (files.size() > 2) {
        tell(messages, MessageKind::error, QStringLiteral("请选择一个文件，或英文、中文两个文件。"));
        return std::nullopt;
    }
    // The first read is strict. On notText the learner is asked, and a yes rereads every file with
    // lossy set, replacing the first reading entirely.
    ImportReading reading = readWithProgress(parent, files, false);
    if (reading.problem && reading.problem->kind == ImportProblem::Kind::notText) {
        const QString question = explained(*reading.problem, reading.files) +
                                 QStringLiteral("\n要把其中无法识别的字节读作 �，其余照常导入吗？");
        if (messages.show(MessageKind::question, codec::fromUnicode(question), title()) !=
            MessageAnswer::yes) {
            return std::nullopt;
        }
        reading = readWithProgress(parent, files, true);
    }
    // A problem still present after the optional lossy reread stops the flow, except noPair, whose
    // reading goes on to the preview.
    if (reading.problem && reading.problem->kind != ImportProblem::Kind::noPair) {
        tell(messages, MessageKind::error, explained(*reading.problem, reading.files));
        return std::nullopt;
    }

    const std::filesystem::path res = installation.locate("\\res");
    // A chapter a stopped import left aside is back before the free number is found.
    tidyLeftovers(res);
    // The free number is looked up only after tidyLeftovers, so a chapter it restores is counted
    // as taken.
    const int chapter = nextFreeChapter(installation);
    const ChapterTarget target = inspectTarget(installation, chapter);
    // Nothing has been written yet, so refusing here leaves the installation as it was.
    if (!target.resIsFolder) {
        tell(messages, MessageKind::error,
             QStringLiteral("安装文件夹中没有章节文件夹 res，无法导入：%1")
                 .arg(QString::fromStdString(res.string())));
        return std::nullopt;
    }
    // The preview gets the reading together with the chapter number and target folder. Declining
    // it ends the flow before any write.
    ImportWindow preview(reading, {chapter, target.folder});
    preview.runModal();
    if (!preview.accepted()) {
        return std::nullopt;
    }

    const ChapterBytes bytes = chapterBytes(reading.chapter.lines);
    // The stop callback always answers false, so this write is never asked to stop partway.
    const ChapterWrite write = writeChapter(installation, chapter, bytes, false, [] { return false; });
    if (!written(write, chapter, messages)) {
        return std::nullopt;
    }
    QString done =
        QStringLiteral("已导入为第 %1 章，共 %2 句。").arg(chapter).arg(reading.chapter.pairs.size());
    // Notes about recordings already under this chapter number are appended to the one summary
    // message, not shown separately.
    if (!write.recordingsMovedTo.empty()) {
        done += QStringLiteral("\n这个章节号原有的录音是别的句子，已移到 %1。")
                    .arg(QString::fromStdString(write.recordingsMovedTo.string()));
    }
    if (!write.recordingsLeft.empty()) {
        done += QStringLiteral("\n注意：%1 中的录音是别的句子，无法移走，朗读时会播放它们。")
                    .arg(QString::fromStdString(write.recordingsLeft.string()));
    }
    done += QStringLiteral("\n现在就学习这一章吗？");
    // A no leaves the chapter written; nullopt here only means the caller should not switch to it.
    if (messages.show(MessageKind::question, codec::fromUnicode(done), title()) != MessageAnswer::yes) {
        return std::nullopt;
    }
    return chapter;
}
