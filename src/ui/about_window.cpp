/*
 * Describes a window with one button that closes it. On the first activation it draws each line of
 * a fixed six-line table onto its canvas at x 30, each line at its own y.
 */
#include "ui/about_window.hpp"

#include "core/text/codec.hpp"

#include <array>

namespace {

const WindowDescription description{
    "",
    414,
    252,
    true,
    {
        {"按钮1", ControlKind::button, "", 160, 184, 72, 32, "按确定"},
    },
};

struct Line {
    int y;
    const char* text;
};

constexpr std::array<Line, 6> lines{{
    {20, "软件版本：V1.0.1"},
    {45, "软件名称：Venlorin"},
    {75, "联系电话：400-000-0000（工作日 9:00-17:00）"},
    {100, "电子邮件：venlorin@example.org"},
    {125, "版权所有（C）2026 Venlorin 开发组，保留所有权利。"},
    // The glossary's dictionary, whose licence asks for its notice.
    {150, "词典数据：ECDICT，MIT 许可证。"},
}};

} // namespace

const WindowDescription& aboutWindowDescription() {
    return description;
}

AboutWindow::AboutWindow(const CanvasOps& canvas) : DescribedWindow(description) {
    setWindowTitle(QStringLiteral("关于作者："));
    onClicked("按钮1", [this] { close(); });
    // The lambda holds canvas by reference, so the CanvasOps passed in must outlive the window.
    onFirstActivated([this, &canvas] {
        for (const Line& line : lines) {
            canvas.textOut(this, 30, line.y, codec::gbk(line.text), -1, 1, 0, 0, CanvasFont{}, 0);
        }
    });
}
