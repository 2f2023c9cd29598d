/*
 * Makes one question's recording as a chain of steps. The speech library writes a WAV file into
 * the scratch folder, which is read back, parsed, encoded to MP3 and written into place, and the
 * first step that fails decides the outcome. While the WAV file exists, it is registered for
 * removal on a signal.
 */
#include "record_question.hpp"

#include "core/chapter_files/chapter_paths.hpp"
#include "core/installation/whole_file.hpp"
#include "mp3_encoding.hpp"
#include "recording_file.hpp"

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace record {

namespace {
// Far beyond any sentence (an hour of speech); a larger file is not the library's.
constexpr std::size_t maxSpeechBytes = 256u << 20;
} // namespace

JobResult recordQuestion(const RecordingSetup& setup, int question, const Text& answer) {
    const std::filesystem::path wav = setup.scratch / ("question_" + std::to_string(question) + ".wav");
    removeOnSignal(CleanupSlot::speech, wav);
    const bool spoken = setup.library->synthesize(answer, wav, setup.engine, setup.voice);
    // The file is read before it is unlinked. It is unlinked whether or not synthesis succeeded,
    // so nothing accumulates in scratch. A file over maxSpeechBytes does not get the read status.
    const wholefile::Contents speech = spoken ? wholefile::read(wav, maxSpeechBytes) : wholefile::Contents{};
    ::unlink(wav.c_str());
    forgetOnSignal(CleanupSlot::speech);
    if (!spoken) {
        return {Outcome::unspeakable, 0};
    }
    const std::optional<wav::Pcm> sound =
        speech.status == wholefile::Contents::Status::read ? wav::parse(speech.bytes) : std::nullopt;
    // A failed read, an unparsable WAV or a rate or channel count LAME refuses all report
    // speechUnreadable.
    if (!sound || !encodableAsMp3(*sound)) {
        return {Outcome::speechUnreadable, 0};
    }
    const std::string mp3 = encodeMp3(*sound);
    if (mp3.empty()) {
        return {Outcome::notEncoded, 0};
    }
    const int error = writeRecording(setup.music, recordingName(question), mp3);
    return error == 0 ? JobResult{Outcome::recorded, 0} : JobResult{Outcome::notWritten, error};
}

} // namespace record
