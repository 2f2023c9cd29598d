/*
 * Builds the 听写设置 window from a fixed control description and fills its three combo boxes with
 * play counts, pause lengths and slow paces. It then selects the values in effect and stores all
 * three whenever any box changes. Each item index maps to its value by an offset: plays start at
 * DictationPlay::fewestPlays, pauses at zero seconds, and paces at ten twentieths.
 */
#include "ui/dictation_window.hpp"

#include "core/text/codec.hpp"

#include <cmath>
#include <vector>

namespace {

const WindowDescription description{
    "听写设置",
    330,
    230,
    false,
    {
        {"标签1", ControlKind::label, "", 24, 28, 150, 20, "每句播放次数："},
        {"组合框1", ControlKind::comboBox, "", 180, 26, 110, 22, ""},
        {"标签2", ControlKind::label, "", 24, 66, 150, 20, "两次播放的间隔："},
        {"组合框2", ControlKind::comboBox, "", 180, 64, 110, 22, ""},
        {"标签3", ControlKind::label, "", 24, 104, 150, 20, "慢速重播的速度："},
        {"组合框3", ControlKind::comboBox, "", 180, 102, 110, 22, ""},
        {"按钮1", ControlKind::button, "", 112, 146, 96, 32, "关闭"},
    },
};

// The slow paces offered, in twentieths: 0.50 to 1.00.
constexpr int slowestTwentieths = 10;
constexpr int paceSteps = 11;

// Item i reads as the number from + i followed by the unit, so adding from to a selected index
// gives back its value.
std::vector<Text> numbered(int from, int to, const char* unit) {
    std::vector<Text> items;
    for (int n = from; n <= to; ++n) {
        items.push_back(text::numberToText(n) + codec::gbk(unit));
    }
    return items;
}

std::vector<Text> paces() {
    std::vector<Text> items;
    for (int step = 0; step < paceSteps; ++step) {
        // Step 0 gives "0.50 倍" and step 10 gives "1.00 倍", always with two decimals.
        items.push_back(codec::fromUnicode(QString::number((slowestTwentieths + step) / 20.0, 'f', 2)) +
                        codec::gbk(" 倍"));
    }
    return items;
}

} // namespace

const WindowDescription& dictationWindowDescription() {
    return description;
}

DictationWindow::DictationWindow(PreferencesStore& preferences)
    : DescribedWindow(description), preferences_(preferences) {
    const DictationPlay& play = preferences_.inEffect().dictationPlay;
    addItems("组合框1", numbered(DictationPlay::fewestPlays, DictationPlay::mostPlays, " 次"));
    addItems("组合框2", numbered(0, DictationPlay::longestPauseSeconds, " 秒"));
    addItems("组合框3", paces());
    setSelectedIndex("组合框1", play.plays - DictationPlay::fewestPlays);
    setSelectedIndex("组合框2", play.pauseSeconds);
    // A pace of 0.75 becomes 15 twentieths and selects item 5. Rounding keeps a stored value such
    // as 0.7499 on the same item.
    setSelectedIndex("组合框3", static_cast<int>(std::lround(play.slowPace * 20)) - slowestTwentieths);
    for (const char* box : {"组合框1", "组合框2", "组合框3"}) {
        onItemSelected(box, [this](int) { store(); });
    }
    onClicked("按钮1", [this] { close(); });
}

// All three boxes are written whenever one changes, by inverting the constructor's index
// arithmetic. Item 5 of the pace box stores (10 + 5) / 20 = 0.75.
void DictationWindow::store() {
    preferences_.store(Setting::dictationPlays, selectedIndex("组合框1") + DictationPlay::fewestPlays);
    preferences_.store(Setting::dictationPause, selectedIndex("组合框2"));
    preferences_.store(Setting::dictationPace, (slowestTwentieths + selectedIndex("组合框3")) / 20.0);
}
