#pragma once
// What an import would make, before anything is written: the pairs found, the lines skipped and
// why (repeats among them), and where the chapter would go.
#include "core/import/sentence_import.hpp"
#include "platform/widgets/described_window.hpp"

#include <filesystem>

class CellTableModel;

struct ImportDestination {
    int chapter = 0;
    std::filesystem::path folder;
};

// The window's controls, their places and texts.
const WindowDescription& importWindowDescription();

class ImportWindow final : public DescribedWindow {
    Q_OBJECT
public:
    // With no pair found, the window shows what was skipped and cannot import.
    ImportWindow(const importing::ImportReading& reading, const ImportDestination& destination);

    // After runModal: the learner chose to import.
    bool accepted() const { return accepted_; }

protected:
    // Esc closes the window, as 取消 does.
    void keyPressEvent(QKeyEvent* event) override;
    // Typed letters do not search the tables: the current cell stays where the learner put it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool accepted_ = false;
};

// "words.tsv": one of the files read, by its index.
QString nameInFiles(int file, const std::vector<std::filesystem::path>& files);
// "words.tsv 第 7 行": a place in the files read.
QString placeInFiles(const importing::SourceLine& place, const std::vector<std::filesystem::path>& files);
