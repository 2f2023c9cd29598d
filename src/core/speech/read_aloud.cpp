/*
 * Reads a sentence aloud, either from the chapter's MP3 recording or by rendering it with the
 * speech library into one of two WAV files. Normal-pace and slow renderings each have their own
 * file and their own record of the last text and pace put into it. A repeated request for the same
 * sentence therefore replays the file without loading the library again. Each step reports its
 * progress on the status line.
 */
#include "core/speech/read_aloud.hpp"

#include "core/chapter_files/chapter_paths.hpp"
#include "core/text/codec.hpp"

namespace {

const Text synthesisOutput = "\\voice_synthesis\\tem.wav";
// A slow rendering has a file of its own, so that either is replayed without rendering again.
const Text slowSynthesisOutput = "\\voice_synthesis\\tem_slow.wav";

} // namespace

ReadAloud::ReadAloud(InstallFolder folder, SoundService& sound, SpeechLibrary& speech,
                     EventPumpService& events, StatusLine& status)
    : folder_(std::move(folder)), sound_(sound), speech_(speech), events_(events), status_(status) {}

// Only a plan can make the result false. An unplanned sound is started and counted as played.
bool ReadAloud::play(const std::filesystem::path& sound, const std::optional<SentencePlay>& plan, bool mp3) {
    if (plan) {
        return sound_.playSentence(sound, *plan);
    }
    if (mp3) {
        sound_.playMp3(sound);
    } else {
        sound_.playWav(sound);
    }
    return true;
}

bool ReadAloud::playRecording(const Text& chapterNo, int question, const std::optional<SentencePlay>& plan) {
    sound_.stopAll();
    const Text recordings = recordingsFolder(chapterNo);
    // A chapter with no recordings folder and a folder missing one question's recording get
    // different status texts.
    if (!folder_.exists(recordings)) {
        status_.setStatus(codec::gbk("本章没有MP3资源"));
        return false;
    }
    const Text recording = recordings + "\\" + recordingName(question);
    if (folder_.exists(recording)) {
        return play(folder_.locate(recording), plan, true);
    }
    status_.setStatus(codec::gbk("第 ") + chapterNo + codec::gbk(" 章第 ") + text::numberToText(question) +
                      codec::gbk(" 个MP3资源不存在"));
    return false;
}

ReadAloud::Spoken ReadAloud::speak(Text text, const Text& engine, const Text& voice,
                                   const std::optional<SentencePlay>& plan) {
    const double pace = plan ? plan->pace : 1.0;
    // Only a plan slower than 1 uses the slow file and cache. For example, a plan with pace 0.75
    // writes to tem_slow.wav, compares against lastSlow_, and renders with startSynthesisAtPace at
    // 0.75.
    const bool slow = pace < 1.0;
    Rendered& last = slow ? lastSlow_ : lastSpoken_;
    const std::filesystem::path output = folder_.locate(slow ? slowSynthesisOutput : synthesisOutput);
    // The voice speaks slower itself; the sound is then played at its own pace.
    std::optional<SentencePlay> asRendered = plan;
    // The rendering is already slow, so playing it at the plan's pace as well would slow it a
    // second time.
    if (asRendered) {
        asRendered->pace = 1.0;
    }
    // The comparison ignores spaces, so a sentence that differs only in spacing replays the file
    // already rendered. The pace must also match exactly.
    if (text::removeSpaces(text) == text::removeSpaces(last.text) && last.pace == pace) {
        return {play(output, asRendered, false), std::nullopt};
    }
    // The library is our own and offline: no network is asked for.
    status_.setStatus(codec::gbk("正在初始化配置……"));
    // Lets the status text show before the library load, which may block. Events handled here may
    // change the caller's source text, which is why text was taken by value.
    events_.processPendingEvents();
    const Text problem = speech_.load();
    // A non-empty problem from loading is passed back as fatal and nothing is played.
    if (!problem.empty()) {
        return {false, problem};
    }
    // These failures return played false with no fatal text, so the program carries on.
    if (speech_.setInitialization() != 1) {
        status_.setStatus(codec::gbk("连接远程语音库失败！"));
        return {};
    }
    status_.setStatus(codec::gbk("成功连接远程语音库……"));
    const int rendered = slow ? speech_.startSynthesisAtPace(text, output, engine, voice, pace)
                              : speech_.startSynthesis(text, output, engine, voice);
    if (rendered == 0) {
        status_.setStatus(codec::gbk("获取会话信息失败！"));
        return {};
    }
    status_.setStatus(codec::gbk("成功获取会话信息！"));
    // The cache is updated only after the rendering started successfully, so a failed attempt is
    // rendered again next time.
    last = {std::move(text), pace};
    return {play(output, asRendered, false), std::nullopt};
}
