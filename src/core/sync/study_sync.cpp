/*
 * Ties the learning record's sync journal to a synced folder. choose and stop set or clear the
 * folder, and device and rename keep this computer's id and name. writeOut sends unsent events in
 * files of at most eventsPerFile, moving the sent marks after each file, then publishes chapters.
 * mergeIn feeds other files not yet merged into the journal within an event budget, and receives
 * shared chapters only once no file is left over.
 */
#include "core/sync/study_sync.hpp"

#include "core/installation/whole_file.hpp"
#include "core/record/record_time.hpp"
#include "core/sync/event_file.hpp"
#include "core/sync/shared_chapters.hpp"
#include "core/sync/sync_folder.hpp"

#include <QString>
#include <QSysInfo>
#include <algorithm>

namespace {

// Events per file: a record of years is written out in files a sync tool carries one by one.
constexpr int eventsPerFile = 5000;
// No event file of ours comes near it; anything bigger is not one.
constexpr std::size_t largestEventFile = 64u << 20;

// "20261213T080000123Z": sorts as the time and is a file name everywhere.
std::string fileStamp(Instant now) {
    std::string stamp;
    for (const char c : isoUtc(now)) {
        // Drops '-', ':' and '.' from the ISO time, leaving its digits, 'T' and 'Z'.
        if (c != '-' && c != ':' && c != '.') {
            stamp += c;
        }
    }
    return stamp;
}

} // namespace

StudySync::StudySync(LearningRecord& record, ClockService& clock, const InstallFolder& installation)
    : record_(record), clock_(clock), installation_(installation) {}

std::filesystem::path StudySync::folder() {
    return record_.syncJournal().value(SyncValue::folder);
}

bool StudySync::choose(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Refused when the folder cannot be made or no device id can be had. device() also creates the
    // id on first use.
    if (error || device().empty()) {
        return false;
    }
    SyncJournal& journal = record_.syncJournal();
    // A new folder gets everything kept so far.
    const bool another = journal.value(SyncValue::folder) != folder.string();
    // Choosing the current folder again keeps the sent marks; a different folder resets all four
    // to 0.
    return journal.setValue(SyncValue::folder, folder.string()) &&
           (!another ||
            (journal.setValue(SyncValue::sentAttempt, "0") && journal.setValue(SyncValue::sentChoice, "0") &&
             journal.setValue(SyncValue::sentAcceptance, "0") &&
             journal.setValue(SyncValue::sentNewWord, "0")));
}

bool StudySync::stop() {
    return record_.syncJournal().setValue(SyncValue::folder, {});
}

Utf8Text StudySync::computerName() {
    const Text name = record_.syncJournal().value(SyncValue::deviceName);
    // A name stored by rename wins. Otherwise the host name is used, and it is not stored.
    if (!name.empty()) {
        return Utf8Text(name);
    }
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    return Utf8Text(std::string(host.constData(), static_cast<size_t>(host.size())));
}

bool StudySync::rename(const Utf8Text& name) {
    // An empty name is refused; any other is stored as its UTF-8 bytes.
    return !name.empty() && record_.syncJournal().setValue(SyncValue::deviceName, name.bytes());
}

std::string StudySync::device() {
    SyncJournal& journal = record_.syncJournal();
    std::string id = journal.value(SyncValue::device);
    // The id is made once and read back from the journal. If it cannot be stored, the result is
    // empty, which choose refuses and writeOut treats as nothing to send.
    if (id.empty() && journal.setValue(SyncValue::device, syncfolder::newDeviceId())) {
        id = journal.value(SyncValue::device);
    }
    return id;
}

bool StudySync::writeOut() {
    const std::filesystem::path synced = folder();
    const std::string id = synced.empty() ? std::string() : device();
    if (id.empty()) {
        // With no folder or no id there is nothing to send, and that counts as success.
        return true;
    }
    SyncJournal& journal = record_.syncJournal();
    syncfolder::tidy(synced, id);
    // The four stored marks say how far each kind of event has been sent. Each round asks the
    // journal for up to eventsPerFile unsent events from them.
    SentMark mark{text::toInteger(journal.value(SyncValue::sentAttempt)),
                  text::toInteger(journal.value(SyncValue::sentChoice)),
                  text::toInteger(journal.value(SyncValue::sentAcceptance)),
                  text::toInteger(journal.value(SyncValue::sentNewWord))};
    for (;;) {
        Unsent unsent = journal.unsent(mark, eventsPerFile);
        if (unsent.empty()) {
            // Chapters are published only once no events are left to send, and publish's result
            // becomes the result of the whole write.
            return sharedchapters::publish(installation_, syncfolder::computerFolder(synced, id), journal);
        }
        const Instant now = clock_.now();
        const EventBatch batch{id,
                               computerName(),
                               isoUtc(now),
                               std::move(unsent.attempts),
                               std::move(unsent.choices),
                               std::move(unsent.acceptances),
                               std::move(unsent.newWords)};
        const QByteArray bytes = writeEventFile(batch);
        // An empty key means the file was not written. The marks stay where they were, so the same
        // events are offered next time.
        const std::string key = syncfolder::writeEvents(synced, id, bytes, fileStamp(now));
        if (key.empty()) {
            return false;
        }
        // Its own file is known as merged, and the mark moves on; a stop before this writes the
        // same events again, which the other computers drop by their ids.
        std::optional<ArrivedFile> own =
            ArrivedFile{EventBatch{id, batch.deviceName, batch.written, {}, {}, {}, {}}, key, bytes.size()};
        // The callback yields the own file once, then nothing. mergeIn then finds it already
        // merged by key and size, and skips it.
        journal.merge([&] { return std::exchange(own, std::nullopt); });
        mark = unsent.upTo;
        if (!journal.setValue(SyncValue::sentAttempt, std::to_string(mark.attempt)) ||
            !journal.setValue(SyncValue::sentChoice, std::to_string(mark.choice)) ||
            !journal.setValue(SyncValue::sentAcceptance, std::to_string(mark.acceptance)) ||
            !journal.setValue(SyncValue::sentNewWord, std::to_string(mark.newWord))) {
            return false;
        }
    }
}

MergeOutcome StudySync::mergeIn(int eventsAtOnce) {
    MergeOutcome outcome;
    const std::filesystem::path synced = folder();
    if (synced.empty()) {
        return outcome;
    }
    SyncJournal& journal = record_.syncJournal();
    const std::vector<syncfolder::EventFile> files = syncfolder::eventFiles(synced);
    auto file = files.begin();
    std::size_t given = 0;
    // journal.merge calls this until it gets nothing. Each call returns the next unmerged file
    // that reads whole, or nothing when the list ends or the budget is spent.
    const auto nextWhole = [&]() -> std::optional<ArrivedFile> {
        for (; file != files.end(); ++file) {
            if (journal.merged(file->key, file->size)) {
                continue;
            }
            // The budget is checked before a file is read, so one file can take `given` past it.
            // With eventsAtOnce 100 and 60 already given, a 5000-event file is still read whole.
            if (given >= static_cast<std::size_t>(eventsAtOnce)) {
                outcome.more = true;
                return std::nullopt;
            }
            const wholefile::Contents contents = wholefile::read(file->path, largestEventFile);
            EventFileReading reading =
                contents.status == wholefile::Contents::Status::read
                    ? readEventFile(QByteArray::fromRawData(contents.bytes.data(),
                                                            static_cast<qsizetype>(contents.bytes.size())))
                    : EventFileReading{};
            switch (reading.outcome) {
            case EventFileReading::Outcome::malformed:
                // A half-carried or bad file counts as waiting and stays unmerged, so it is read
                // again on a later call.
                ++outcome.waiting;
                break;
            case EventFileReading::Outcome::newer:
                // newerNamed_ lets each newer file be reported only once for the life of this
                // StudySync.
                if (newerNamed_.insert(file->key).second) {
                    outcome.newer.push_back(file->key);
                }
                break;
            case EventFileReading::Outcome::read:
                given += reading.batch.attempts.size() + reading.batch.choices.size() +
                         reading.batch.acceptances.size() + reading.batch.newWords.size();
                // The size read, not the size listed: a file still growing is known again when it
                // changes.
                return ArrivedFile{std::move(reading.batch), (file++)->key,
                                   static_cast<long long>(contents.bytes.size())};
            }
        }
        return std::nullopt;
    };
    // merge giving nothing means failure, and then chapters are not received.
    if (const std::optional<int> added = journal.merge(nextWhole)) {
        outcome.answers = *added;
    } else {
        outcome.failed = true;
        return outcome;
    }
    // With files still left over the budget, receiving chapters waits for a later call.
    if (outcome.more) {
        return outcome;
    }
    sharedchapters::Received received = sharedchapters::receive(installation_, synced, journal);
    outcome.chapters = std::move(received.added);
    // Waiting counts event files and chapter folders together.
    outcome.waiting += received.waiting;
    return outcome;
}
