/*
 * Wraps an SdlSoundService: each request is passed on and one line describing it is appended to
 * the log file. Play requests are logged after the call, so the line can say whether the sound
 * started and a device hears it. Tone and stop are logged before the call, and tone blocks for its
 * whole length. Each line opens the file anew in append mode, so a log that cannot be opened just
 * loses that line.
 */
#include "platform/sound/sound_log.hpp"

#include <fstream>
#include <locale>
#include <sstream>
#include <string>

LoggedSoundService::LoggedSoundService(std::filesystem::path log) : log_(std::move(log)) {}

void LoggedSoundService::write(const std::string& line) const {
    std::ofstream(log_, std::ios::app) << line << '\n';
}

void LoggedSoundService::tone(int frequencyHz, int durationMs) {
    write("tone " + std::to_string(frequencyHz) + " Hz " + std::to_string(durationMs) + " ms");
    sound_.tone(frequencyHz, durationMs);
}

void LoggedSoundService::playMp3(const std::filesystem::path& path) {
    sound_.playMp3(path);
    // The line reads "playing" only when the service reports this path as the MP3 now playing and
    // a real device is open. A missing file, a non-MP3 or the dummy driver gives "silent".
    write("mp3 " + path.string() + (sound_.musicPath() == path && sound_.audible() ? " playing" : " silent"));
}

void LoggedSoundService::playWav(const std::filesystem::path& path) {
    // Counted before the call, so a rise afterwards shows that this WAV started.
    const int before = sound_.wavsPlaying();
    sound_.playWav(path);
    write("wav " + path.string() +
          (sound_.wavsPlaying() > before && sound_.audible() ? " playing" : " silent"));
}

bool LoggedSoundService::playSentence(const std::filesystem::path& path, const SentencePlay& plan) {
    const bool heard = sound_.playSentence(path, plan);
    std::ostringstream line;
    // The classic locale keeps the pace printed as, for example, 0.75 with a dot, whatever the
    // global locale is.
    line.imbue(std::locale::classic());
    // The length played, pauses included, tells whether the pace and the repetitions took effect.
    line << "sentence " << path.string() << " x" << plan.times << " pause " << plan.pauseMs << " ms pace "
         << plan.pace << ' ' << sound_.sentenceMs() << " ms" << (heard ? " playing" : " silent");
    write(line.str());
    return heard;
}

void LoggedSoundService::stopAll() {
    write("stop");
    sound_.stopAll();
}
