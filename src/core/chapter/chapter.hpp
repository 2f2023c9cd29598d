#pragma once
// The chapter being learnt: its two files, held open while it is, the question and answer pairs
// loaded from them so far, and the question on screen.
#include "core/chapter_files/chapter_files.hpp"
#include "core/installation/install_folder.hpp"

#include <optional>
#include <vector>

// One line of each file: the prompt shown and the sentence expected, and the other answers the
// chapter accepts for it.
struct QuestionPair {
    Text answer;
    Text prompt;
    std::vector<Text> alternatives;
};

// The answers a line of ALSO.TXT accepts besides the sentence: separated by " | ", each trimmed,
// empty ones left out.
std::vector<Text> alternativesOfLine(std::string_view line);

enum class PairRequest { added, skipped, exhausted };

// The questions of an answer file open in `files`: its lines up to the first empty one. Leaves the
// file at its start.
int countQuestions(ChapterFiles& files, int answerFile);

class Chapter {
public:
    enum class Opening { opened, answerFileFailed, promptFileFailed };

    explicit Chapter(InstallFolder folder);

    // Closes the chapter open before, then opens chapter `number` and counts its questions.
    Opening open(const Text& number);
    // Closes both files and forgets everything loaded from them; the number stays.
    void close();
    const Text& number() const { return number_; }
    // The number of the chapter `direction` steps away.
    Text neighbour(int direction) const;
    bool exists(const Text& number) const;
    const InstallFolder& folder() const { return folder_; }

    // The questions the answer file holds up to its first empty line, as counted when it opened.
    int questionCount() const { return questionCount_; }
    int loadedCount() const { return static_cast<int>(pairs_.size()); }

    // Loads the next line of each file (ALSO.TXT's, when the chapter has one); false when the answer line is
    // blank or the text has ended.
    bool loadNextPair();
    // loadNextPair for loops that request many pairs: tells when no later request can add one,
    // so that a huge stored question number costs nothing.
    PairRequest requestNextPair();
    // `count` requests of requestNextPair, fewer when no later one can add a pair.
    void requestPairs(int count);
    // The first pair of the chapter once it has loaded, which names the chapter's topic.
    std::optional<QuestionPair> topic() const {
        return pairs_.empty() ? std::nullopt : std::optional(pairs_.front());
    }

    // The question on screen, from 1; 0 or a number past the loaded ones when there is none.
    int current() const { return current_; }
    void moveTo(int question) { current_ = question; }
    bool questionOnScreen() const { return current_ >= 1 && current_ <= loadedCount(); }
    // The pair of question `question` (from 1), or an empty one when it has not loaded.
    const QuestionPair& pair(int question) const;
    const Text& currentAnswer() const { return pair(current_).answer; }

private:
    InstallFolder folder_;
    ChapterFiles files_;
    Text number_;
    int answerFile_ = 0;
    int promptFile_ = 0;
    // 0 when the chapter accepts no other answers.
    int alternativesFile_ = 0;
    int questionCount_ = 0;
    std::vector<QuestionPair> pairs_;
    int current_ = 0;
    bool lastLineTaken_ = false;
};
