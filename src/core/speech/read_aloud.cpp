#include "core/speech/read_aloud.hpp"

#include "core/files/chapter_paths.hpp"
#include "core/text/codec.hpp"

namespace {

const Text synthesisOutput = "\\voice_synthesis\\tem.wav";

} // namespace

ReadAloud::ReadAloud(InstallFolder folder, SoundService& sound, SpeechLibrary& speech,
                     EventPumpService& events, StatusLine& status)
    : folder_(std::move(folder)), sound_(sound), speech_(speech), events_(events), status_(status) {}

void ReadAloud::playRecording(const Text& chapterNo, int question) {
    sound_.stopAll();
    const Text recordings = recordingsFolder(chapterNo);
    if (!folder_.exists(recordings)) {
        status_.setStatus(codec::gbk("本章没有MP3资源"));
        return;
    }
    const Text recording = recordings + "\\" + recordingName(question);
    if (folder_.exists(recording)) {
        sound_.playMp3(folder_.locate(recording));
        return;
    }
    status_.setStatus(codec::gbk("第 ") + chapterNo + codec::gbk(" 章第 ") + text::numberToText(question) +
                      codec::gbk(" 个MP3资源不存在"));
}

std::optional<Text> ReadAloud::speak(Text text, const Text& engine, const Text& voice) {
    if (text::removeSpaces(text) == text::removeSpaces(lastSpoken_)) {
        sound_.playWav(folder_.locate(synthesisOutput));
        return std::nullopt;
    }
    // The library is our own and offline: no network is asked for.
    status_.setStatus(codec::gbk("正在初始化配置……"));
    events_.processPendingEvents();
    const Text problem = speech_.load();
    if (!problem.empty()) {
        return problem;
    }
    if (speech_.setInitialization() != 1) {
        status_.setStatus(codec::gbk("连接远程语音库失败！"));
        return std::nullopt;
    }
    status_.setStatus(codec::gbk("成功连接远程语音库……"));
    const std::filesystem::path output = folder_.locate(synthesisOutput);
    if (speech_.startSynthesis(text, output, engine, voice) == 0) {
        status_.setStatus(codec::gbk("获取会话信息失败！"));
        return std::nullopt;
    }
    status_.setStatus(codec::gbk("成功获取会话信息！"));
    lastSpoken_ = std::move(text);
    sound_.playWav(output);
    return std::nullopt;
}
