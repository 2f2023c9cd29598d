/*
 * Shows the agreement in a read-only box with two radio buttons and two link buttons. 下一步 starts
 * disabled and is enabled only while 我接受此协议 is checked. Either link closes the window, and ask
 * runs it modally and reports whether acceptance was checked when 下一步 was pressed. WindowAgreement
 * joins this window to a marker: accepted checks that the marker exists, remember writes it, and
 * ask opens a fresh window on each call.
 */
#include "ui/agreement_window.hpp"

#include "core/text/codec.hpp"

namespace {

ControlProperties agreementBox() {
    ControlProperties p;
    p.multiLine = true;
    p.readOnly = true;
    p.verticalScrollBar = true;
    p.sunkenBorder = true;
    p.textColour = rgb(0, 0, 0);
    p.backgroundColour = rgb(255, 255, 255);
    return p;
}

// Lines end in CR LF, and the whole text goes through codec::gbk before it is placed in the box.
const char* const agreementText =
    "Venlorin 用户协议\r\n"
    "\r\n"
    "欢迎使用 Venlorin 英语句子练习软件（以下简称“本软件”）。\r\n"
    "在使用本软件之前，请您仔细阅读并理解本协议的全部内容。\r\n"
    "选择“我接受此协议”并点击“下一步”，即表示您同意本协议。\r\n"
    "\r\n"
    "一、软件的用途\r\n"
    "1. 本软件用于练习英语句子：显示中文提示，由您输入或点选英文句子并进行核对。\r\n"
    "2. 您可以在本软件的章节文件夹中添加自己的练习内容，并对其内容负责。\r\n"
    "3. 本软件仅供个人学习使用，请勿用于任何违法用途。\r\n"
    "\r\n"
    "二、隐私\r\n"
    "1. 本软件不收集、不上传、不出售您的任何个人信息。\r\n"
    "2. 本软件不向任何地方发送数据；语音合成在您的电脑上完成，无需联网。\r\n"
    "3. 您的设置和学习进度只保存在程序旁边的 log.ini 文件中。\r\n"
    "4. 接受本协议的记录只保存在您电脑上的用户配置文件夹中。\r\n"
    "\r\n"
    "三、免责声明\r\n"
    "1. 本软件按“现状”提供，不附带任何明示或暗示的保证。\r\n"
    "2. 对于使用或无法使用本软件所造成的任何损失，开发者不承担责任。\r\n"
    "3. 练习内容及其译文仅供参考，不保证完全准确。\r\n"
    "\r\n"
    "四、其他\r\n"
    "1. 开发者可能发布新的版本，新版本可能附带更新后的协议。\r\n"
    "2. 如果您不同意本协议，请选择“我不接受此协议”并退出本软件。\r\n"
    "\r\n"
    "感谢您选择 Venlorin，祝您学习愉快！\r\n"
    "\r\n"
    "Venlorin 开发组\r\n"
    "\r\n"
    "\r\n";

const WindowDescription description{
    "首次使用本软件，请仔细阅读用户协议：",
    541,
    398,
    false,
    {
        {"编辑框1", ControlKind::editBox, "", 0, 0, 536, 312, "", agreementBox()},
        {"单选框1", ControlKind::radioButton, "", 8, 312, 96, 24, "我接受此协议"},
        {"单选框2", ControlKind::radioButton, "", 8, 339, 104, 24, "我不接受此协议"},
        {"超级链接框1", ControlKind::linkButton, "", 336, 336, 72, 24, "下一步"},
        {"超级链接框2", ControlKind::linkButton, "", 448, 336, 72, 24, "退出"},
    },
};

} // namespace

const WindowDescription& agreementWindowDescription() {
    return description;
}

AgreementWindow::AgreementWindow() : DescribedWindow(description) {
    setCaption("编辑框1", codec::gbk(agreementText));
    setControlEnabled("超级链接框1", false);
    onClicked("单选框1", [this] {
        if (checked("单选框1") && !controlEnabled("超级链接框1")) {
            setControlEnabled("超级链接框1", true);
        }
    });
    onClicked("单选框2", [this] {
        if (checked("单选框2") && controlEnabled("超级链接框1")) {
            setControlEnabled("超级链接框1", false);
        }
    });
    onPressed("超级链接框1", [this] {
        // The radio button is read again here instead of assuming true, even though the link is
        // only enabled while it is checked.
        accepted_ = checked("单选框1");
        close();
    });
    onPressed("超级链接框2", [this] {
        // Closing the window by its frame leaves accepted_ at its initial false, which is the same
        // result as pressing 退出.
        accepted_ = false;
        close();
    });
}

bool AgreementWindow::ask() {
    runModal();
    return accepted_;
}

WindowAgreement::WindowAgreement(AgreementMarker marker) : marker_(std::move(marker)) {}

bool WindowAgreement::accepted() {
    return marker_.exists();
}

bool WindowAgreement::ask() {
    AgreementWindow window;
    return window.ask();
}

void WindowAgreement::remember() {
    marker_.write();
}
