// The two hotkeys: registered once at start-up from the settings file, pressed as an id that
// standing for reading aloud, replaying slowly or submitting, and changed while the program runs.
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

using Combination = std::pair<int, int>;

// Cuts validSettings() from its [reading] section to the end and appends the given sections, so
// each case sets exactly the hotkeys it wants.
std::string settingsWithHotkeys(const std::string& sections) {
    std::string settings = validSettings();
    settings.erase(settings.find("[reading]"));
    return settings + sections;
}

// Each shown message as "title message", so whole messages compare in order.
std::vector<std::string> shownMessages(const RunningTrainer& trainer) {
    std::vector<std::string> shown;
    for (const ShownMessage& m : trainer.fakes.messages.shown) {
        shown.push_back(utf8(m.title) + " " + utf8(m.message));
    }
    return shown;
}

class HotkeysTest : public ::testing::Test {
protected:
    HotkeysTest() {
        installation.writeChapter(1, {"I am a student.", "Good morning."}, {"我是一名学生。", "早上好。"});
        installation.writeSettings(validSettings());
    }
    Installation installation;
};

// The first is the message for a refusal at start, shown under the hotkey's name as title. The
// second is the whole line shown when the hotkey settings cannot all be read.
const std::string refusedAtStart = "热键注册失败！可能是因为此热键已被其它程序注册！";
const std::string unreadable = "信息： 获取热键信息失败！";

// A start-up case holds four things: the hotkey sections, the combinations the fake reports as
// taken by another program, the register calls expected in order, and the messages expected.
struct StartUpCase {
    const char* name;
    std::string sections;
    std::vector<Combination> takenElsewhere;
    std::vector<std::string> registrations;
    std::vector<std::string> messages;
};

class HotkeyStartUp : public HotkeysTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(HotkeyStartUp, RegistersBothAndReportsAtMostOneRefusal) {
    installation.writeSettings(settingsWithHotkeys(GetParam().sections));
    // The taken combinations go into the fakes before construction, because registration happens
    // while the trainer starts.
    RunningTrainer trainer(installation, true, [&](FakeServices& fakes) {
        fakes.hotkeys.takenElsewhere = GetParam().takenElsewhere;
    });
    EXPECT_EQ(trainer.fakes.hotkeys.calls, GetParam().registrations);
    EXPECT_EQ(shownMessages(trainer), GetParam().messages);
    // A refusal neither ends the program nor stops the first question from appearing.
    EXPECT_EQ(trainer.fakes.end.ended, 0);
    EXPECT_EQ(utf8(trainer.view.prompt), "我是一名学生。") << "the start goes on";
}

// Both hotkeys on modifiers 4: read-aloud on key 82, submit on 83.
const std::string both = "[reading]\r\nfunction=4\r\nmain=82\r\n[submit]\r\nfunction=4\r\nmain=83\r\n";

// Read-aloud registers before submit, each attempt taking the next id from 33001, refused or not.
// Only one refusal is shown: read-aloud's when both fail. A missing key stops reading the rest, so
// both register 0/0. Numbers are read as leading integers: " 7" is 7, "A" is 0, the full-width
// digit is 1, " 65x" is 65.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotkeyStartUp,
    ::testing::Values(
        StartUpCase{"BothFree", both, {}, {"register 4/82 33001", "register 4/83 33002"}, {}},
        StartUpCase{"ReadAloudTakenElsewhere",
                    both,
                    {{4, 82}},
                    {"register 4/82 refused", "register 4/83 33002"},
                    {"朗读语音 " + refusedAtStart}},
        StartUpCase{"BothOnOneCombination",
                    "[reading]\r\nfunction=1\r\nmain=82\r\n[submit]\r\nfunction=1\r\nmain=82\r\n",
                    {},
                    {"register 1/82 33001", "register 1/82 refused"},
                    {"提交答案 " + refusedAtStart}},
        StartUpCase{"BothRefusedReportsReadAloudOnly",
                    both,
                    {{4, 82}, {4, 83}},
                    {"register 4/82 refused", "register 4/83 refused"},
                    {"朗读语音 " + refusedAtStart}},
        StartUpCase{"SubmitSectionMissing",
                    "[reading]\r\nfunction=4\r\nmain=82\r\n",
                    {},
                    {"register 4/82 33001", "register 0/0 refused"},
                    {unreadable, "提交答案 " + refusedAtStart}},
        StartUpCase{"FirstKeyMissingLeavesTheRestUnread",
                    "[reading]\r\nmain=82\r\n[submit]\r\nfunction=4\r\nmain=83\r\n",
                    {},
                    {"register 0/0 refused", "register 0/0 refused"},
                    {unreadable, "朗读语音 " + refusedAtStart}},
        StartUpCase{"NumbersReadAsLeadingIntegers",
                    "[reading]\r\nfunction= 7\r\nmain=A\r\n[submit]\r\nfunction=１\r\nmain= 65x\r\n",
                    {},
                    {"register 7/0 refused", "register 1/65 33002"},
                    {"朗读语音 " + refusedAtStart}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotkeysTest, TheTextsAreKeptAsReadForTheHotkeyWindow) {
    // The texts are stored exactly as written, with "8 2" kept rather than a registered number.
    // With [submit] absent, hotkeysComplete is false.
    installation.writeSettings(settingsWithHotkeys("[reading]\r\nfunction=4\r\nmain=8 2\r\n"));
    RunningTrainer trainer(installation);
    const Preferences& read = trainer.preferences.inEffect();
    EXPECT_EQ(storedHotkey(read, Hotkey::readAloud).key, "8 2");
    EXPECT_EQ(storedHotkey(read, Hotkey::submit).modifiers, "") << "missing";
    EXPECT_EQ(storedHotkey(read, Hotkey::submit).key, "") << "not read after the first missing key";
    EXPECT_FALSE(read.hotkeysComplete);
}

TEST_F(HotkeysTest, APressStandsForTheActionOfTheHotkeyHeldUnderItsId) {
    RunningTrainer trainer(installation);
    struct Press {
        HotkeyPress press;
        std::optional<HotkeyAction> action;
    };
    // The start-up ids are 33001 for read-aloud and 33002 for submit. Shift turns read-aloud into
    // the slow replay but leaves submit as it is. An id nothing holds, or 0, gives no action.
    const Press presses[] = {
        {{33001, false}, HotkeyAction::readAloud},
        {{33001, true}, HotkeyAction::slowReplay},
        {{33002, false}, HotkeyAction::submit},
        {{33002, true}, HotkeyAction::submit},
        {{33003, false}, std::nullopt},
        {{0, false}, std::nullopt},
    };
    for (const Press& p : presses) {
        EXPECT_EQ(trainer.hotkeys.actionOf(p.press), p.action) << p.press.id << " " << p.press.withShift;
    }
}

TEST_F(HotkeysTest, AnIdOfZeroNeverMatchesARefusedHotkey) {
    // A refused read-aloud hotkey holds id 0, so a press carrying id 0, with or without Shift,
    // must not be taken for it.
    RunningTrainer trainer(installation, true, [](FakeServices& fakes) {
        fakes.hotkeys.takenElsewhere = {{4, 82}};
    });
    ASSERT_EQ(trainer.fakes.hotkeys.calls.front(), "register 4/82 refused");
    EXPECT_FALSE(trainer.hotkeys.actionOf(HotkeyPress{0}).has_value());
    EXPECT_FALSE(trainer.hotkeys.actionOf(HotkeyPress{0, true}).has_value());
}

class ChangingAHotkey : public HotkeysTest {
protected:
    // The start-up register calls are cleared so each test sees only the calls its own changes
    // make.
    ChangingAHotkey() : trainer(installation) { trainer.fakes.hotkeys.calls.clear(); }
    std::vector<std::string> calls() const { return trainer.fakes.hotkeys.calls; }
    // What a press of `id` does now: "read", "submit" or "".
    std::string pressed(int id) {
        // The id-only actionOf gives the Hotkey held under the id rather than a press action.
        const std::optional<Hotkey> action = trainer.hotkeys.actionOf(id);
        return !action ? "" : *action == Hotkey::readAloud ? "read" : "submit";
    }
    RunningTrainer trainer;
};

TEST_F(ChangingAHotkey, FreesTheOldCombinationFirstAndTheNewIdStandsForTheHotkey) {
    // change frees the old id before registering. The texts are read as numbers: " 1" is 1 and "8
    // 2" is 82.
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::readAloud, " 1", "8 2"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"unregister 33001", "register 1/82 33003"}));
    EXPECT_EQ(pressed(33003), "read");
    EXPECT_EQ(pressed(33001), "") << "freed";
    EXPECT_EQ(pressed(33002), "submit");

    // Passed through codec::gbk with a full-width blank before "7 0", the key still registers as
    // 70, under the next id 33004.
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::submit, "3", codec::gbk("　7 0")));
    EXPECT_EQ(trainer.fakes.hotkeys.combinationOf(33004), Combination(3, 70));
    EXPECT_EQ(pressed(33004), "submit");
}

TEST_F(ChangingAHotkey, TheSameCombinationAgainGetsANewId) {
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::submit, "4", "83"));
    // Asking for the very combination already held still frees the old id first and takes a fresh
    // one.
    EXPECT_EQ(calls(), (std::vector<std::string>{"unregister 33002", "register 4/83 33003"}));
}

// Shift with the read-aloud combination replays slowly; the submit combination is never taken
// by that companion.
TEST_F(ChangingAHotkey, TheReadAloudHotkeyHoldsItsShiftCompanionWhereItCan) {
    using Companions = std::map<int, Combination>;
    // shifted maps a read-aloud id to its companion with Shift added; below 8 that adds 2, so 4/82
    // under 33001 gets 6/82.
    auto& shifted = trainer.fakes.hotkeys.shifted;
    EXPECT_EQ(shifted, (Companions{{33001, {6, 82}}}));

    // Modifiers 1 give the companion 3/82. When submit takes 3/82 the companion is dropped, and it
    // returns once submit moves to 4/83.
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::readAloud, "1", "82"));
    EXPECT_EQ(shifted, (Companions{{33003, {3, 82}}}));
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::submit, "3", "82")) << "the companion gives way";
    EXPECT_EQ(shifted, Companions{});
    EXPECT_EQ(pressed(33004), "submit");
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::submit, "4", "83"));
    EXPECT_EQ(shifted, (Companions{{33003, {3, 82}}})) << "and is held again once free";

    // Companion attempts take no id, so read-aloud moves through 33006, 33007 and 33008. The
    // companion 3/70 is taken elsewhere. 6 already includes the 2, so it gets no companion. 9
    // gains 4 and becomes 13.
    trainer.fakes.hotkeys.takenElsewhere = {{3, 70}};
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::readAloud, "1", "70"));
    EXPECT_EQ(shifted, Companions{}) << "taken elsewhere: the hotkey itself still works";
    EXPECT_EQ(pressed(33006), "read");
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::readAloud, "6", "82"));
    EXPECT_EQ(shifted, Companions{}) << "Shift is part of the combination";
    // The flags above 7 have Shift at 4.
    EXPECT_TRUE(trainer.hotkeys.change(Hotkey::readAloud, "9", "82"));
    EXPECT_EQ(shifted, (Companions{{33008, {13, 82}}}));
}

// A refused combination gives the hotkey back the one it held.
struct RefusedCase {
    const char* name;
    Hotkey hotkey;
    const char* modifiers;
    const char* key;
    // The unregister and register calls expected, ending with the previous combination registered
    // again.
    std::vector<std::string> calls;
};

class RefusedChange : public ChangingAHotkey, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedChange, KeepsThePreviousCombination) {
    // 2/80 is taken elsewhere. The refused attempt uses 33003, so every case re-registers the old
    // combination under 33004, while the other hotkey keeps its start-up id.
    trainer.fakes.hotkeys.takenElsewhere = {{2, 80}};
    EXPECT_FALSE(trainer.hotkeys.change(GetParam().hotkey, GetParam().modifiers, GetParam().key));
    EXPECT_EQ(calls(), GetParam().calls);
    EXPECT_EQ(pressed(33004), GetParam().hotkey == Hotkey::readAloud ? "read" : "submit");
    const int other = GetParam().hotkey == Hotkey::readAloud ? 33002 : 33001;
    EXPECT_EQ(trainer.fakes.hotkeys.combinationOf(33004),
              GetParam().hotkey == Hotkey::readAloud ? Combination(4, 82) : Combination(4, 83));
    EXPECT_NE(pressed(other), "");
}

// An empty key box reads as key 0. Submit is refused 4/82 because read-aloud holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedChange,
    ::testing::Values(RefusedCase{"TakenElsewhere",
                                  Hotkey::readAloud,
                                  "2",
                                  "80",
                                  {"unregister 33001", "register 2/80 refused", "register 4/82 33004"}},
                      RefusedCase{"HeldByTheOtherHotkey",
                                  Hotkey::submit,
                                  "4",
                                  "82",
                                  {"unregister 33002", "register 4/82 refused", "register 4/83 33004"}},
                      RefusedCase{"EmptyKeyBox",
                                  Hotkey::submit,
                                  "4",
                                  "",
                                  {"unregister 33002", "register 4/0 refused", "register 4/83 33004"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotkeysTest, ARefusedChangeOfAHotkeyThatWasNotHeldLeavesItUnheld) {
    // Read-aloud is refused at start and holds id 0, so changing it unregisters 0. The refused
    // change registers nothing back, and id 0 still gives no action.
    RunningTrainer trainer(installation, true, [](FakeServices& fakes) {
        fakes.hotkeys.takenElsewhere = {{4, 82}};
    });
    trainer.fakes.hotkeys.calls.clear();
    EXPECT_FALSE(trainer.hotkeys.change(Hotkey::readAloud, "4", "82"));
    EXPECT_EQ(trainer.fakes.hotkeys.calls,
              (std::vector<std::string>{"unregister 0", "register 4/82 refused"}));
    EXPECT_FALSE(trainer.hotkeys.actionOf(0).has_value());
}

} // namespace
