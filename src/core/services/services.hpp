#pragma once
// The operating-system services the logic uses, as small interfaces, so that tests can hand
// in recording or scripted fakes. The real ones live in the platform layer.
#include "core/text/text.hpp"

#include <chrono>
#include <filesystem>

enum class MessageKind { information, error, question };
enum class MessageAnswer { ok, yes, no };

// The title of a message box that has none of its own.
const Text& defaultMessageTitle();

// Application-modal message boxes without an owner window.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer show(MessageKind kind, const Text& message, const Text& title) = 0;
};

// A sentence read aloud for dictation: played `times` times with `pauseMs` of silence between the
// plays, at `pace` times its own speed with its pitch kept.
struct SentencePlay {
    int times = 1;
    int pauseMs = 0;
    double pace = 1.0;
    bool operator==(const SentencePlay&) const = default;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // Returns when the tone has ended.
    virtual void tone(int frequencyHz, int durationMs) = 0;
    // Ends the MP3 in progress, plays this one once in the background.
    virtual void playMp3(const std::filesystem::path& path) = 0;
    // Plays once in the background, overlapping whatever plays.
    virtual void playWav(const std::filesystem::path& path) = 0;
    // Ends every sound in progress, then plays the MP3 or WAV as `plan` says, in the background.
    // False when nobody will hear it: not a sound file, or no sound device.
    virtual bool playSentence(const std::filesystem::path& path, const SentencePlay& plan) = 0;
    virtual void stopAll() = 0;
};

class ProgramEndService {
public:
    virtual ~ProgramEndService() = default;
    // Ends the process with exit code 0. Only a test's fake returns; callers return right after it.
    virtual void endProgram() = 0;
};

class EventPumpService {
public:
    virtual ~EventPumpService() = default;
    // Handles the queued window events until the queue is empty.
    virtual void processPendingEvents() = 0;
};

// The speech-synthesis library, opened on its first use. Texts cross as GBK; the WAV path is the
// file system's own, so that any installation folder works.
class SpeechLibrary {
public:
    virtual ~SpeechLibrary() = default;
    // Opens the library once; empty when it and all its functions are there, else a message saying
    // which is missing.
    virtual Text load() = 0;
    // 1 when the voices are ready.
    virtual int setInitialization() = 0;
    // 0 on failure; otherwise the WAV file is complete.
    virtual int startSynthesis(const Text& text, const std::filesystem::path& wav, const Text& engine,
                               const Text& voice) = 0;
    // As startSynthesis, the voice speaking at `pace` times its own speed (0.5 to 1).
    virtual int startSynthesisAtPace(const Text& text, const std::filesystem::path& wav, const Text& engine,
                                     const Text& voice, double pace) = 0;
};

// Dresses every window of the program in a skin.
class SkinEngine {
public:
    virtual ~SkinEngine() = default;
    // From now on every window is drawn in the skin of that file, replacing the skin before; a
    // missing or unreadable file changes nothing.
    virtual void attach(const std::filesystem::path& skinFile) = 0;
    // The engine's extra visual effect, turned on after every attach.
    virtual void setAero(int on) = 0;
    // Back to the platform's own look.
    virtual void detach() = 0;
};

// The first-run agreement: whether it was accepted on this computer, and asking for it.
class AgreementService {
public:
    virtual ~AgreementService() = default;
    // The marker of an earlier acceptance is there (as a file or a folder).
    virtual bool accepted() = 0;
    // Shows the agreement and waits for the learner; true when accepted.
    virtual bool ask() = 0;
    // Writes the marker; a failure is silent and the agreement is shown again at the next start.
    virtual void remember() = 0;
};

// A held combination pressed: the id it was registered under, and whether it came with Shift
// added through its companion.
struct HotkeyPress {
    int id = 0;
    bool withShift = false;
};

// System-wide hotkeys: a combination pressed anywhere on the desktop reaches the main window as
// the id it was registered under, and not the program in front.
class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    // modifierCode: the sum of 1 CTRL, 2 SHIFT, 4 ALT for 0 to 7, any other number a mask of the
    // platform's flags (1 ALT, 2 CTRL, 4 SHIFT, 8 WIN); keyCode: a Windows virtual-key code.
    // Every call takes the next id of one counter for the program, starting at 33001, and gives it
    // when the combination is now held; 0 when it is refused (taken by this or another program,
    // not mappable, or no system-wide hotkeys on this platform).
    virtual int registerHotkey(int modifierCode, int keyCode) = 0;
    // Frees the combination held under `id`, and its Shift companion; false when none is.
    virtual bool unregisterHotkey(int id) = 0;
    // Holds (or frees) the combination held under `id` with Shift added, outside the counter; its
    // presses arrive as `id` with Shift. False when it is not held after a hold: `id` holds
    // nothing, the combination has Shift already, or the shifted one is taken.
    virtual bool holdShifted(int id, bool hold) = 0;
};

// The time of day, for the learning record.
class ClockService {
public:
    virtual ~ClockService() = default;
    virtual std::chrono::sys_time<std::chrono::milliseconds> now() = 0;
};
