// Every window's captions fit the places its table gives them, under every skin and none: no text
// cut at its control's edge, none reaching into a neighbouring control.
#include "platform/skins/style_sheet_skins.hpp"
#include "platform/widgets/described_window.hpp"
#include "ui/about_window.hpp"
#include "ui/accepted_answers_window.hpp"
#include "ui/agreement_window.hpp"
#include "ui/dictation_window.hpp"
#include "ui/hotkey_window.hpp"
#include "ui/import_window.hpp"
#include "ui/judging_window.hpp"
#include "ui/main_window_description.hpp"
#include "ui/mistakes_window.hpp"
#include "ui/new_words_window.hpp"
#include "ui/record_window.hpp"
#include "ui/settings_window.hpp"
#include "ui/speech_window.hpp"
#include "ui/sync_window.hpp"
#include "ui/word_list_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each entry of this source folder is one skin to try.
const std::filesystem::path skinFolder = VENLORIN_SOURCE_DIR "/data/skn";

// The width the caption takes on screen, from the control's left edge.
int captionWidth(const QWidget& w, const QString& text) {
    int widest = 0;
    // A multi-line caption takes the width of its widest line: for the lines ab and abcd, that of
    // abcd.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, w.fontMetrics().horizontalAdvance(line));
    }
    // A check box or radio button is measured by its size hint, which includes its indicator, and
    // the line widths are not used.
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        return w.sizeHint().width();
    }
    // A push button needs 4 pixels more than its text.
    return qobject_cast<const QPushButton*>(&w) ? widest + 4 : widest;
}

// Only these four kinds count as drawing a caption; every other kind is treated as covering its
// whole geometry.
bool showsCaption(ControlKind kind) {
    return kind == ControlKind::label || kind == ControlKind::checkBox || kind == ControlKind::radioButton ||
           kind == ControlKind::button;
}

// What the control draws: its caption where it has one (from the left, a button's in the middle),
// else all of its place (a box, a frame, a list).
QRect drawnPart(const QWidget& w, const ControlRow& row) {
    if (!showsCaption(row.kind)) {
        return w.geometry();
    }
    const QString text = QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
    // Capped at the control's width; a button's caption is centred, so 60 pixels of text on a
    // 100-pixel button start 20 pixels in.
    const int width = std::min(captionWidth(w, text), w.width());
    const int left = row.kind == ControlKind::button ? (w.width() - width) / 2 : 0;
    return QRect(w.x() + left, w.y(), width, w.height());
}

// A control set over a group box's inside, clear of its frame and title, is no fault.
bool insideFrame(const QRect& extent, const QWidget& neighbour, const ControlRow& row) {
    if (row.kind != ControlKind::groupBox) {
        return false;
    }
    // Frame sides and bottom take 2 pixels and the title one font line: a box from (0,0) to
    // (199,99) with 14-pixel lines has its inside from (2,14) to (197,97).
    const QRect inside = neighbour.geometry().adjusted(2, neighbour.fontMetrics().height(), -2, -2);
    return inside.contains(extent);
}

} // namespace

TEST(TextsFit, EveryCaptionFitsItsPlaceAndKeepsOutOfItsNeighbours) {
    const std::pair<const char*, const WindowDescription*> windows[] = {
        {"main", &mainWindowDescription()},
        {"about", &aboutWindowDescription()},
        {"agreement", &agreementWindowDescription()},
        {"dictation", &dictationWindowDescription()},
        {"hotkeys", &hotkeyWindowDescription()},
        {"import", &importWindowDescription()},
        {"mistakes", &mistakesWindowDescription()},
        {"record", &recordWindowDescription()},
        {"settings", &settingsWindowDescription()},
        {"speech", &speechWindowDescription()},
        {"sync", &syncWindowDescription()},
        {"judging", &judgingWindowDescription()},
        {"accepted answers", &acceptedAnswersWindowDescription()},
        {"word list", &wordListWindowDescription()},
        {"new words", &newWordsWindowDescription()},
    };
    // The empty path, first, means no skin at all.
    std::vector<std::filesystem::path> skins{{}};
    for (const auto& entry : std::filesystem::directory_iterator(skinFolder)) {
        skins.push_back(entry.path());
    }
    ASSERT_GE(skins.size(), 4u);
    StyleSheetSkins skinEngine;
    for (const std::filesystem::path& skin : skins) {
        if (skin.empty()) {
            // An empty path detaches the skin of the previous pass.
            skinEngine.detach();
        } else {
            skinEngine.attach(skin);
        }
        for (const auto& [name, description] : windows) {
            SCOPED_TRACE(std::string(name) + " under " +
                         (skin.empty() ? "no skin" : skin.filename().string()));
            DescribedWindow window(*description);
            window.show();
            // Lets the shown window's pending layout and style events run before any geometry is
            // read.
            QApplication::processEvents();
            for (const ControlRow& row : description->controls) {
                QWidget* control = window.control(row.name);
                // Captions left out: empty ones, kinds that draw none, hidden controls, and labels
                // marked elided.
                if (row.text.empty() || !showsCaption(row.kind) || control->isHidden() ||
                    (row.kind == ControlKind::label && row.properties.elided)) {
                    continue;
                }
                const QString text =
                    QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
                const int needed = captionWidth(*control, text);
                EXPECT_LE(needed, control->width()) << row.name << " is cut";
                // The caption's extent starts at the control's left edge and is capped at its
                // width, so overlaps are judged only within the control's own place.
                const QRect extent(control->pos(),
                                   QSize(std::min(needed, control->width()), control->height()));
                for (const ControlRow& other : description->controls) {
                    QWidget* neighbour = window.control(other.name);
                    // Only siblings are compared, since each geometry is relative to its own
                    // parent.
                    if (neighbour != control && neighbour->parentWidget() == control->parentWidget() &&
                        !neighbour->isHidden()) {
                        // An overlap passes only when the neighbour is a group box and the caption
                        // lies wholly inside it.
                        EXPECT_TRUE(!extent.intersects(drawnPart(*neighbour, other)) ||
                                    insideFrame(extent, *neighbour, other))
                            << row.name << " reaches into " << other.name;
                    }
                }
            }
        }
    }
    // Leaves no skin attached for whatever runs next in this QApplication.
    skinEngine.detach();
}
