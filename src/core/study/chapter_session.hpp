#pragma once
// Studying a chapter: the chapter open, where the learner resumed it, moving through its questions
// and to its neighbours, and what its end tells the learner.
#include "core/chapter/chapter.hpp"
#include "core/record/recorder.hpp"
#include "core/settings/preferences.hpp"
#include "core/study/question_source.hpp"

#include <optional>
#include <utility>

// A chapter to go to, or why there is none.
struct ChapterChoice {
    std::optional<Text> number;
    Text refusal;
};

class ChapterSession final : public QuestionSource {
public:
    ChapterSession(InstallFolder folder, Recorder& recorder);

    // Closes the chapter open before and opens chapter `number`; no question is on screen until
    // the session moves to one.
    Chapter::Opening open(const Text& number);
    // When chapter `number`'s folder is gone, opens the lowest chapter that opens in its place, to
    // be resumed at its first question. False when the folder is there or no chapter opens.
    bool replaceMissing(const Text& number);
    const Text& number() const { return chapter_.number(); }
    int questionCount() const { return chapter_.questionCount(); }
    // Every question's answer (GBK), the chapter loaded to its end.
    std::vector<Text> answers();
    // The chapter `direction` (+1 or -1) steps away, and the chapter numbered `number`.
    ChapterChoice neighbour(int direction) const;
    ChapterChoice numbered(int number) const;

    // Moves to the stored question, loading the pairs up to it; the status to show. From then on
    // the position is worth storing.
    Text resume(const StoredQuestion& stored);
    // Moves to the first question, as a chapter just opened shows it.
    void start();
    // Moves to question `number`, loading pairs up to it from the question on screen.
    void goTo(int number);
    // The chapter and the question to store when the learner leaves; nothing before a question
    // was resumed, since the stored position is then still the learner's.
    std::optional<std::pair<Text, int>> positionToStore() const;

    Text heading() const override;
    std::optional<Topic> topic() const override;
    Text status() const override;
    Question question() const override;
    Step next() override;
    Step previous() override;
    AfterRightAnswer afterRightAnswer() override;

private:
    // "第 <number> 道题目" for the question on screen, or the text for a chapter without one.
    Text positionStatus(const Text& number) const;

    Chapter chapter_;
    Recorder& recorder_;
    bool resumed_ = false;
    // The stored chapter whose folder was gone at the start, while another stands in for it.
    std::optional<Text> replaced_;
};
