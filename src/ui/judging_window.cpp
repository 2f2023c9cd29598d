/*
 * Builds the 判分设置 window from a fixed description: eight check boxes, each paired with a Setting
 * in a table, and a close button. Each box starts from its stored flag, or unchecked when none is
 * stored, and writes its state back to the preferences on every click. The window itself keeps
 * none of these values.
 */
#include "ui/judging_window.hpp"

#include <utility>

namespace {

const WindowDescription description{
    "判分设置",
    470,
    392,
    false,
    {
        {"分组框1", ControlKind::groupBox, "", 16, 12, 430, 218, "宽松判分：下面勾选的差别不算错"},
        {"选择框1", ControlKind::checkBox, "分组框1", 14, 26, 400, 24,
         "弯引号、弯撇号、破折号与英文半角符号相同"},
        {"选择框2", ControlKind::checkBox, "分组框1", 14, 56, 400, 24,
         "缩写与完整形式相同（I'm = I am，don't = do not）"},
        {"选择框3", ControlKind::checkBox, "分组框1", 14, 86, 400, 24,
         "数字与英文数词相同（21 = twenty-one，1st = first）"},
        {"选择框4", ControlKind::checkBox, "分组框1", 14, 116, 400, 24,
         "英式与美式拼写相同（colour = color）"},
        {"选择框5", ControlKind::checkBox, "分组框1", 14, 146, 400, 24, "全角标点与半角标点相同（。= .）"},
        {"选择框6", ControlKind::checkBox, "分组框1", 14, 176, 400, 24, "答案中的换行算作空格"},
        {"选择框7", ControlKind::checkBox, "", 30, 240, 420, 24,
         "答错后显示答案时，照正确答案再输入一遍才进入下一题"},
        {"选择框8", ControlKind::checkBox, "", 30, 270, 420, 24,
         "答对但用时超过平时同样长度句子的两倍，评为“困难”"},
        {"按钮1", ControlKind::button, "", 187, 314, 96, 32, "关闭"},
    },
};

// Each switch and the control that shows it.
const std::pair<const char*, Setting> switches[] = {
    {"选择框1", Setting::lenientTypographicMarks},
    {"选择框2", Setting::lenientContractions},
    {"选择框3", Setting::lenientNumbers},
    {"选择框4", Setting::lenientSpellings},
    {"选择框5", Setting::lenientFullWidthPunctuation},
    {"选择框6", Setting::lenientLineBreaks},
    {"选择框7", Setting::retypeToCorrect},
    {"选择框8", Setting::speedAsSignal},
};

} // namespace

const WindowDescription& judgingWindowDescription() {
    return description;
}

JudgingWindow::JudgingWindow(PreferencesStore& preferences) : DescribedWindow(description) {
    // Adding a switch takes one control in the description and one row in the table; this loop
    // needs no change.
    for (const auto& [box, setting] : switches) {
        // Each switch is stored the moment it changes: the file holds what is in effect.
        setChecked(box, preferences.storedFlag(setting).value_or(false));
        // The structured bindings are copied into init-captures because C++17 does not let a
        // lambda capture them by name. preferences is captured by reference and must outlive the
        // window.
        onClicked(box, [this, &preferences, box = box, setting = setting] {
            preferences.store(setting, checked(box));
        });
    }
    onClicked("按钮1", [this] { close(); });
}
