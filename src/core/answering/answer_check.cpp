#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

void Trainer::playErrorSound() {
    const AppState& s = state_;
    if (s.toneSynthesized == 1) {
        services_.sound.tone(s.toneFrequency, s.toneDuration);
    } else if (folder_.exists("\\Error_voice\\1.mp3")) {
        services_.sound.playMp3(folder_.locate("\\Error_voice\\1.mp3"));
    } else if (folder_.exists("\\Error_voice\\1.wav")) {
        services_.sound.playWav(folder_.locate("\\Error_voice\\1.wav"));
    }
}

Text Trainer::normaliseAnswer(const Text& answer) const {
    const Text withoutSpaces = text::removeSpaces(answer);
    return state_.caseSensitive == 1 ? withoutSpaces : text::toLower(withoutSpaces);
}

void Trainer::submitAnswer() {
    const AppState& s = state_;
    const Text content = view_.answerText();
    if (text::removeSpaces(content).empty()) {
        showMessage(MessageKind::information, codec::gbk("你还没有填写答案呢！"));
        return;
    }
    if (normaliseAnswer(content) == normaliseAnswer(currentAnswer())) {
        const Text title = codec::gbk("消息");
        if (s.questionCount == s.currentIndex) {
            showMessage(MessageKind::information, codec::gbk("恭喜你已学完本章！"), title);
            return;
        }
        const MessageAnswer goOn = showMessage(
            MessageKind::question, codec::gbk("恭喜你，答案正确，你又进步了哦！是否要进入下一题？"), title);
        if (goOn == MessageAnswer::no) {
            return;
        }
        nextQuestion();
        return;
    }
    if (s.playTone == 1) {
        playErrorSound();
    }
    if (s.resetOnWrong == 1) {
        view_.setAnswerText("");
        fillWordGrid(currentAnswer());
        revealAnswer(false);
        view_.showExpectedAnswer("");
    }
    showMessage(MessageKind::information, codec::gbk("对不起，答案错误，请再仔细思考一下！"));
}
