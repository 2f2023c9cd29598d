#pragma once
// The sound service on SDL_mixer: the one MP3 on the music channel, WAVs, the tone and the
// dictation sentence on sample channels. The audio device opens on first use; without one, SDL's
// dummy driver stands in, so timing and bookkeeping behave the same and nothing is heard.
#include "core/services/sound_service.hpp"

#include <SDL_mixer.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SdlSoundService final : public SoundService {
public:
    static constexpr int minToneFrequencyHz = 37;
    static constexpr int maxToneFrequencyHz = 32767;
    // A typo in the settings must not freeze the window for hours.
    static constexpr int maxToneDurationMs = 10'000;

    // How long tone() sounds and blocks: 0 when it gives no tone at all.
    static int toneDurationMs(int frequencyHz, int durationMs);

    SdlSoundService() = default;
    ~SdlSoundService() override;
    SdlSoundService(const SdlSoundService&) = delete;
    SdlSoundService& operator=(const SdlSoundService&) = delete;

    void tone(int frequencyHz, int durationMs) override;
    void playMp3(const std::filesystem::path& path) override;
    void playWav(const std::filesystem::path& path) override;
    bool playSentence(const std::filesystem::path& path, const SentencePlay& plan) override;
    void stopAll() override;

    // False while it plays to no device (none could be opened); the sound log says so.
    bool audible() const { return audio_ != Audio::openWithoutDevice; }

    // For tests.
    bool musicPlaying() const;
    // The path playMp3 was given for the MP3 that is playing; empty when none plays.
    std::filesystem::path musicPath() const;
    int wavsPlaying() const;
    // WAVs still held in memory, playing or waiting to be freed.
    std::size_t wavsHeld() const;
    bool sentencePlaying() const;
    // How long the sentence playSentence last started lasts, its pauses included; 0 when it
    // started none.
    long long sentenceMs() const;
    // Sentences read and decoded so far, replays from the cache not counted.
    int sentenceDecodes() const { return sentenceDecodes_; }

private:
    enum class Audio { notOpened, open, openWithoutDevice, unavailable };

    bool openAudio();
    bool opened() const;
    // On a free channel, allocating more when all are busy; -1 when it cannot play.
    int playOnFreeChannel(Mix_Chunk* chunk);
    // Finished WAVs are freed here, on our thread: the mixer's finished callback runs on the
    // audio thread, where freeing would race the mixer.
    void freeFinishedWavs();
    void freeMusic();
    // The sentence of this file and plan, assembled; the cached one when neither has changed.
    bool prepareSentence(const std::filesystem::path& path, const std::vector<std::uint8_t>& file,
                         const SentencePlay& plan);

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // The last sentence played, kept for a replay. The chunk only points into `samples`, and
    // goes before them.
    struct Sentence {
        std::filesystem::path path;
        // The file's contents, not its time stamp, tell a rewritten file: the synthesis rewrites
        // one file for every sentence, often within the time stamp's resolution.
        std::vector<std::uint8_t> file;
        SentencePlay plan;
        std::vector<std::int16_t> samples;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        long long lengthMs = 0;
    };

    Audio audio_ = Audio::notOpened;
    Mix_Music* music_ = nullptr;
    // The decoder reads the MP3 from here while it plays.
    std::vector<std::uint8_t> musicBytes_;
    std::filesystem::path musicPath_;
    // Indexed by channel.
    std::vector<Mix_Chunk*> wavs_;
    std::unique_ptr<Sentence> sentence_;
    // Where the sentence plays; -1 when it was not started.
    int sentenceChannel_ = -1;
    int sentenceDecodes_ = 0;
};
