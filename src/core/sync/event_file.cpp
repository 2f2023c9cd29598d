/*
 * Turns an EventBatch into one compact JSON object and back, checking every field on the way in.
 * Writing puts the version under its own key beside the device fields, the attempts and the
 * choices, and adds acceptances and new words only when there are any. Reading reports a file it
 * cannot parse, with no usable version, or with any bad field or element as malformed. It reports
 * a version above eventFileVersion as newer without reading further, and otherwise returns a
 * filled batch. The per-kind object and Of pairs share the ASCII, UTF-8 and integer checks below.
 */
#include "core/sync/event_file.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace {

const QString versionKey = QStringLiteral("venlorin-events");

QString qText(const Text& text) {
    // Each byte becomes one character. Read back through asciiOf, which accepts only printable
    // ASCII.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
QString qText(const Utf8Text& text) {
    return QString::fromUtf8(text.bytes().data(), static_cast<qsizetype>(text.bytes().size()));
}

// Ids, times and modes are ASCII; anything else in them makes the file malformed.
std::optional<Text> asciiOf(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    for (const QChar c : text) {
        // Control characters and anything past '~' are refused, so the toLatin1 conversion below
        // loses nothing.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            return std::nullopt;
        }
    }
    const QByteArray bytes = text.toLatin1();
    return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<Utf8Text> utf8Of(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const QByteArray bytes = value.toString().toUtf8();
    return Utf8Text(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::optional<int> integerOf(const QJsonValue& value) {
    // Only whole numbers within ±1e9 pass: 3.0 gives 3, while 2.5, 1e10, a string or a missing
    // value give nothing. A non-number yields NaN, which also fails the floor test, and the bound
    // keeps the cast to int in range.
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || std::floor(number) != number || std::abs(number) > 1e9) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

QJsonObject attemptObject(const SharedAttempt& shared) {
    const Attempt& a = shared.attempt;
    return QJsonObject{{"id", qText(shared.id)},
                       {"at", qText(a.at)},
                       {"chapter", a.chapter},
                       {"question", a.question},
                       {"sentence", qText(a.sentence)},
                       {"typed", qText(a.typed)},
                       {"correct", a.correct},
                       {"mode", qText(a.mode)},
                       {"seconds", a.seconds},
                       {"graded", a.graded},
                       {"rating", a.rating},
                       {"answer", qText(shared.answer)},
                       {"prompt", qText(shared.prompt)}};
}

std::optional<SharedAttempt> attemptOf(const QJsonValue& value) {
    // All fields are looked up before the object check. toObject of a non-object gives an empty
    // object, so every lookup fails and the check below refuses it.
    const QJsonObject o = value.toObject();
    const auto id = asciiOf(o["id"]);
    const auto at = asciiOf(o["at"]);
    const auto mode = asciiOf(o["mode"]);
    const auto chapter = integerOf(o["chapter"]);
    const auto question = integerOf(o["question"]);
    const auto rating = integerOf(o["rating"]);
    const auto sentence = utf8Of(o["sentence"]);
    const auto typed = utf8Of(o["typed"]);
    const auto answer = utf8Of(o["answer"]);
    const auto prompt = utf8Of(o["prompt"]);
    // A rating outside 0..4, an empty id, or correct, graded or seconds of the wrong JSON type
    // refuses the attempt. Empty sentence, typed, answer or prompt texts are allowed.
    if (!value.isObject() || !id || id->empty() || !at || !mode || !chapter || !question || !rating ||
        *rating < 0 || *rating > 4 || !sentence || !typed || !answer || !prompt || !o["correct"].isBool() ||
        !o["graded"].isBool() || !o["seconds"].isDouble()) {
        return std::nullopt;
    }
    return SharedAttempt{*id,
                         Attempt{*at, *chapter, *question, *sentence, *typed, o["correct"].toBool(), *mode,
                                 o["seconds"].toDouble(), o["graded"].toBool(), *rating},
                         *answer, *prompt};
}

QJsonObject choiceObject(const MasteryChoice& choice) {
    return QJsonObject{{"id", qText(choice.id)},
                       {"sentence", qText(choice.sentence)},
                       {"at", qText(choice.at)},
                       {"mastered", choice.mastered}};
}

std::optional<MasteryChoice> choiceOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    const auto id = asciiOf(o["id"]);
    const auto sentence = utf8Of(o["sentence"]);
    const auto at = asciiOf(o["at"]);
    // A choice needs a non-empty id, a sentence and time that are strings, and a boolean mastered.
    if (!value.isObject() || !id || id->empty() || !sentence || !at || !o["mastered"].isBool()) {
        return std::nullopt;
    }
    return MasteryChoice{*id, *sentence, *at, o["mastered"].toBool()};
}

QJsonObject acceptanceObject(const AnswerAcceptance& acceptance) {
    return QJsonObject{{"id", qText(acceptance.id)},         {"sentence", qText(acceptance.sentence)},
                       {"answer", qText(acceptance.answer)}, {"attempt", qText(acceptance.attempt)},
                       {"at", qText(acceptance.at)},         {"accepted", acceptance.accepted}};
}

std::optional<AnswerAcceptance> acceptanceOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    const auto id = asciiOf(o["id"]);
    const auto sentence = utf8Of(o["sentence"]);
    const auto answer = utf8Of(o["answer"]);
    const auto attempt = asciiOf(o["attempt"]);
    const auto at = asciiOf(o["at"]);
    if (!value.isObject() || !id || id->empty() || !sentence || !answer || !attempt || !at ||
        !o["accepted"].isBool()) {
        return std::nullopt;
    }
    return AnswerAcceptance{*id, *sentence, *answer, *attempt, *at, o["accepted"].toBool()};
}

QJsonObject newWordObject(const NewWordEvent& event) {
    return QJsonObject{{"id", qText(event.id)},
                       {"word", qText(event.word)},
                       {"sentence", qText(event.sentence)},
                       {"at", qText(event.at)},
                       {"added", event.added}};
}

std::optional<NewWordEvent> newWordOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    const auto id = asciiOf(o["id"]);
    const auto word = utf8Of(o["word"]);
    const auto sentence = utf8Of(o["sentence"]);
    const auto at = asciiOf(o["at"]);
    // A new word must have a non-empty word. Its sentence may be empty.
    if (!value.isObject() || !id || id->empty() || !word || word->empty() || !sentence || !at ||
        !o["added"].isBool()) {
        return std::nullopt;
    }
    return NewWordEvent{*id, *word, *sentence, *at, o["added"].toBool()};
}

// Every element made, or none: a file is applied whole or not at all.
template <typename T, typename Make> bool allOf(const QJsonValue& value, std::vector<T>& into, Make make) {
    // On failure, the elements already pushed stay in `into`. readEventFile then returns a default
    // reading, so that batch is dropped whole.
    if (!value.isArray()) {
        return false;
    }
    for (const QJsonValue& element : value.toArray()) {
        std::optional<T> made = make(element);
        if (!made) {
            return false;
        }
        into.push_back(std::move(*made));
    }
    return true;
}

template <typename T, typename Make> QJsonArray arrayOf(const std::vector<T>& items, Make make) {
    QJsonArray array;
    for (const T& item : items) {
        array.append(make(item));
    }
    return array;
}

// A list kept only where there is something in it: none is an empty list.
template <typename T, typename Make>
bool allOfOptional(const QJsonObject& file, const char* key, std::vector<T>& into, Make make) {
    // An absent key counts as an empty list. This matches writeEventFile, which leaves empty
    // acceptance and new-word lists out.
    return !file.contains(QLatin1String(key)) || allOf(file[QLatin1String(key)], into, make);
}

} // namespace

QByteArray writeEventFile(const EventBatch& batch) {
    QJsonObject file{{versionKey, eventFileVersion},
                     {"device", qText(batch.device)},
                     {"name", qText(batch.deviceName)},
                     {"written", qText(batch.written)},
                     {"attempts", arrayOf(batch.attempts, attemptObject)},
                     {"choices", arrayOf(batch.choices, choiceObject)}};
    // Only where there are some: a file without them reads as it did before they were kept.
    for (const auto& [key, list] : {std::pair{"acceptances", arrayOf(batch.acceptances, acceptanceObject)},
                                    std::pair{"new_words", arrayOf(batch.newWords, newWordObject)}}) {
        if (!list.isEmpty()) {
            file.insert(QLatin1String(key), list);
        }
    }
    // One flat object. The version sits beside the other keys rather than wrapping them.
    return QJsonDocument(file).toJson(QJsonDocument::Compact);
}

EventFileReading readEventFile(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A default reading is malformed, with an empty batch.
        return {};
    }
    const QJsonObject file = document.object();
    const std::optional<int> version = integerOf(file[versionKey]);
    // A missing, fractional or below-1 version is malformed. A version of 2 against
    // eventFileVersion 1 comes back as newer, with nothing read from the batch.
    if (!version || *version < 1) {
        return {};
    }
    if (*version > eventFileVersion) {
        return {EventFileReading::Outcome::newer, {}};
    }
    EventFileReading reading{EventFileReading::Outcome::read, {}};
    EventBatch& batch = reading.batch;
    const auto device = asciiOf(file["device"]);
    const auto name = utf8Of(file["name"]);
    const auto written = asciiOf(file["written"]);
    // Attempts and choices must be arrays even when empty, so a file missing either is malformed.
    // The device id must also be non-empty.
    if (!device || device->empty() || !name || !written ||
        !allOf(file["attempts"], batch.attempts, attemptOf) ||
        !allOf(file["choices"], batch.choices, choiceOf) ||
        !allOfOptional(file, "acceptances", batch.acceptances, acceptanceOf) ||
        !allOfOptional(file, "new_words", batch.newWords, newWordOf)) {
        return {};
    }
    // The device fields are set only after every list has been made, so a read outcome always
    // comes with a complete batch.
    batch.device = *device;
    batch.deviceName = *name;
    batch.written = *written;
    return reading;
}
