#pragma once
// 本章词汇: every distinct word of the chapter, forms under the word they are forms of, with its
// phonetic, meaning, exams and how many sentences use it; sortable, filtered by exam, and the words
// shown exported as CSV; the selected ones added to the new-words book.
#include "core/glossary/chapter_words.hpp"
#include "core/record/new_words.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "platform/widgets/described_window.hpp"
#include "ui/csv_export.hpp"

class CellTableModel;
class QSortFilterProxyModel;
class QTableView;

// The window's controls, their places and texts.
const WindowDescription& wordListWindowDescription();

class WordListWindow final : public DescribedWindow {
    Q_OBJECT
public:
    // `sentences`: the chapter's answers, in order.
    WordListWindow(Glossary& glossary, const QStringList& sentences, NewWords& book, ClockService& clock,
                   MessageBoxService& messages);

    void setFileChooser(FileChooser choose) { chooseFile_ = std::move(choose); }

private:
    // Only the words of the exam chosen; all of them for the first item.
    void filterByExam(int item);
    void updateLine();
    // As the table shows them: filtered and sorted.
    std::vector<ChapterWord> shownWords() const;
    // The selected words into the new-words book, each with the first sentence that uses it.
    void addSelectedToNewWords();

    std::vector<ChapterWord> words_;
    bool glossaryAvailable_;
    NewWords& book_;
    ClockService& clock_;
    MessageBoxService& messages_;
    CellTableModel* model_;
    QTableView* table_;
    QSortFilterProxyModel* sorted_;
    FileChooser chooseFile_;
};
