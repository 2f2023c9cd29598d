/*
 * Reads the stored settings into the application state and starts the program. The settings file
 * must be present, the agreement accepted and the settings complete, or the program ends. A key
 * that is not stored comes back as MISSING(), which the required keys are tested against, while
 * optional keys fall back to fixed defaults. Once the settings are read, the stored chapter is
 * opened, the skin switched and the start-up hotkeys registered.
 */
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

namespace {

Text withoutSpaces(const Text& s) {
    return text::removeSpaces(s);
}

} // namespace

// Every key is read before any is checked, so the reading mode, speech engine and tone flags are
// set even when false is returned. The required keys are tested in the order initialization,
// input, skn, log, then section and topic.
bool Trainer::readSettings() {
    AppState& s = state_;
    auto loginfo = [this](const char* key, const Text& fallback) {
        return settings_.readSetting("loginfo", key, fallback);
    };
    s.chapterNo = loginfo("section", MISSING());
    s.resumeTopic = loginfo("topic", MISSING());
    s.logText = withoutSpaces(loginfo("log", MISSING()));
    s.sknText = withoutSpaces(loginfo("skn", MISSING()));
    s.inputText = withoutSpaces(loginfo("input", MISSING()));
    s.initializationText = withoutSpaces(loginfo("initialization", MISSING()));
    s.caseSensitive = text::toInteger(withoutSpaces(loginfo("fit", "0")));
    s.playText = withoutSpaces(loginfo("play", "0"));
    s.beepText = withoutSpaces(loginfo("beep", "0"));
    s.toneFrequency = text::toInteger(withoutSpaces(loginfo("beepfrequency", "0")));
    s.toneDuration = text::toInteger(withoutSpaces(loginfo("beepsleep", "0")));

    reloadReadingMode();
    reloadSpeechEngine();

    // Only the exact text "true" turns the tone on; any other value, the default "0" included,
    // leaves it off.
    s.playTone = s.playText == "true" ? 1 : 0;
    s.toneSynthesized = s.beepText == "synthesis" ? 1 : 0;

    if (s.initializationText == MISSING()) {
        return false;
    }
    s.resetOnWrong = s.initializationText == "true" ? 1 : 0;
    if (s.inputText == MISSING()) {
        return false;
    }
    s.inputMode = text::toInteger(s.inputText);
    if (s.sknText == MISSING()) {
        return false;
    }
    if (s.logText == MISSING()) {
        return false;
    }
    // A log value of "0" turns remembering off; any other stored value turns it on.
    s.rememberPosition = s.logText == "0" ? 0 : 1;
    return s.chapterNo != MISSING() && s.resumeTopic != MISSING();
}

void Trainer::reloadReadingMode() {
    state_.speechForReading = settings_.readSetting("loginfo", "video", MISSING());
    if (state_.speechForReading == MISSING()) {
        state_.speechForReading = "false";
    }
}

void Trainer::reloadSpeechEngine() {
    state_.speechEngine = withoutSpaces(settings_.readSetting("msc", "engine", MISSING()));
    if (state_.speechEngine == MISSING()) {
        state_.speechEngine = "intp65";
    }
    state_.speechVoice = withoutSpaces(settings_.readSetting("msc", "Voicepeople", MISSING()));
    if (state_.speechVoice == MISSING()) {
        state_.speechVoice = "xiaoyu";
    }
}

// Accepted earlier gives true at once. Otherwise a yes sets agreementAccepted to 64, any value
// still below 64 ends the program, and an accepted agreement is remembered for later starts.
bool Trainer::ensureAgreement() {
    if (services_.agreement.accepted()) {
        return true;
    }
    if (services_.agreement.ask()) {
        state_.agreementAccepted = 64;
    }
    if (state_.agreementAccepted < 64) {
        endProgram();
        return false;
    }
    services_.agreement.remember();
    return true;
}

void Trainer::startUp() {
    if (!folder_.exists("\\log.ini")) {
        showMessage(MessageKind::error, codec::gbk("缺少配置文件log.ini，程序无法继续运行！"));
        endProgram();
        return;
    }
    if (!ensureAgreement()) {
        return;
    }
    settings_.load();
    if (!readSettings()) {
        showMessage(MessageKind::error, codec::gbk("读取配置信息失败！"));
        endProgram();
        return;
    }
    openChapter(state_.chapterNo);
    switchSkin(text::realToInteger(text::toNumber(state_.sknText)));
    registerStartupHotkeys();
}
