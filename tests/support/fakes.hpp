#pragma once
// Recording and scripted stand-ins for the platform services and the main window.
#include "core/services/agreement_service.hpp"
#include "core/services/hotkey_service.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "core/services/skin_engine.hpp"
#include "core/services/sound_service.hpp"
#include "core/services/speech_library.hpp"
#include "core/trainer/trainer.hpp"
#include "support/memory_record.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ShownMessage {
    MessageKind kind;
    Text message;
    Text title;
};

class FakeMessageBoxes : public MessageBoxService {
public:
    MessageAnswer show(MessageKind kind, const Text& message, const Text& title) override {
        shown.push_back({kind, message, title});
        if (kind != MessageKind::question) {
            return MessageAnswer::ok;
        }
        if (answers.empty()) {
            return MessageAnswer::yes;
        }
        const MessageAnswer next = answers.front();
        answers.pop_front();
        return next;
    }
    std::vector<ShownMessage> shown;
    // Answers for the next question boxes, in order; Yes when none is left.
    std::deque<MessageAnswer> answers;
};

struct SoundCall {
    std::string what; // "tone", "mp3", "wav", "sentence", "stop"
    std::filesystem::path path;
    int frequency = 0;
    int duration = 0;
    SentencePlay plan{};
};

class FakeSound : public SoundService {
public:
    void tone(int frequencyHz, int durationMs) override {
        calls.push_back({"tone", {}, frequencyHz, durationMs});
    }
    void playMp3(const std::filesystem::path& path) override { calls.push_back({"mp3", path}); }
    void playWav(const std::filesystem::path& path) override { calls.push_back({"wav", path}); }
    bool playSentence(const std::filesystem::path& path, const SentencePlay& plan) override {
        calls.push_back({"sentence", path, 0, 0, plan});
        return deviceThere;
    }
    void stopAll() override { calls.push_back({"stop", {}}); }
    std::vector<SoundCall> calls;
    // False: a sentence is played to no device.
    bool deviceThere = true;
};

class FakeProgramEnd : public ProgramEndService {
public:
    void endProgram() override { ++ended; }
    int ended = 0;
};

class CountingEventPump : public EventPumpService {
public:
    void processPendingEvents() override {
        ++runs;
        if (queued) {
            queued();
        }
    }
    int runs = 0;
    // What the learner did meanwhile: handled when the events are processed.
    std::function<void()> queued;
};

struct Synthesis {
    Text text;
    std::filesystem::path wav;
    Text engine;
    Text voice;
    double pace = 1.0;
};

class FakeSpeechLibrary : public SpeechLibrary {
public:
    Text load() override {
        ++loads;
        return problem;
    }
    int setInitialization() override {
        ++initializations;
        return initialization;
    }
    int startSynthesis(const Text& text, const std::filesystem::path& wav, const Text& engine,
                       const Text& voice) override {
        syntheses.push_back({text, wav, engine, voice});
        return synthesis;
    }
    int startSynthesisAtPace(const Text& text, const std::filesystem::path& wav, const Text& engine,
                             const Text& voice, double pace) override {
        syntheses.push_back({text, wav, engine, voice, pace});
        return synthesis;
    }
    // Scripted answers.
    Text problem;
    int initialization = 1;
    int synthesis = 1;
    int loads = 0;
    int initializations = 0;
    std::vector<Synthesis> syntheses;
};

class FakeSkins : public SkinEngine {
public:
    void attach(const std::filesystem::path& skinFile) override {
        calls.push_back("attach " + skinFile.string());
    }
    void setAero(int on) override { calls.push_back("aero " + std::to_string(on)); }
    void detach() override { calls.push_back("detach"); }
    std::vector<std::string> calls;
};

// An agreement accepted on an earlier start, unless a test says otherwise.
class FakeAgreement : public AgreementService {
public:
    bool accepted() override { return markerPresent; }
    bool ask() override {
        ++asked;
        return answer;
    }
    void remember() override { ++remembered; }
    bool markerPresent = true;
    bool answer = true;
    int asked = 0;
    int remembered = 0;
};

// Behaves as the desktop's hotkeys do: one id counter, combinations held by other programs and
// by this one refused, key code 0 refused.
class FakeHotkeys : public HotkeyService {
public:
    int registerHotkey(int modifierCode, int keyCode) override {
        const int id = nextId++;
        const std::pair combination{modifierCode, keyCode};
        const bool free = keyCode != 0 && std::find(takenElsewhere.begin(), takenElsewhere.end(),
                                                    combination) == takenElsewhere.end();
        const bool accepted = free && !combinationHeld(combination);
        calls.push_back("register " + std::to_string(modifierCode) + "/" + std::to_string(keyCode) + " " +
                        (accepted ? std::to_string(id) : "refused"));
        if (!accepted) {
            return 0;
        }
        held.emplace_back(id, combination);
        return id;
    }
    bool unregisterHotkey(int id) override {
        calls.push_back("unregister " + std::to_string(id));
        const auto found =
            std::find_if(held.begin(), held.end(), [id](const auto& entry) { return entry.first == id; });
        if (found == held.end()) {
            return false;
        }
        held.erase(found);
        shifted.erase(id);
        return true;
    }
    // Shift is 2 in the codes 0 to 7 and 4 in the flags above them.
    bool holdShifted(int id, bool hold) override {
        shifted.erase(id);
        const std::optional<std::pair<int, int>> combination = combinationOf(id);
        if (!hold || !combination) {
            return false;
        }
        const auto [modifierCode, keyCode] = *combination;
        const int shift = modifierCode <= 7 ? 2 : 4;
        const std::pair companion{modifierCode | shift, keyCode};
        const bool free =
            std::find(takenElsewhere.begin(), takenElsewhere.end(), companion) == takenElsewhere.end() &&
            !combinationHeld(companion);
        if ((modifierCode & shift) != 0 || !free) {
            return false;
        }
        shifted[id] = companion;
        return true;
    }
    bool combinationHeld(const std::pair<int, int>& combination) const {
        return std::any_of(held.begin(), held.end(),
                           [&](const auto& entry) { return entry.second == combination; }) ||
               std::any_of(shifted.begin(), shifted.end(),
                           [&](const auto& entry) { return entry.second == combination; });
    }
    // The combination held under `id`, or none.
    std::optional<std::pair<int, int>> combinationOf(int id) const {
        for (const auto& [heldId, combination] : held) {
            if (heldId == id) {
                return combination;
            }
        }
        return std::nullopt;
    }

    int nextId = 33001;
    std::vector<std::pair<int, int>> takenElsewhere;
    std::vector<std::pair<int, std::pair<int, int>>> held;
    // The Shift companions held, by the id of the combination they go with.
    std::map<int, std::pair<int, int>> shifted;
    std::vector<std::string> calls;
};

// A clock that moves only when a test moves it.
class FakeClock : public ClockService {
public:
    std::chrono::sys_time<std::chrono::milliseconds> now() override { return time; }
    // 2026-12-12 08:00 UTC.
    std::chrono::sys_time<std::chrono::milliseconds> time{std::chrono::milliseconds(1'797'062'400'000)};
};

struct FakeServices {
    FakeMessageBoxes messages;
    FakeSound sound;
    FakeProgramEnd end;
    CountingEventPump events;
    FakeSpeechLibrary speech;
    FakeSkins skins;
    FakeAgreement agreement;
    FakeHotkeys hotkeys;
    MemoryRecord record;
    FakeClock clock;
    TrainerServices services() { return {messages, sound, end, events, speech, agreement, record, clock}; }
};

// The main window as the trainer sees it: what it was last told to show.
class FakeView : public TrainerView {
public:
    void setStatus(const Text& text) override {
        status = text;
        statuses.push_back(text);
    }
    void showChapterHeading(const Text& text) override { heading = text; }
    void showTopic(const Text& text) override { topic = text; }
    void showPrompt(const Text& text) override { prompt = text; }
    void showExpectedAnswer(const Text& text) override {
        expectedAnswer = text;
        marks.clear();
    }
    void showMarkedAnswer(const std::vector<WordPiece>& shown) override {
        marks = shown;
        expectedAnswer.clear();
    }
    void showAnswerRevealed(bool on) override { revealed = on; }
    void offerOwnAnswer(bool offered) override { ownAnswerOffered = offered; }
    void askToRetype(bool asking) override {
        askingToRetype = asking;
        if (asking) {
            answer.clear();
        }
    }
    void setAnswerText(const Text& text) override { answer = text; }
    void appendToAnswer(const Text& words) override { answer += words; }
    void focusAnswer() override { ++answerFocused; }
    void setQuestionListLength(int count) override {
        listLength = count;
        selected = count == 0 ? -1 : std::min(selected, count - 1);
    }
    void selectQuestionListItem(int index) override {
        selected = listLength == 0 ? -1 : std::clamp(index, -1, listLength - 1);
    }
    void setWordSlot(int slot, const Text& word) override {
        wordSlots.at(static_cast<std::size_t>(slot - 1)) = word;
    }
    void showWordGrid(bool shown) override { gridShown = shown; }
    void showReviewing(bool on) override { reviewing = on; }
    void showRecordKept(bool kept) override { recordKept = kept; }
    void showDictation(bool on) override { dictating = on; }

    // `answer` is the answer box: what the trainer put there, or what a test typed.
    Text status, heading, topic, prompt, expectedAnswer, answer;
    bool dictating = false;
    // The marked answer while it is shown.
    std::vector<WordPiece> marks;
    // Every status in the order shown.
    std::vector<Text> statuses;
    bool revealed = false;
    bool askingToRetype = false;
    bool ownAnswerOffered = false;
    bool gridShown = true;
    bool reviewing = false;
    bool recordKept = true;
    int listLength = 0;
    // How often the answer box was given the keyboard focus.
    int answerFocused = 0;
    // The question list's selection, as the trainer left it or a test picked it.
    int selected = -1;
    std::array<Text, 30> wordSlots{};
};
