#pragma once
// The record as the synced folder meets it: what this computer has not written out yet, the other
// computers' events merged in, and the few values syncing keeps for the learner.
#include "core/record/sync_events.hpp"

#include <functional>
#include <optional>
#include <vector>

// Where this computer's writing out stands: the last attempt, choice, acceptance and new-word event
// kept in the record that were written out.
struct SentMark {
    long long attempt = 0;
    long long choice = 0;
    long long acceptance = 0;
    long long newWord = 0;
};

// This computer's events kept after a mark, oldest first, and the mark after them.
struct Unsent {
    std::vector<SharedAttempt> attempts;
    std::vector<MasteryChoice> choices;
    std::vector<AnswerAcceptance> acceptances;
    std::vector<NewWordEvent> newWords;
    SentMark upTo;

    bool empty() const {
        return attempts.empty() && choices.empty() && acceptances.empty() && newWords.empty();
    }
};

// Another computer as its files told of it.
struct OtherComputer {
    Text device;
    Utf8Text name;
    // Its latest answer merged (ISO 8601 UTC), and how many of its answers were merged.
    Text lastAnswer;
    int answers = 0;
};

// Another computer's file, read whole, and the name and size it is known by.
struct ArrivedFile {
    EventBatch batch;
    Text file;
    long long size = 0;
};

// The next file to merge; nothing when there are no more.
using ArrivedFiles = std::function<std::optional<ArrivedFile>()>;

enum class SyncValue { device, deviceName, folder, sentAttempt, sentChoice, sentAcceptance, sentNewWord };

class SyncJournal {
public:
    virtual ~SyncJournal() = default;
    virtual Text value(SyncValue key) = 0;
    virtual bool setValue(SyncValue key, const Text& value) = 0;
    // Up to `limit` attempts, as many choices, acceptances and new-word events kept on this computer after
    // `after`. An attempt regraded since goes out as it was typed: the acceptance that regraded it
    // goes with it.
    virtual Unsent unsent(const SentMark& after, int limit) = 0;
    // Whether the file `file` of this size was merged already.
    virtual bool merged(const Text& file, long long size) = 0;
    // Adds the new events of every file `next` gives, regrades and recomputes the cards and marks of
    // the sentences they touch (each once, after the last file) and notes the files as merged, all in one
    // transaction. How many attempts were new; nothing when it could not be kept (and then nothing
    // changed).
    virtual std::optional<int> merge(const ArrivedFiles& next) = 0;
    virtual std::vector<OtherComputer> otherComputers() = 0;
    // The chapter of this content (its hash), given to or taken from the other computers: its number
    // here, or nothing when it is not known.
    virtual std::optional<int> sharedChapter(const Text& hash) = 0;
    virtual bool noteSharedChapter(const Text& hash, int chapter) = 0;
};
