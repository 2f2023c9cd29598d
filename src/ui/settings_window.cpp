/*
 * Builds the personal-settings window from a fixed description and ties controls to stored
 * settings. The constructor fills the controls from freshly reloaded preferences before it
 * connects any handler, so that setting up does not store values back. After that, check boxes,
 * radio buttons and combo boxes store their setting when they change. The tone's frequency and
 * duration are validated and stored only by 确定, and only while the synthesised tone is chosen.
 */
#include "ui/settings_window.hpp"

#include "core/text/codec.hpp"

#include <array>

namespace {

const WindowDescription description{
    "个人设置：",
    363,
    358,
    false,
    {
        {"标签1", ControlKind::label, "", 32, 24, 48, 32, "皮肤："},
        {"组合框1", ControlKind::comboBox, "", 80, 32, 160, 20, ""},
        {"分组框1", ControlKind::groupBox, "", 29, 56, 264, 56, "答案错误时："},
        {"选择框2", ControlKind::checkBox, "分组框1", 11, 16, 200, 16, "初始化当前题目"},
        {"选择框4", ControlKind::checkBox, "分组框1", 11, 37, 120, 16, "播放提示音"},
        {"分组框2", ControlKind::groupBox, "", 28, 119, 265, 59, "错误提示音："},
        {"分组框3", ControlKind::groupBox, "分组框2", 5, 16, 256, 40, "软件合成："},
        {"标签2", ControlKind::label, "分组框3", 3, 17, 62, 16, "频率(毫秒)"},
        {"编辑框1", ControlKind::editBox, "分组框3", 69, 18, 40, 16, "", numberBox},
        {"标签3", ControlKind::label, "分组框3", 119, 17, 64, 16, "时长(毫秒)"},
        {"编辑框2", ControlKind::editBox, "分组框3", 186, 16, 48, 16, "", numberBox},
        {"单选框1", ControlKind::radioButton, "", 26, 180, 88, 16, "软件合成"},
        {"单选框2", ControlKind::radioButton, "", 26, 200, 120, 13, "自定义铃声"},
        {"选择框5", ControlKind::checkBox, "", 120, 188, 128, 24, "朗读时使用语音合成"},
        {"选择框1", ControlKind::checkBox, "", 27, 217, 200, 20, "退出时记录当前章节和题目"},
        {"分组框4", ControlKind::groupBox, "", 26, 238, 265, 37, "答案输入方式："},
        {"组合框2", ControlKind::comboBox, "分组框4", 4, 15, 114, 20, ""},
        {"选择框3", ControlKind::checkBox, "分组框4", 120, 15, 140, 17, "验证答案时区分大小写"},
        {"按钮1", ControlKind::button, "", 40, 280, 91, 40, "确定"},
        {"按钮2", ControlKind::button, "", 211, 278, 90, 40, "关闭"},
    },
};

// The check boxes that store their setting at once.
struct Switch {
    const char* control;
    Setting setting;
};

// Each entry pairs a check box with the setting that stores its checked state on every click. 选择框1
// is connected separately in the constructor.
constexpr std::array<Switch, 4> switches{{
    {"选择框2", Setting::resetOnWrong},
    {"选择框3", Setting::caseSensitive},
    {"选择框4", Setting::playTone},
    {"选择框5", Setting::speechForReading},
}};

// A tone outside these would be inaudible, or freeze the window for as long as it lasts.
constexpr int lowestFrequency = 37;
// The accepted tone ranges are 37 to 32767 for frequency and 1 to 10000 ms for duration. The
// refusal texts in confirm repeat these numbers, so a change must update both.
constexpr int highestFrequency = 32767;
constexpr int longestDuration = 10000;

// Each literal is converted with codec::gbk, in order, so list positions match the order given.
std::vector<Text> items(std::initializer_list<const char*> texts) {
    std::vector<Text> all;
    for (const char* t : texts) {
        all.push_back(codec::gbk(t));
    }
    return all;
}

} // namespace

const WindowDescription& settingsWindowDescription() {
    return description;
}

SettingsWindow::SettingsWindow(PreferencesStore& preferences, Skins& skins, MessageBoxService& messages,
                               EventPumpService& events)
    : DescribedWindow(description), preferences_(preferences), skins_(skins), messages_(messages) {
    // Filling comes first; the handlers below are not yet connected while initialise sets states
    // and selections.
    initialise();
    onItemSelected("组合框1", [this](int item) { chooseSkin(item); });
    onClicked("选择框1", [this] { preferences_.store(Setting::rememberPosition, checked("选择框1")); });
    for (const Switch& s : switches) {
        // s is captured by value, so each handler keeps its own control name and setting after the
        // loop ends.
        onClicked(s.control, [this, s] { preferences_.store(s.setting, checked(s.control)); });
    }
    onClicked("单选框1", [this] { chooseToneKind(true); });
    onClicked("单选框2", [this] { chooseToneKind(false); });
    onItemSelected("组合框2", [this](int item) { preferences_.store(Setting::inputMode, item); });
    onClicked("按钮1", [this] { confirm(); });
    onClicked("按钮2", [this, &events] {
        events.processPendingEvents();
        close();
    });
}

void SettingsWindow::initialise() {
    // The skin list always opens on its first item; the stored skin is not read here.
    addItems("组合框1", items({"默认", "vista", "银白经典", "不使用皮肤"}));
    setSelectedIndex("组合框1", 0);
    const PersonalSettings shown = preferences_.reloadPersonalSettings();
    setChecked("选择框1", shown.rememberPosition);
    setCaption("编辑框1", shown.toneFrequency);
    setCaption("编辑框2", shown.toneDuration);
    setChecked("单选框1", shown.toneSynthesized == true);
    setChecked("单选框2", shown.toneSynthesized == false);
    setChecked("选择框4", shown.playTone.value_or(false));
    setChecked("选择框2", shown.resetOnWrong.value_or(false));
    // The synthesis group is enabled from the radio state just set, so it is disabled only when
    // 单选框2 is checked.
    setControlEnabled("分组框3", !checked("单选框2"));
    addItems("组合框2", items({"手动输入", "自动完成(点屏)"}));
    setChecked("选择框3", shown.caseSensitive);
    setChecked("选择框5", shown.speechForReading);
    // A set wordGrid selects the second input mode, and anything else selects the first.
    setSelectedIndex("组合框2", shown.wordGrid ? 1 : 0);
}

// switchSkin's result decides the store, and the combo item index itself is stored as the skin
// value.
void SettingsWindow::chooseSkin(int item) {
    // Only a real change is stored: choosing the skin applied writes nothing.
    if (skins_.switchSkin(static_cast<SkinCode>(item))) {
        preferences_.store(Setting::skin, item);
    }
}

// The group's enabled state and the stored setting change together, so the group is greyed exactly
// while a custom ringtone is chosen.
void SettingsWindow::chooseToneKind(bool synthesized) {
    setControlEnabled("分组框3", synthesized);
    preferences_.store(Setting::toneSynthesized, synthesized);
}

void SettingsWindow::refuse(const char* message) {
    messages_.show(MessageKind::error, codec::gbk(message), defaultMessageTitle());
}

// Checks run in order: empty frequency, empty duration, frequency range, duration range. The first
// failure refuses and returns, leaving the window open with neither value stored. The stored
// values are the space-free texts, not the parsed numbers. Example: " 4 40" becomes "440", parses
// to 440, and is stored as "440". A value of "20" is refused because 20 is below 37.
void SettingsWindow::confirm() {
    if (checked("单选框1")) {
        // Spaces go first: a box of spaces holds no number.
        const Text frequency = text::removeSpaces(caption("编辑框1"));
        const Text duration = text::removeSpaces(caption("编辑框2"));
        if (frequency.empty()) {
            refuse("软件合成声音频率不能为空！");
            return;
        }
        if (duration.empty()) {
            refuse("软件合成声音时长不能为空！");
            return;
        }
        const int hz = text::toInteger(frequency);
        if (hz < lowestFrequency || hz > highestFrequency) {
            refuse("软件合成声音频率必须在37到32767之间！");
            return;
        }
        const int ms = text::toInteger(duration);
        if (ms < 1 || ms > longestDuration) {
            refuse("软件合成声音时长必须在1到10000毫秒之间！");
            return;
        }
        preferences_.store(Setting::toneFrequency, frequency);
        preferences_.store(Setting::toneDuration, duration);
    }
    // The saved message and the close also follow when the custom ringtone is chosen and nothing
    // was validated.
    messages_.show(MessageKind::information, codec::gbk("已保存修改，部分设置需要在软件重启后才能生效！"),
                   defaultMessageTitle());
    close();
}
