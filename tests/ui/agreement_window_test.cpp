// The agreement window and its marker on this computer.
#include "core/text/codec.hpp"
#include "support/temp_dir.hpp"
#include "ui/agreement_window.hpp"
#include "ui/support/learner.hpp"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `act` on the window once it is shown modally, then gives the answer of ask().
bool askAnd(const std::function<void(AgreementWindow&)>& act) {
    AgreementWindow window;
    // A zero-delay single shot runs only once ask() has entered its modal loop, so act works on
    // the shown window.
    QTimer::singleShot(0, &window, [&] {
        act(window);
        // Closed only if act left it open, so ask() always returns instead of waiting for input.
        if (window.isVisible()) {
            window.close();
        }
    });
    return window.ask();
}

TEST(AgreementWindowTest, NextIsEnabledOnlyWhileAcceptIsChosen) {
    AgreementWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "首次使用本软件，请仔细阅读用户协议：");
    // At first neither option is chosen, and Next (the first link control) is disabled.
    EXPECT_FALSE(window.controlEnabled("超级链接框1"));
    EXPECT_TRUE(window.controlEnabled("超级链接框2"));
    EXPECT_FALSE(window.checked("单选框1"));
    EXPECT_FALSE(window.checked("单选框2"));
    clickControl(window, "单选框1");
    EXPECT_TRUE(window.controlEnabled("超级链接框1"));
    // The two options are exclusive: choosing the second clears the first and disables Next again.
    clickControl(window, "单选框2");
    EXPECT_FALSE(window.checked("单选框1"));
    EXPECT_FALSE(window.controlEnabled("超级链接框1"));
    clickControl(window, "单选框1");
    EXPECT_TRUE(window.controlEnabled("超级链接框1"));
    // The caption is GBK bytes, converted to UTF-8 before searching it.
    const std::string text = codec::toUnicode(window.caption("编辑框1")).toStdString();
    EXPECT_NE(text.find("隐私"), std::string::npos);
    EXPECT_NE(text.find("不向任何地方发送数据"), std::string::npos);
}

TEST(AgreementWindowTest, OnlyNextWithAcceptChosenAccepts) {
    EXPECT_TRUE(askAnd([](AgreementWindow& w) {
        clickControl(w, "单选框1");
        clickControl(w, "超级链接框1");
    }));
    // Choosing accept but then clicking the other link control gives false.
    EXPECT_FALSE(askAnd([](AgreementWindow& w) {
        clickControl(w, "单选框1");
        clickControl(w, "超级链接框2");
    }));
    EXPECT_FALSE(askAnd([](AgreementWindow& w) { clickControl(w, "单选框2"); }));
    EXPECT_FALSE(askAnd([](AgreementWindow& w) {
        clickControl(w, "单选框1");
        w.close();
    })) << "the close box is no acceptance";
}

TEST(AgreementMarkerTest, AFileOrAFolderNamedKofdCounts) {
    TempDir dir;
    // The marker path's folders do not exist yet; write creates them along with a non-empty kofd
    // file inside.
    const AgreementMarker marker(dir.file("config/venlorin"));
    EXPECT_FALSE(marker.exists());
    marker.write();
    EXPECT_TRUE(marker.exists());
    EXPECT_FALSE(dir.read("config/venlorin/kofd").empty());
    TempDir other;
    // A folder named kofd, rather than a file, also counts as the marker.
    QDir().mkpath(QString::fromStdString(other.file("venlorin/kofd")));
    EXPECT_TRUE(AgreementMarker(other.file("venlorin")).exists());
}

TEST(AgreementMarkerTest, AMarkerThatCannotBeWrittenIsSilent) {
    TempDir dir;
    // A file stands where the config folder must go, so the marker cannot be created; write
    // returns normally and exists stays false.
    dir.write("config", "a file where the folder should be");
    const AgreementMarker marker(dir.file("config/venlorin"));
    marker.write();
    EXPECT_FALSE(marker.exists());
}

} // namespace
