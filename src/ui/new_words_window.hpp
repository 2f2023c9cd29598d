#pragma once
// 生词本: the words the learner added, latest first, each with its meaning, the sentence it was met
// in and when it was added; 删除 takes the selected ones out, 撤销 puts the last ones taken back while
// the window is open, and 导出 CSV writes them all.
#include "core/glossary/glossary.hpp"
#include "core/record/new_words.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "platform/widgets/described_window.hpp"
#include "ui/csv_export.hpp"

class CellTableModel;
class QSortFilterProxyModel;
class QTableView;

// The window's controls, their places and texts.
const WindowDescription& newWordsWindowDescription();

class NewWordsWindow final : public DescribedWindow {
    Q_OBJECT
public:
    NewWordsWindow(NewWords& book, Glossary& glossary, ClockService& clock, MessageBoxService& messages);

    void setFileChooser(FileChooser choose) { chooseFile_ = std::move(choose); }

private:
    void showWords();
    void updateControls();
    void removeSelected();
    void undoLastRemoval();

    NewWords& book_;
    Glossary& glossary_;
    ClockService& clock_;
    MessageBoxService& messages_;
    std::vector<NewWord> words_;
    // Each removal's words, the latest last.
    std::vector<std::vector<NewWord>> removed_;
    CellTableModel* model_;
    QTableView* table_;
    QSortFilterProxyModel* sorted_;
    FileChooser chooseFile_;
};
