#include "core/files/chapter_paths.hpp"
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

namespace {

const Text synthesisOutput = "\\voice_synthesis\\tem.wav";

} // namespace

void Trainer::readAloud() {
    const AppState& s = state_;
    if (s.speechForReading == "true") {
        // Nothing is loaded at this index in a chapter without a loadable question.
        if (questionOnScreen()) {
            speakText(currentAnswer());
        }
        return;
    }
    services_.sound.stopAll();
    const Text recordings = recordingsFolder(s.chapterNo);
    if (!folder_.exists(recordings)) {
        view_.setStatus(codec::gbk("本章没有MP3资源"));
        return;
    }
    const Text index = text::numberToText(s.currentIndex);
    const Text recording = recordings + "\\" + recordingName(s.currentIndex);
    if (folder_.exists(recording)) {
        services_.sound.playMp3(folder_.locate(recording));
        return;
    }
    view_.setStatus(codec::gbk("第 ") + s.chapterNo + codec::gbk(" 章第 ") + index +
                    codec::gbk(" 个MP3资源不存在"));
}

void Trainer::speakText(Text text) {
    AppState& s = state_;
    if (text::removeSpaces(text) == text::removeSpaces(s.lastSpokenText)) {
        services_.sound.playWav(folder_.locate(synthesisOutput));
        return;
    }
    view_.setStatus(codec::gbk("正在检测当前环境"));
    if (!services_.network.connected()) {
        showMessage(MessageKind::information, codec::gbk("当前无网络连接，无法访问远程语音库！"));
        return;
    }
    view_.setStatus(codec::gbk("正在初始化配置……"));
    services_.events.processPendingEvents();
    const Text problem = services_.speech.load();
    if (!problem.empty()) {
        // The program cannot go on without it; what the learner did is kept, as on leaving.
        showMessage(MessageKind::error, problem);
        saveAndExit();
        return;
    }
    if (services_.speech.setInitialization() != 1) {
        view_.setStatus(codec::gbk("连接远程语音库失败！"));
        return;
    }
    view_.setStatus(codec::gbk("成功连接远程语音库……"));
    const std::filesystem::path output = folder_.locate(synthesisOutput);
    if (services_.speech.startSynthesis(text, output, s.speechEngine, s.speechVoice) == 0) {
        view_.setStatus(codec::gbk("获取会话信息失败！"));
        return;
    }
    view_.setStatus(codec::gbk("成功获取会话信息！"));
    s.lastSpokenText = std::move(text);
    services_.sound.playWav(output);
}
