/*
 * Keeps the state of syncing between computers in the record's own database and moves events both
 * ways. `on` prepares every statement once and gives no journal if any of them fails. `unsent`
 * gives ids to attempts that lack one, then reads this computer's attempts, choices, acceptances
 * and new words after a SentMark, a page at a time. `merge` pulls arrived files one by one from a
 * callback and adds their events with INSERT OR IGNORE, so a repeated event adds nothing. In the
 * same transaction it then regrades, replays cards and settles mastered marks for the sentences
 * touched. Settings, seen files, other devices and chapter hashes live in the sync_ tables.
 */
#include "platform/record/sqlite_sync_journal.hpp"

#include <algorithm>

struct SyncStatements {
    Statement value, setValue, giveIds, unsentAttempts, unsentChoices, unsentAcceptances, unsentNewWords,
        fileMerged, noteFile, addAttempt, addChoice, latestChoice, noteDevice, others, sharedChapter,
        noteChapter;
};

namespace {

// These texts are the keys stored in sync_value, so changing one would leave the value kept under
// the old key unread.
Text keyOf(SyncValue key) {
    switch (key) {
    case SyncValue::device:
        return "device";
    case SyncValue::deviceName:
        return "device_name";
    case SyncValue::folder:
        return "folder";
    case SyncValue::sentAttempt:
        return "sent_attempt";
    case SyncValue::sentChoice:
        return "sent_choice";
    case SyncValue::sentAcceptance:
        return "sent_acceptance";
    case SyncValue::sentNewWord:
        return "sent_new_word";
    }
    return "";
}

// A regraded attempt as it was typed: wrong, graded Again when it graded.
const std::string typedCorrect = "CASE WHEN a.accepted_later != 0 THEN 0 ELSE a.correct END";
// A regraded attempt that was graded goes out as Rating::again; an ungraded one goes out as 0. The
// acceptance that regraded it is sent as its own event, and merge regrades from acceptances when
// they arrive.
const std::string typedRating =
    "CASE WHEN a.accepted_later = 0 THEN coalesce(a.rating, 0) WHEN a.graded != 0 THEN " +
    std::to_string(static_cast<int>(Rating::again)) + " ELSE 0 END";

} // namespace

std::unique_ptr<SqliteSyncJournal> SqliteSyncJournal::on(sqlite3* db, RecordStatements& record,
                                                         SqliteCardReplay& replay,
                                                         SqliteAcceptedAnswers& accepted,
                                                         SqliteNewWords& newWords) {
    // The statements are listed in the same order as the SyncStatements fields they initialize.
    // Each unsent query reads only rows with a NULL origin, meaning rows made on this computer,
    // with ids above the mark, ordered by id. The LEFT JOIN gives the card's answer and prompt, or
    // empty texts when the sentence has no card. A peer's device row is updated only by a file
    // written no earlier than the one already noted.
    auto s = std::make_unique<SyncStatements>(SyncStatements{
        prepared(db, "SELECT value FROM sync_value WHERE key = ?"),
        prepared(db,
                 "INSERT INTO sync_value VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
        // Attempts kept by an older program have no id yet.
        prepared(db, "UPDATE attempt SET uid = lower(hex(randomblob(16))) WHERE uid IS NULL"),
        prepared(db, "SELECT a.id, a.uid, a.at, a.chapter, a.question, a.sentence, a.typed, " + typedCorrect +
                         ", a.mode, a.seconds, a.graded, " + typedRating +
                         ", coalesce(c.answer, ''), coalesce(c.prompt, '') FROM attempt a LEFT JOIN card c "
                         "ON c.sentence = a.sentence "
                         "WHERE a.origin IS NULL AND a.id > ? ORDER BY a.id LIMIT ?"),
        prepared(db, "SELECT id, uid, sentence, at, mastered FROM choice WHERE origin IS NULL AND id > ? "
                     "ORDER BY id LIMIT ?"),
        prepared(
            db,
            "SELECT id, uid, sentence, answer, attempt, at, accepted FROM acceptance WHERE origin IS NULL "
            "AND id > ? ORDER BY id LIMIT ?"),
        prepared(db,
                 "SELECT id, uid, word, sentence, at, added FROM new_word WHERE origin IS NULL AND id > ? "
                 "ORDER BY id LIMIT ?"),
        prepared(db, "SELECT 1 FROM sync_file WHERE file = ? AND size = ?"),
        prepared(db,
                 "INSERT INTO sync_file VALUES(?, ?) ON CONFLICT(file) DO UPDATE SET size = excluded.size"),
        prepared(db, "INSERT OR IGNORE INTO attempt(at, chapter, question, sentence, typed, correct, mode, "
                     "seconds, graded, rating, uid, origin) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        prepared(db,
                 "INSERT OR IGNORE INTO choice(uid, sentence, at, mastered, origin) VALUES(?, ?, ?, ?, ?)"),
        prepared(db, "SELECT mastered, at FROM choice WHERE sentence = ? ORDER BY at DESC, uid DESC LIMIT 1"),
        prepared(db, "INSERT INTO sync_device VALUES(?, ?, ?) ON CONFLICT(device) DO UPDATE SET "
                     "name = excluded.name, written = excluded.written WHERE excluded.written >= written"),
        prepared(db, "SELECT d.device, d.name, (SELECT max(at) FROM attempt WHERE origin = d.device), "
                     "(SELECT count(*) FROM attempt WHERE origin = d.device) FROM sync_device d "
                     "WHERE d.device != coalesce((SELECT value FROM sync_value WHERE key = 'device'), '') "
                     "ORDER BY d.name, d.device"),
        prepared(db, "SELECT chapter FROM sync_chapter WHERE hash = ?"),
        prepared(db, "INSERT INTO sync_chapter VALUES(?, ?) ON CONFLICT(hash) DO UPDATE SET chapter = "
                     "excluded.chapter"),
    });
    // A single failed statement gives nullptr; destroying `s` then finalizes the statements that
    // were prepared.
    for (const Statement* statement :
         {&s->value, &s->setValue, &s->giveIds, &s->unsentAttempts, &s->unsentChoices, &s->unsentAcceptances,
          &s->unsentNewWords, &s->fileMerged, &s->noteFile, &s->addAttempt, &s->addChoice, &s->latestChoice,
          &s->noteDevice, &s->others, &s->sharedChapter, &s->noteChapter}) {
        if (!*statement) {
            return nullptr;
        }
    }
    return std::make_unique<SqliteSyncJournal>(record, replay, accepted, newWords, std::move(s));
}

SqliteSyncJournal::SqliteSyncJournal(RecordStatements& record, SqliteCardReplay& replay,
                                     SqliteAcceptedAnswers& accepted, SqliteNewWords& newWords,
                                     std::unique_ptr<SyncStatements> statements)
    : record_(record), replay_(replay), accepted_(accepted), newWords_(newWords), s_(std::move(statements)) {}

SqliteSyncJournal::~SqliteSyncJournal() = default;

// An absent key gives an empty Text.
Text SqliteSyncJournal::value(SyncValue key) {
    sqlite3_stmt* s = s_->value.get();
    Rows rows(s);
    bind(s, 1, keyOf(key));
    return rows.next() ? column<Text>(s, 0) : Text();
}

bool SqliteSyncJournal::setValue(SyncValue key, const Text& value) {
    return record_.inTransaction([&] {
        sqlite3_stmt* s = s_->setValue.get();
        bind(s, 1, keyOf(key));
        bind(s, 2, value);
        return run(s);
    });
}

namespace {

// Up to `limit` rows of the unsent-events query `s` after the row id `mark`, each made by `make`
// from the columns after the id; `mark` moves to the last one read. False when they could not all be
// read.
template <typename T, typename Make>
bool readUnsent(sqlite3_stmt* s, int limit, long long& mark, std::vector<T>& into, Make make) {
    // Column 0 of each query is the row id, and `mark` follows it. For example, with mark 40,
    // limit 100 and rows 41 to 57, seventeen events are appended and mark becomes 57. A read that
    // stops on an error has still moved `mark`, so the caller must not keep it.
    Rows rows(s);
    sqlite3_bind_int64(s, 1, mark);
    sqlite3_bind_int(s, 2, limit);
    while (rows.next()) {
        mark = sqlite3_column_int64(s, 0);
        into.push_back(make(s));
    }
    return rows.complete();
}

} // namespace

// `found` starts with its marks at `after`. If ids cannot be given, the empty batch returns with
// the mark unchanged.
Unsent SqliteSyncJournal::unsent(const SentMark& after, int limit) {
    Unsent found{{}, {}, {}, {}, after};
    // Ids are given in their own write transaction before reading, so every attempt read below
    // carries a uid.
    if (!record_.inTransaction([&] { return run(s_->giveIds.get()); })) {
        return found;
    }
    // The Snapshot is held across all four reads.
    Snapshot snapshot(record_);
    const bool read =
        readUnsent(s_->unsentAttempts.get(), limit, found.upTo.attempt, found.attempts,
                   [](sqlite3_stmt* s) {
                       // Columns 12 and 13 are the card's answer and prompt from the join.
                       return SharedAttempt{column<Text>(s, 1), attemptAt(s, 2), column<Utf8Text>(s, 12),
                                            column<Utf8Text>(s, 13)};
                   }) &&
        readUnsent(s_->unsentChoices.get(), limit, found.upTo.choice, found.choices,
                   [](sqlite3_stmt* s) {
                       return MasteryChoice{column<Text>(s, 1), column<Utf8Text>(s, 2), column<Text>(s, 3),
                                            sqlite3_column_int(s, 4) != 0};
                   }) &&
        readUnsent(s_->unsentAcceptances.get(), limit, found.upTo.acceptance, found.acceptances,
                   [](sqlite3_stmt* s) {
                       return AnswerAcceptance{column<Text>(s, 1),     column<Utf8Text>(s, 2),
                                               column<Utf8Text>(s, 3), column<Text>(s, 4),
                                               column<Text>(s, 5),     sqlite3_column_int(s, 6) != 0};
                   }) &&
        readUnsent(s_->unsentNewWords.get(), limit, found.upTo.newWord, found.newWords, [](sqlite3_stmt* s) {
            return NewWordEvent{column<Text>(s, 1), column<Utf8Text>(s, 2), column<Utf8Text>(s, 3),
                                column<Text>(s, 4), sqlite3_column_int(s, 5) != 0};
        });
    // On any failed read, every list is dropped and the marks go back to `after`. A caller that
    // keeps the returned mark therefore never passes events that were not sent.
    return read ? found : Unsent{{}, {}, {}, {}, after};
}

// True only for a file of this name noted at this exact size, so a file that has grown is read
// again.
bool SqliteSyncJournal::merged(const Text& file, long long size) {
    sqlite3_stmt* s = s_->fileMerged.get();
    Rows rows(s);
    bind(s, 1, file);
    sqlite3_bind_int64(s, 2, size);
    return rows.next();
}

// Parameters 11 and 12 are the uid and origin, as in the column list. An attempt whose uid is
// already kept is ignored while run still succeeds, so the caller reads sqlite3_changes to tell
// the two apart.
bool SqliteSyncJournal::addAttempt(const Text& origin, const SharedAttempt& shared) {
    sqlite3_stmt* s = s_->addAttempt.get();
    bindAttempt(s, shared.attempt);
    bind(s, 11, shared.id);
    bind(s, 12, origin);
    return run(s);
}

bool SqliteSyncJournal::addChoice(const Text& origin, const MasteryChoice& choice) {
    sqlite3_stmt* s = s_->addChoice.get();
    bind(s, 1, choice.id);
    bind(s, 2, choice.sentence);
    bind(s, 3, choice.at);
    sqlite3_bind_int(s, 4, choice.mastered ? 1 : 0);
    bind(s, 5, origin);
    return run(s);
}

// The latest choice is picked by time, with ties broken by uid, so every computer settles on the
// same one. With no choice row, mastered stays false and the mark is deleted.
bool SqliteSyncJournal::settleMastery(const Utf8Text& sentence) {
    bool mastered = false;
    Text at;
    {
        // The inner scope ends Rows here, resetting latestChoice before the write statement runs
        // on the same connection.
        sqlite3_stmt* s = s_->latestChoice.get();
        Rows rows(s);
        bind(s, 1, sentence);
        if (rows.next()) {
            mastered = sqlite3_column_int(s, 0) != 0;
            at = column<Text>(s, 1);
        }
    }
    sqlite3_stmt* s = mastered ? record_.upsertMastered.get() : record_.deleteMastered.get();
    bind(s, 1, sentence);
    if (mastered) {
        bind(s, 2, at);
    }
    return run(s);
}

bool SqliteSyncJournal::addFile(const ArrivedFile& arrived, int& added, Touched& touched) {
    const EventBatch& batch = arrived.batch;
    for (const SharedAttempt& shared : batch.attempts) {
        if (!addAttempt(batch.device, shared)) {
            return false;
        }
        // The change count belongs to the connection's last insert; 0 means the uid was already
        // kept, so the attempt is neither counted nor touched. For graded attempts, the one added
        // last replaces earlier ones in `cards`.
        if (sqlite3_changes(sqlite3_db_handle(s_->addAttempt.get())) > 0) {
            ++added;
            touched.regrade.insert(shared.attempt.sentence);
            if (shared.attempt.graded) {
                touched.cards.insert_or_assign(shared.attempt.sentence, shared);
            }
        }
    }
    for (const AnswerAcceptance& acceptance : batch.acceptances) {
        bool failed = false;
        // add reports through its return whether something was added, and through `failed` whether
        // it failed; a duplicate sets neither.
        if (accepted_.add(batch.device, acceptance, failed)) {
            touched.regrade.insert(acceptance.sentence);
        }
        if (failed) {
            return false;
        }
    }
    for (const NewWordEvent& event : batch.newWords) {
        if (!newWords_.merge(batch.device, event)) {
            return false;
        }
    }
    for (const MasteryChoice& choice : batch.choices) {
        if (!addChoice(batch.device, choice)) {
            return false;
        }
        if (sqlite3_changes(sqlite3_db_handle(s_->addChoice.get())) > 0) {
            touched.marks.insert(choice.sentence);
        }
    }
    // Noting the device and file runs in the caller's transaction, so a merge that fails records
    // neither, and the file is read again next time.
    sqlite3_stmt* device = s_->noteDevice.get();
    bind(device, 1, batch.device);
    bind(device, 2, batch.deviceName);
    bind(device, 3, batch.written);
    sqlite3_stmt* noted = s_->noteFile.get();
    bind(noted, 1, arrived.file);
    sqlite3_bind_int64(noted, 2, arrived.size);
    return run(device) && run(noted);
}

std::optional<int> SqliteSyncJournal::merge(const ArrivedFiles& next) {
    std::optional<ArrivedFile> arrived = next();
    // Most looks at the folder find nothing new: no write transaction for them.
    if (!arrived) {
        // An empty first pull returns 0 without starting a transaction.
        return 0;
    }
    int added = 0;
    // One transaction for everything that arrived: each page of the record's indexes is written
    // once, and each card is replayed once however many files touched it.
    const bool kept = record_.inTransaction([&] {
        Touched touched;
        // Files keep coming until the callback gives nothing; the first failed file makes the
        // whole transaction return false.
        for (; arrived; arrived = next()) {
            if (!addFile(*arrived, added, touched)) {
                return false;
            }
        }
        // An acceptance may arrive before or after the attempt it regrades.
        std::set<Utf8Text> regraded;
        // nullopt from regrade means failure. Sentences whose cards are already replayed with a
        // new attempt are left out of `regraded`, so no card is replayed twice.
        for (const Utf8Text& sentence : touched.regrade) {
            const std::optional<bool> changed = accepted_.regrade(sentence);
            if (!changed) {
                return false;
            }
            if (*changed && !touched.cards.contains(sentence)) {
                regraded.insert(sentence);
            }
        }
        // Cards are replayed with their new attempts, then the regraded sentences, then mastered
        // marks are settled. all_of stops at the first false, which inTransaction receives.
        return std::all_of(touched.cards.begin(), touched.cards.end(),
                           [&](const auto& card) { return replay_.replay(card.first, &card.second); }) &&
               std::all_of(regraded.begin(), regraded.end(),
                           [&](const Utf8Text& s) { return replay_.replay(s); }) &&
               std::all_of(touched.marks.begin(), touched.marks.end(),
                           [&](const Utf8Text& s) { return settleMastery(s); });
    });
    // `added` counts only attempts that were new, not acceptances, choices or words.
    return kept ? std::optional<int>(added) : std::nullopt;
}

std::vector<OtherComputer> SqliteSyncJournal::otherComputers() {
    sqlite3_stmt* s = s_->others.get();
    Rows rows(s);
    // A device with no attempts here reads NULL for its last time, which gives an empty Text, and
    // a count of 0. This computer's own device is left out.
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return OtherComputer{column<Text>(row, 0), column<Utf8Text>(row, 1), column<Text>(row, 2),
                             sqlite3_column_int(row, 3)};
    });
}

std::optional<int> SqliteSyncJournal::sharedChapter(const Text& hash) {
    sqlite3_stmt* s = s_->sharedChapter.get();
    Rows rows(s);
    bind(s, 1, hash);
    // nullopt when the hash has never been noted.
    return rows.next() ? std::optional<int>(sqlite3_column_int(s, 0)) : std::nullopt;
}

bool SqliteSyncJournal::noteSharedChapter(const Text& hash, int chapter) {
    return record_.inTransaction([&] {
        sqlite3_stmt* s = s_->noteChapter.get();
        bind(s, 1, hash);
        sqlite3_bind_int(s, 2, chapter);
        return run(s);
    });
}
