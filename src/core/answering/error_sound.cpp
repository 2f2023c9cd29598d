/*
 * Plays the wrong-answer sound: a synthesized tone when the preferences ask for one, otherwise the
 * installation's MP3 error file, else its WAV file, else nothing.
 */
#include "core/answering/error_sound.hpp"

void playErrorSound(const Preferences& preferences, const InstallFolder& folder, SoundService& sound) {
    if (preferences.toneSynthesized) {
        sound.tone(preferences.toneFrequency, preferences.toneDuration);
    } else if (folder.exists("\\Error_voice\\1.mp3")) {
        sound.playMp3(folder.locate("\\Error_voice\\1.mp3"));
    } else if (folder.exists("\\Error_voice\\1.wav")) {
        sound.playWav(folder.locate("\\Error_voice\\1.wav"));
    }
}
