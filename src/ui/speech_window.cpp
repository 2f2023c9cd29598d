/*
 * Lets the learner pick a speech engine and voice from a fixed two-engine table, turning list
 * positions into setting values and back. The constructor reloads the stored engine, selects the
 * matching items and fills the voice list before connecting handlers. Choosing an engine stores it
 * and refills the voices, and choosing a voice stores it for the selected engine. 确定 stores the
 * current choice again and closes.
 */
#include "ui/speech_window.hpp"

#include "core/text/codec.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace {

const WindowDescription description{
    "关于语音合成：",
    380,
    257,
    false,
    {
        {"标签1", ControlKind::label, "", 32, 40, 80, 16, "发声引擎："},
        {"组合框1", ControlKind::comboBox, "", 32, 64, 128, 20, ""},
        {"标签2", ControlKind::label, "", 210, 36, 112, 16, "发声人："},
        {"组合框2", ControlKind::comboBox, "", 208, 63, 144, 20, ""},
        {"按钮1", ControlKind::button, "", 40, 184, 96, 32, "确定"},
        {"按钮2", ControlKind::button, "", 240, 183, 96, 32, "退出"},
    },
};

struct Voice {
    const char* item;
    const char* setting;
};

struct Engine {
    const char* item;
    const char* setting;
    std::vector<Voice> voices;
};

// Each list item and the setting value it stands for.
const std::array<Engine, 2> speechVoiceTable{{
    {"标准发声引擎", "intp65", {{"女声", "xiaoyan"}, {"男声", "xiaoyu"}}},
    {"个性化发声引擎", "vivi21", {{"女声", "vixq"}}},
}};

// Any item past the first engine stands for the second.
const Engine& engineOf(int item) {
    // For example, -1 maps to the second engine, like any other item that is not 0.
    return speechVoiceTable[item == 0 ? 0 : 1];
}

} // namespace

const WindowDescription& speechWindowDescription() {
    return description;
}

SpeechWindow::SpeechWindow(PreferencesStore& preferences, MessageBoxService& messages)
    : DescribedWindow(description), preferences_(preferences), messages_(messages) {
    std::vector<Text> engines;
    for (const Engine& engine : speechVoiceTable) {
        engines.push_back(codec::gbk(engine.item));
    }
    addItems("组合框1", engines);
    preferences_.reloadSpeechEngine();
    const Preferences& shown = preferences_.inEffect();
    // Any stored engine other than intp65 selects the second item. The voice item is chosen by
    // comparing with xiaoyu only.
    const int engineItem = shown.speechEngine == "intp65" ? 0 : 1;
    setSelectedIndex("组合框1", engineItem);
    fillVoices(engineItem);
    setSelectedIndex("组合框2", shown.speechVoice == "xiaoyu" ? 1 : 0);

    onItemSelected("组合框1", [this](int item) { engineChosen(item); });
    onItemSelected("组合框2", [this](int item) { voiceChosen(item); });
    onClicked("按钮1", [this] { confirm(); });
    onClicked("按钮2", [this] { close(); });
}

void SpeechWindow::fillVoices(int engineItem) {
    std::vector<Text> voices;
    for (const Voice& voice : engineOf(engineItem).voices) {
        voices.push_back(codec::gbk(voice.item));
    }
    clearItems("组合框2");
    addItems("组合框2", voices);
    setSelectedIndex("组合框2", 0);
}

void SpeechWindow::engineChosen(int engineItem) {
    preferences_.store(Setting::speechEngine, Text(engineOf(engineItem).setting));
    fillVoices(engineItem);
}

void SpeechWindow::voiceChosen(int voiceItem) {
    const std::vector<Voice>& voices = engineOf(selectedIndex("组合框1")).voices;
    // The check stops a negative item, or one past the selected engine's voices, from indexing the
    // table.
    if (voiceItem >= 0 && voiceItem < static_cast<int>(voices.size())) {
        preferences_.store(Setting::speechVoice, Text(voices[static_cast<std::size_t>(voiceItem)].setting));
    }
}

void SpeechWindow::confirm() {
    const int engineItem = selectedIndex("组合框1");
    preferences_.store(Setting::speechEngine, Text(engineOf(engineItem).setting));
    // The second engine leaves the stored voice as it is.
    if (engineItem == 0) {
        const std::vector<Voice>& voices = speechVoiceTable[0].voices;
        // Any voice item other than 0 stands for the second voice of the first engine.
        preferences_.store(Setting::speechVoice, Text(voices[selectedIndex("组合框2") == 0 ? 0 : 1].setting));
    }
    messages_.show(MessageKind::information, codec::gbk("修改成功，本次改动在下次运行时生效"),
                   defaultMessageTitle());
    close();
}
