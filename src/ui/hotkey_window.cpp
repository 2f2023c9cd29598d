/*
 * Builds the 注册热键 window. Two group boxes each hold a modifier box and a key box, and a table ties
 * each 注册热键 button to its hotkey and its two boxes. Registering hands the typed texts to Hotkeys.
 * Only when that succeeds, and 选择框1 is checked, are they stored without spaces for the next start.
 * 按钮4 toggles key capture: while Hotkeys is capturing, an event filter on that button turns each
 * key press into a virtual key code, shows it on the button and copies it to the clipboard.
 */
#include "ui/hotkey_window.hpp"

#include "core/text/codec.hpp"
#include "platform/hotkeys/virtual_key.hpp"
#include "platform/widgets/clipboard_text.hpp"

#include <QKeyEvent>
#include <array>

namespace {

const WindowDescription description{
    "注册热键：",
    380,
    266,
    false,
    {
        {"分组框1", ControlKind::groupBox, "", 16, 8, 344, 80, "朗读："},
        {"标签1", ControlKind::label, "分组框1", 24, 16, 40, 24, "功能键："},
        {"编辑框1", ControlKind::editBox, "分组框1", 80, 16, 48, 24, "", numberBox},
        {"标签2", ControlKind::label, "分组框1", 24, 48, 56, 24, "主热键："},
        {"编辑框2", ControlKind::editBox, "分组框1", 80, 44, 48, 26, "", numberBox},
        {"按钮1", ControlKind::button, "", 232, 32, 84, 32, "注册热键"},
        {"分组框2", ControlKind::groupBox, "", 16, 89, 344, 79, "提交答案："},
        {"标签3", ControlKind::label, "分组框2", 24, 19, 40, 24, "功能键："},
        {"编辑框3", ControlKind::editBox, "分组框2", 80, 20, 48, 24, "", numberBox},
        {"按钮5", ControlKind::button, "分组框2", 216, 32, 84, 32, "注册热键"},
        {"标签4", ControlKind::label, "", 40, 139, 56, 24, "主热键："},
        {"编辑框4", ControlKind::editBox, "", 96, 140, 48, 24, "", numberBox},
        {"选择框1", ControlKind::checkBox, "", 16, 170, 104, 24, "记忆当前热键"},
        {"按钮3", ControlKind::button, "", 58, 200, 92, 32, "帮助"},
        {"按钮2", ControlKind::button, "", 144, 200, 88, 32, "退出"},
        {"按钮4", ControlKind::button, "", 232, 200, 87, 32, "获取键值"},
    },
};

// Each "注册热键" button, the hotkey it registers and the boxes it takes the combination from.
struct Registration {
    const char* button;
    Hotkey hotkey;
    const char* modifierBox;
    const char* keyBox;
};

constexpr std::array<Registration, 2> registrations{{
    {"按钮1", Hotkey::readAloud, "编辑框1", "编辑框2"},
    {"按钮5", Hotkey::submit, "编辑框3", "编辑框4"},
}};

// The capture button's idle caption. toggleKeyCapture compares the button's caption with it,
// because a captured code replaces it.
const char* const captureCaption = "获取键值";

} // namespace

const WindowDescription& hotkeyWindowDescription() {
    return description;
}

HotkeyWindow::HotkeyWindow(Hotkeys& hotkeys, PreferencesStore& preferences, MessageBoxService& messages)
    : DescribedWindow(description), hotkeys_(hotkeys), preferences_(preferences), messages_(messages),
      captureButton_(control("按钮4")) {
    initialise();
    for (const Registration& r : registrations) {
        // The boxes are read when the button is clicked, so the combination registered is whatever
        // was typed last.
        onClicked(r.button, [this, r] { changeHotkey(r.hotkey, caption(r.modifierBox), caption(r.keyBox)); });
    }
    onClicked("选择框1", [this] { preferences_.store(Setting::hotkeyMemory, checked("选择框1")); });
    onClicked("按钮4", [this] { toggleKeyCapture(); });
    onClicked("按钮3", [this] {
        inform(codec::gbk(
                   "功能键（可以为：0-无功能键；1-CTRL键状态；2-SHIFT键状态；4-ALT键状态或各键状态值之和）") +
               "\r\n" + codec::gbk("主热键可以为1-10,A-Z,F1-F10(填写虚拟键值)"));
    });
    onClicked("按钮2", [this] { close(); });
    // The window sees the capture button's key events before the button does; eventFilter decides
    // what passes.
    captureButton_->installEventFilter(this);
}

void HotkeyWindow::initialise() {
    // The combinations as read at the start, whatever was changed since.
    for (const Registration& r : registrations) {
        const HotkeyTexts& stored = storedHotkey(preferences_.inEffect(), r.hotkey);
        setCaption(r.modifierBox, text::removeSpaces(stored.modifiers));
        setCaption(r.keyBox, text::removeSpaces(stored.key));
    }
    // With no stored flag, the box starts unchecked.
    setChecked("选择框1", preferences_.storedFlag(Setting::hotkeyMemory).value_or(false));
}

void HotkeyWindow::changeHotkey(Hotkey hotkey, const Text& modifiers, const Text& key) {
    // On failure nothing is stored here, and the learner is told the code may be wrong or the
    // combination taken.
    if (!hotkeys_.change(hotkey, modifiers, key)) {
        inform(codec::gbk("热键注册失败！请却定虚拟键值没有错误，且该热键没有被其它程序所注册！"));
        return;
    }
    if (checked("选择框1")) {
        preferences_.store(modifiersOf(hotkey), text::removeSpaces(modifiers));
        preferences_.store(keyOf(hotkey), text::removeSpaces(key));
    }
    inform(codec::gbk("热键注册成功！立即生效！"));
}

void HotkeyWindow::toggleKeyCapture() {
    // While the caption still reads 获取键值, a click explains the capture and starts it. Once a code
    // has replaced the caption, a click stops capturing and restores the caption.
    if (caption("按钮4") == codec::gbk(captureCaption)) {
        inform(codec::gbk("OK，下面点击确定后，请不要动鼠标，按下任意键后，会在按钮上显示出键值！") +
               "\r\n\r\n" + codec::gbk("并且自动将键值复制到剪贴板，若要停止获取键值，请再次点击功能按钮！"));
        // Focus moves to the button so that the keys pressed next reach its event filter.
        captureButton_->setFocus(Qt::OtherFocusReason);
        hotkeys_.setCapturingKeys(true);
        return;
    }
    hotkeys_.setCapturingKeys(false);
    setCaption("按钮4", codec::gbk(captureCaption));
}

bool HotkeyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != captureButton_ ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
        return DescribedWindow::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // TAB moves the focus on, as everywhere in the window.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        return false;
    }
    const int code = virtualKeyCode(*key);
    // Only presses with a known code are shown. A code of 0, a release, or a press while not
    // capturing leaves the caption and clipboard as they were.
    if (event->type() == QEvent::KeyPress && hotkeys_.capturingKeys() && code != 0) {
        const Text shown = text::numberToText(code);
        setCaption("按钮4", shown);
        clipboard::setText(shown);
    }
    // Neither the press nor the release reaches the button: the space bar must not press it.
    return true;
}

void HotkeyWindow::inform(const Text& message) {
    messages_.show(MessageKind::information, message, defaultMessageTitle());
}
