#pragma once
// How a question is put before the learner: read (its prompt shown, the word grid offered, read
// aloud on request) or dictated (played as it appears, its prompt held back until the answer is in).
#include "core/services/sound_service.hpp"
#include "core/settings/preferences_store.hpp"

#include <optional>

class Presentation {
public:
    virtual ~Presentation() = default;
    // Shown in place of what would give the sentence away (the prompt, a topic quoting it); nothing
    // when all is shown.
    virtual std::optional<Text> standIn() const = 0;
    // Why the word grid is not offered; nothing when it is.
    virtual std::optional<Text> wordGridRefusal() const = 0;
    // How the question is played as it appears; nothing when it is not.
    virtual std::optional<SentencePlay> playOnShow() const = 0;
    // How 朗 读 plays it: once as ever (nothing), or as this plan says.
    virtual std::optional<SentencePlay> readAloudPlan() const = 0;
};

class ReadPresentation final : public Presentation {
public:
    std::optional<Text> standIn() const override { return std::nullopt; }
    std::optional<Text> wordGridRefusal() const override { return std::nullopt; }
    std::optional<SentencePlay> playOnShow() const override { return std::nullopt; }
    std::optional<SentencePlay> readAloudPlan() const override { return std::nullopt; }
};

// The plays follow the learner's dictation settings as they are when each play begins.
class DictatedPresentation final : public Presentation {
public:
    explicit DictatedPresentation(const PreferencesStore& preferences) : preferences_(preferences) {}

    std::optional<Text> standIn() const override;
    std::optional<Text> wordGridRefusal() const override;
    std::optional<SentencePlay> playOnShow() const override;
    // Once more, as it was first played.
    std::optional<SentencePlay> readAloudPlan() const override { return SentencePlay{}; }

private:
    const PreferencesStore& preferences_;
};
