/*
 * Builds, once, the table the main window is made from: its title, size and a flag, the placed
 * controls with their kind, parent, geometry, caption and properties, and three menus with their
 * items. Each property helper starts from a plain ControlProperties and sets only the fields its
 * kind of control needs. build lists the fixed controls, then appends the thirty word-grid
 * buttons, then the status strip inside its group box, and mainWindowDescription hands out the one
 * static copy.
 */
#include "ui/main_window_description.hpp"

#include <array>

namespace {

// Multi-line, read-only, scrolled and sunken on a white ground, in whatever text colour the caller
// passes; answerBox starts from this and makes it editable again.
constexpr ControlProperties displayBox(Colour colour) {
    ControlProperties p;
    p.multiLine = true;
    p.readOnly = true;
    p.verticalScrollBar = true;
    p.sunkenBorder = true;
    p.textColour = colour;
    p.backgroundColour = rgb(255, 255, 255);
    p.fontFace = "微软雅黑";
    p.fontPixels = 16;
    return p;
}

// Keeps the display box's font, border and scroll bar, in a colour of its own, but editable and
// bold, with its selection hidden while the box lacks focus.
constexpr ControlProperties answerBox() {
    ControlProperties p = displayBox(rgb(255, 80, 128));
    p.readOnly = false;
    p.bold = true;
    p.hideSelectionWithoutFocus = true;
    return p;
}

constexpr ControlProperties elidedLabel() {
    ControlProperties p;
    p.elided = true;
    return p;
}

// Red, as a warning that lasts.
constexpr ControlProperties recordMark() {
    ControlProperties p;
    p.textColour = rgb(192, 0, 0);
    p.bold = true;
    return p;
}

constexpr ControlProperties questionLabel() {
    ControlProperties p;
    p.fontFace = "微软雅黑";
    p.fontPixels = 19;
    p.bold = true;
    return p;
}

// The word grid as it stands on the window, row by row.
constexpr int gridLeft[] = {37, 149, 261, 373, 485};
// One x per column, 112 apart, and one y per row, 32 apart, which are exactly the width and height
// given to each grid button below, so neighbouring buttons touch.
constexpr int gridTop[] = {296, 328, 360, 392, 424, 456};
// Six rows of five names, thirty in all, as many as the window's word-slot array holds; the names
// stand as they are on the window and are not in numeric order.
constexpr std::array<std::array<std::string_view, 5>, 6> gridNames{{
    {"按钮7", "按钮32", "按钮31", "按钮30", "按钮29"},
    {"按钮28", "按钮27", "按钮26", "按钮25", "按钮24"},
    {"按钮23", "按钮22", "按钮21", "按钮20", "按钮19"},
    {"按钮18", "按钮17", "按钮16", "按钮15", "按钮14"},
    {"按钮13", "按钮12", "按钮11", "按钮10", "按钮9"},
    {"按钮8", "按钮33", "按钮35", "按钮36", "按钮34"},
}};

WindowDescription build() {
    WindowDescription d{
        "Venlorin",
        643,
        564,
        true,
        {
            {"标签3", ControlKind::label, "", 104, 1, 216, 24, ""},
            {"标签2", ControlKind::label, "", 292, 1, 340, 24, "", elidedLabel()},
            {"标签1", ControlKind::label, "", 8, 32, 86, 48, "当前题目:", questionLabel()},
            {"编辑框1", ControlKind::editBox, "", 104, 32, 512, 64, "", displayBox(rgb(0, 128, 0))},
            {"编辑框3", ControlKind::editBox, "", 104, 98, 512, 74, "", answerBox()},
            {"按钮5", ControlKind::button, "", 9, 112, 80, 40, "提交"},
            {"编辑框2", ControlKind::editBox, "", 104, 176, 512, 76, "", displayBox(rgb(128, 0, 128))},
            {"按钮6", ControlKind::button, "", 9, 184, 81, 40, "显示答案"},
            // Shown only beside the marks of a wrong answer.
            {"超级链接框3", ControlKind::linkButton, "", 4, 228, 96, 22, "我的答案也对"},
            {"按钮37", ControlKind::button, "", 38, 256, 93, 32, "初始化单词点阵"},
            {"按钮1", ControlKind::button, "", 130, 256, 54, 32, "上一题"},
            {"超级链接框1", ControlKind::linkButton, "", 185, 257, 56, 30, "朗 读"},
            {"按钮2", ControlKind::button, "", 242, 256, 62, 32, "下一题"},
            {"按钮3", ControlKind::button, "", 303, 256, 57, 32, "上一章"},
            {"按钮4", ControlKind::button, "", 359, 256, 59, 32, "下一章"},
            {"按钮38", ControlKind::button, "", 417, 256, 79, 32, "隐藏点阵图"},
            {"组合框1", ControlKind::comboBox, "", 497, 264, 79, 20, ""},
            {"超级链接框2", ControlKind::linkButton, "", 575, 264, 40, 20, "GO"},
        },
        {
            {"编辑框右键", false, {"语音朗读", "剪切", "复制", "删除", "粘贴", "全选", "我的答案也对"}},
            {"开始", true, {"关于语音合成", "个人设置", "热键注册", "关于", "退出"}},
            {"学习",
             true,
             {"今日复习", "结束复习", "错题本", "学习记录", "导入句子…", "听写模式", "慢速重播", "听写设置…",
              "打乱单词顺序", "判分设置…", "本章词汇", "生词本", "多台电脑同步…"}},
        },
    };
    // Appends the grid row by row, left to right, so the controls follow gridNames; row 1, column
    // 2 ("按钮26") lands at (261, 328).
    for (std::size_t row = 0; row < gridNames.size(); ++row) {
        for (std::size_t column = 0; column < gridNames[row].size(); ++column) {
            d.controls.push_back({gridNames[row][column], ControlKind::button, "", gridLeft[column],
                                  gridTop[row], 112, 32, ""});
        }
    }
    // The group box fills the bottom strip of the window, from y 484 to 515 of its 564-pixel
    // height.
    d.controls.push_back({"分组框1", ControlKind::groupBox, "", 0, 484, 640, 31, ""});
    // With "分组框1" as parent, its position counts from the group box; "标签4" sits over the right end
    // of this strip, 536 to 632 within the status strip's span of 8 to 632.
    d.controls.push_back({"状态条", ControlKind::label, "分组框1", 8, 11, 624, 16, ""});
    d.controls.push_back(
        {"标签4", ControlKind::label, "分组框1", 536, 11, 96, 16, "答题不再记录", recordMark()});
    return d;
}

} // namespace

// Built on the first call and kept for the life of the program; C++ runs a function-local static's
// initialiser once, even on concurrent first calls, so every caller gets the same object.
const WindowDescription& mainWindowDescription() {
    static const WindowDescription description = build();
    return description;
}
