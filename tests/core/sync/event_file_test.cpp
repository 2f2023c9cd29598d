// Event files read back as written, and anything that is not a whole file of this version applied
// not at all.
#include "core/sync/event_file.hpp"

#include <gtest/gtest.h>

namespace {

// A batch with every kind of event. Its texts hold quotes, a newline, curly quotes and non-ASCII
// names, and it has a fractional number of seconds, both values of each flag, an acceptance with
// and without an attempt id, and a new word with an empty sentence.
EventBatch sampleBatch() {
    EventBatch batch;
    batch.device = "0123456789abcdef";
    batch.deviceName = Utf8Text("书房的电脑");
    batch.written = "2026-12-13T08:00:00.000Z";
    // Two attempts at the same sentence with the flags and modes set opposite ways, so each is
    // written both ways.
    batch.attempts.push_back(
        SharedAttempt{"a1",
                      Attempt{"2026-12-13T07:59:00.250Z", 3, 12, Utf8Text("iamastudent."),
                              Utf8Text("I am a \"student\",\n"), false, "typed", 4.75, true, 1},
                      Utf8Text("I am a student."), Utf8Text("我是一名学生。")});
    batch.attempts.push_back(
        SharedAttempt{"a2",
                      Attempt{"2026-12-13T07:59:30.000Z", 3, 12, Utf8Text("iamastudent."),
                              Utf8Text("I am a student."), true, "grid", 0, false, 0},
                      Utf8Text("I am a student."), Utf8Text("我是一名学生。")});
    // One choice marks the sentence and the next clears it, so both values of the mark are
    // written.
    batch.choices.push_back(MasteryChoice{"c1", Utf8Text("iamastudent."), "2026-12-13T07:59:40.000Z", true});
    batch.choices.push_back(MasteryChoice{"c2", Utf8Text("iamastudent."), "2026-12-13T07:59:50.000Z", false});
    batch.acceptances.push_back(AnswerAcceptance{"e1", Utf8Text("iamastudent."),
                                                 Utf8Text("I'm a “student”,\n"), "a1",
                                                 "2026-12-13T07:59:55.000Z", true});
    batch.acceptances.push_back(AnswerAcceptance{"e2", Utf8Text("iamastudent."), Utf8Text("I'm a student."),
                                                 "", "2026-12-13T07:59:58.000Z", false});
    batch.newWords.push_back(NewWordEvent{"w1", Utf8Text("student"), Utf8Text("I am a \"student\","),
                                          "2026-12-13T07:59:59.000Z", true});
    batch.newWords.push_back(
        NewWordEvent{"w2", Utf8Text("student"), Utf8Text(), "2026-12-13T08:00:00.000Z", false});
    return batch;
}

TEST(EventFile, ReadsBackWhatWasWritten) {
    const EventBatch batch = sampleBatch();
    // A round trip through the bytes: writing and then reading gives an equal batch.
    const EventFileReading reading = readEventFile(writeEventFile(batch));
    ASSERT_EQ(reading.outcome, EventFileReading::Outcome::read);
    EXPECT_EQ(reading.batch, batch);
}

TEST(EventFile, EveryCutOfAWholeFileIsMalformed) {
    const QByteArray whole = writeEventFile(sampleBatch());
    // Every proper prefix, from zero bytes up to one byte short of the whole, must be rejected, so
    // a file that is still being copied is never half applied.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        EXPECT_EQ(readEventFile(whole.left(length)).outcome, EventFileReading::Outcome::malformed)
            << "cut at " << length;
    }
}

TEST(EventFile, AFileNotWholeOrNotOursIsMalformedAndANewerOneIsNamed) {
    struct Case {
        const char* name;
        QByteArray bytes;
        EventFileReading::Outcome outcome;
    };
    // The header of a version-1 file; the cases append attempts and choices to it.
    const QByteArray head = R"({"venlorin-events":1,"device":"d","name":"n","written":"w",)";
    // One attempt with every field, which reads as it is.
    const QByteArray good = R"({"id":"x","at":"t","chapter":1,"question":2,"sentence":"s","typed":"t",)"
                            R"("correct":true,"mode":"typed","seconds":1,"graded":true,"rating":3,)"
                            R"("answer":"a","prompt":"p"})";
    auto attempts = [&](const QByteArray& attempt) {
        return head + R"("attempts":[)" + attempt + R"(],"choices":[]})";
    };
    // Removes one field together with the comma after it. Each field removed here is followed by
    // another, so a comma is always found.
    auto without = [&](const char* field) {
        QByteArray attempt = good;
        // For "id", at is 1 and end is the comma at 9, so remove(1, 9) drops "id":"x", and leaves
        // {"at":...
        const qsizetype at = attempt.indexOf(QByteArray("\"") + field + "\"");
        const qsizetype end = attempt.indexOf(',', at);
        return attempts(attempt.remove(at, end - at + 1));
    };
    // The version must be exactly the integer 1. Zero or text is malformed, while a larger number
    // is newer whatever follows. choices is required. acceptances and new_words may be absent, but
    // if present must be lists whose entries are whole. One bad entry spoils the whole file.
    const std::vector<Case> cases{
        {"the whole", attempts(good), EventFileReading::Outcome::read},
        {"not JSON", "hello", EventFileReading::Outcome::malformed},
        {"an array", "[1,2]", EventFileReading::Outcome::malformed},
        {"no version", R"({"device":"d","name":"n","written":"w","attempts":[],"choices":[]})",
         EventFileReading::Outcome::malformed},
        {"version 0",
         R"({"venlorin-events":0,"device":"d","name":"n","written":"w","attempts":[],"choices":[]})",
         EventFileReading::Outcome::malformed},
        {"version as text",
         R"({"venlorin-events":"1","device":"d","name":"n","written":"w","attempts":[],"choices":[]})",
         EventFileReading::Outcome::malformed},
        {"a newer version", R"({"venlorin-events":2,"something":"else"})", EventFileReading::Outcome::newer},
        {"no device", R"({"venlorin-events":1,"name":"n","written":"w","attempts":[],"choices":[]})",
         EventFileReading::Outcome::malformed},
        {"an empty device",
         R"({"venlorin-events":1,"device":"","name":"n","written":"w","attempts":[],"choices":[]})",
         EventFileReading::Outcome::malformed},
        {"no choices", head + R"("attempts":[]})", EventFileReading::Outcome::malformed},
        {"an attempt without id", without("id"), EventFileReading::Outcome::malformed},
        {"an attempt without sentence", without("sentence"), EventFileReading::Outcome::malformed},
        {"an attempt without correct", without("correct"), EventFileReading::Outcome::malformed},
        {"a fractional chapter", attempts(QByteArray(good).replace("\"chapter\":1", "\"chapter\":1.5")),
         EventFileReading::Outcome::malformed},
        {"a rating out of range", attempts(QByteArray(good).replace("\"rating\":3", "\"rating\":7")),
         EventFileReading::Outcome::malformed},
        {"a control character in an id",
         attempts(QByteArray(good).replace("\"id\":\"x\"", "\"id\":\"x\\n\"")),
         EventFileReading::Outcome::malformed},
        {"one good attempt and one bad",
         attempts(good + "," + QByteArray(good).replace("\"typed\":\"t\"", "\"typed\":5")),
         EventFileReading::Outcome::malformed},
        {"a choice without its mark",
         head + R"("attempts":[],"choices":[{"id":"c","sentence":"s","at":"t"}]})",
         EventFileReading::Outcome::malformed},
        // Written before accepted answers were kept, or with none to tell.
        {"no acceptances", head + R"("attempts":[],"choices":[]})", EventFileReading::Outcome::read},
        {"an acceptance",
         head + R"("attempts":[],"choices":[],"acceptances":[{"id":"e","sentence":"s","answer":"a",)"
                R"("attempt":"x","at":"t","accepted":true}]})",
         EventFileReading::Outcome::read},
        {"an acceptance without its answer",
         head + R"("attempts":[],"choices":[],"acceptances":[{"id":"e","sentence":"s","attempt":"x",)"
                R"("at":"t","accepted":true}]})",
         EventFileReading::Outcome::malformed},
        {"acceptances that are not a list", head + R"("attempts":[],"choices":[],"acceptances":{}})",
         EventFileReading::Outcome::malformed},
        {"a new word",
         head + R"("attempts":[],"choices":[],"new_words":[{"id":"w","word":"go","sentence":"s","at":"t",)"
                R"("added":true}]})",
         EventFileReading::Outcome::read},
        {"a new word that is empty",
         head + R"("attempts":[],"choices":[],"new_words":[{"id":"w","word":"","sentence":"s","at":"t",)"
                R"("added":true}]})",
         EventFileReading::Outcome::malformed},
    };
    for (const Case& c : cases) {
        const EventFileReading reading = readEventFile(c.bytes);
        EXPECT_EQ(reading.outcome, c.outcome) << c.name;
        // For any outcome but read, the batch must be empty.
        if (reading.outcome != EventFileReading::Outcome::read) {
            EXPECT_TRUE(reading.batch.empty()) << c.name << ": nothing of it is applied";
        }
    }
}

} // namespace
