#pragma once
// Reviewing: the sentences due now, or those chosen from the mistakes book, gone through in order
// from what the record kept of them, while the chapter waits where the learner left it.
#include "core/record/learning_record.hpp"
#include "core/record/record_time.hpp"
#include "core/review/review.hpp"
#include "core/study/question_source.hpp"

#include <memory>

class ReviewSession final : public QuestionSource {
public:
    // The sentences due at `now`, earliest first; nothing when none is.
    static std::unique_ptr<ReviewSession> dueAt(LearningRecord& record, Instant now);
    // The sentences of the mistakes book that have a card, in the order given; nothing when none has.
    static std::unique_ptr<ReviewSession> ofMistakes(LearningRecord& record,
                                                     const std::vector<Utf8Text>& sentences);

    Text heading() const override { return review_.heading(); }
    std::optional<Topic> topic() const override;
    Text status() const override { return review_.status(); }
    Question question() const override;
    Step next() override;
    Step previous() override;
    AfterRightAnswer afterRightAnswer() override;

private:
    explicit ReviewSession(Review review);

    Review review_;
};
