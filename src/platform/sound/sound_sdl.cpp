#include "platform/sound/sound_sdl.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <wav.hpp>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "core/installation/whole_file.hpp"
#include "platform/sound/sentence_audio.hpp"
#include "platform/sound/sound_formats.hpp"

namespace {

using sound_formats::Bytes;
using Clock = std::chrono::steady_clock;

constexpr int outputRate = 44100;
// Far beyond any recording or error sound; a larger file is not read into memory.
constexpr std::size_t maxSoundFileBytes = 256u << 20;
// A sentence is decoded whole before it plays: minutes of MP3, a minute and a half of CD-quality WAV.
constexpr std::size_t maxSentenceFileBytes = 16u << 20;

std::optional<Bytes> readSoundFile(const std::filesystem::path& path,
                                   std::size_t maxBytes = maxSoundFileBytes) {
    if (path.empty()) {
        return std::nullopt;
    }
    const wholefile::Contents file = wholefile::read(path, maxBytes);
    if (file.status != wholefile::Contents::Status::read) {
        return std::nullopt;
    }
    return Bytes(file.bytes.begin(), file.bytes.end());
}

// Whether its chunks hold sound is for SDL's WAV loader to judge.
bool isRiffWave(const Bytes& bytes) {
    return wav::isRiffWave(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SDL_RWops* readerOf(const Bytes& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

#if defined(__linux__)
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA prints its failure to stderr before SDL moves on to the next
// driver. The library stays loaded so that the silent handler stays in place.
void silenceAlsaErrors() {
#if defined(__linux__)
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (alsa == nullptr) {
        return;
    }
    if (auto* setHandler =
            reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaError);
    }
#endif
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(outputRate, AUDIO_S16SYS, 2, 1024) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool openDummyDevice() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

bool stillPlaying(int channel, const Mix_Chunk* chunk) {
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

} // namespace

int SdlSoundService::toneDurationMs(int frequencyHz, int durationMs) {
    if (frequencyHz < minToneFrequencyHz || frequencyHz > maxToneFrequencyHz || durationMs <= 0) {
        return 0;
    }
    return std::min(durationMs, maxToneDurationMs);
}

SdlSoundService::~SdlSoundService() {
    if (!opened()) {
        return;
    }
    stopAll();
    sentence_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundService::openAudio() {
    if (audio_ == Audio::notOpened) {
        // SDL would otherwise take SIGINT and SIGTERM over, and they would no longer end the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        silenceAlsaErrors();
        if (openDevice()) {
            audio_ = Audio::open;
        } else {
            // Sounds still take their time without a device, so that what waits for them waits alike.
            audio_ = openDummyDevice() ? Audio::openWithoutDevice : Audio::unavailable;
        }
    }
    return opened();
}

bool SdlSoundService::opened() const {
    return audio_ == Audio::open || audio_ == Audio::openWithoutDevice;
}

void SdlSoundService::tone(int frequencyHz, int durationMs) {
    const int ms = toneDurationMs(frequencyHz, durationMs);
    if (ms == 0) {
        return;
    }
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    if (openAudio()) {
        int rate = outputRate;
        Mix_QuerySpec(&rate, nullptr, nullptr);
        const Bytes wav = sound_formats::sineWav(frequencyHz, ms, rate);
        chunk = Mix_LoadWAV_RW(readerOf(wav), 1);
        channel = chunk != nullptr ? playOnFreeChannel(chunk) : -1;
    }
    // The clock, not the device, decides the length, so the wait is the same without sound.
    std::this_thread::sleep_until(end);
    // The device may run a buffer behind the clock; let it finish the tone, within reason.
    const Clock::time_point latest = end + std::chrono::milliseconds(250);
    while (channel >= 0 && stillPlaying(channel, chunk) && Clock::now() < latest) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
    }
}

void SdlSoundService::playMp3(const std::filesystem::path& path) {
    freeMusic();
    std::optional<Bytes> bytes = readSoundFile(path);
    // The decoder would print its complaints about a file that is no MP3 on stderr.
    if (!bytes || !sound_formats::isMp3(*bytes) || !openAudio()) {
        return;
    }
    musicBytes_ = std::move(*bytes);
    music_ = Mix_LoadMUSType_RW(readerOf(musicBytes_), MUS_MP3, 1);
    if (music_ == nullptr || Mix_PlayMusic(music_, 1) != 0) {
        freeMusic();
        return;
    }
    musicPath_ = path;
}

void SdlSoundService::playWav(const std::filesystem::path& path) {
    freeFinishedWavs();
    const std::optional<Bytes> bytes = readSoundFile(path);
    if (!bytes || !isRiffWave(*bytes) || !openAudio()) {
        return;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(readerOf(*bytes), 1);
    if (chunk == nullptr) {
        return;
    }
    const int channel = playOnFreeChannel(chunk);
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return;
    }
    const auto index = static_cast<std::size_t>(channel);
    if (wavs_.size() <= index) {
        wavs_.resize(index + 1, nullptr);
    }
    // A WAV that ended on this channel since the sweep above.
    if (wavs_[index] != nullptr) {
        Mix_FreeChunk(wavs_[index]);
    }
    wavs_[index] = chunk;
}

bool SdlSoundService::playSentence(const std::filesystem::path& path, const SentencePlay& plan) {
    stopAll();
    sentenceChannel_ = -1;
    const std::optional<Bytes> file = readSoundFile(path, maxSentenceFileBytes);
    if (!file || !openAudio() || !prepareSentence(path, *file, sentence_audio::withinLimits(plan))) {
        return false;
    }
    sentenceChannel_ = playOnFreeChannel(sentence_->chunk.get());
    return sentenceChannel_ >= 0 && audible();
}

bool SdlSoundService::prepareSentence(const std::filesystem::path& path, const Bytes& file,
                                      const SentencePlay& plan) {
    if (sentence_ && sentence_->path == path && sentence_->plan == plan && sentence_->file == file) {
        return true;
    }
    sentence_.reset();
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    // Mix_OpenAudio lets the device change the rate and the channels, never the sample format.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        return false;
    }
    ++sentenceDecodes_;
    std::optional<wav::Pcm> assembled = sentence_audio::prepared(file, plan, channels, rate);
    if (!assembled) {
        return false;
    }
    auto sentence = std::make_unique<Sentence>();
    sentence->lengthMs = sentence_audio::lengthMs(*assembled);
    sentence->samples = std::move(assembled->samples);
    sentence->chunk.reset(
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sentence->samples.data()),
                          static_cast<Uint32>(sentence->samples.size() * sizeof(std::int16_t))));
    if (!sentence->chunk) {
        return false;
    }
    sentence->path = path;
    sentence->file = file;
    sentence->plan = plan;
    sentence_ = std::move(sentence);
    return true;
}

void SdlSoundService::stopAll() {
    if (!opened()) {
        return;
    }
    Mix_HaltChannel(-1);
    freeMusic();
    freeFinishedWavs();
}

int SdlSoundService::playOnFreeChannel(Mix_Chunk* chunk) {
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        return channel;
    }
    Mix_AllocateChannels(std::max(8, 2 * Mix_AllocateChannels(-1)));
    return Mix_PlayChannel(-1, chunk, 0);
}

void SdlSoundService::freeFinishedWavs() {
    for (std::size_t channel = 0; channel < wavs_.size(); ++channel) {
        Mix_Chunk*& chunk = wavs_[channel];
        if (chunk != nullptr && !stillPlaying(static_cast<int>(channel), chunk)) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }
}

void SdlSoundService::freeMusic() {
    if (music_ != nullptr) {
        Mix_FreeMusic(music_); // halts it first when it plays
        music_ = nullptr;
    }
    musicBytes_ = {};
    musicPath_.clear();
}

bool SdlSoundService::musicPlaying() const {
    return opened() && music_ != nullptr && Mix_PlayingMusic() != 0;
}

std::filesystem::path SdlSoundService::musicPath() const {
    return musicPlaying() ? musicPath_ : std::filesystem::path();
}

int SdlSoundService::wavsPlaying() const {
    int playing = 0;
    for (std::size_t channel = 0; channel < wavs_.size(); ++channel) {
        if (wavs_[channel] != nullptr && stillPlaying(static_cast<int>(channel), wavs_[channel])) {
            ++playing;
        }
    }
    return playing;
}

bool SdlSoundService::sentencePlaying() const {
    return opened() && sentence_ && sentenceChannel_ >= 0 &&
           stillPlaying(sentenceChannel_, sentence_->chunk.get());
}

long long SdlSoundService::sentenceMs() const {
    return sentence_ && sentenceChannel_ >= 0 ? sentence_->lengthMs : 0;
}

std::size_t SdlSoundService::wavsHeld() const {
    return static_cast<std::size_t>(
        std::count_if(wavs_.begin(), wavs_.end(), [](const Mix_Chunk* c) { return c; }));
}
