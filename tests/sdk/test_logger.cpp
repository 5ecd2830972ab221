/*
 * Checks the static logger UIDebugLog, the panel that displays its entries, and the event holders
 * built on BaseAction. A message can take two routes: a console line, which LogCapture records,
 * and an entry in a static store, which a panel renders as text. The tests look at both routes
 * because a message can reach one and miss the other. The store is shared and outlives a panel, so
 * entries kept earlier are still there when a panel is created or destroyed.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "sdk/BaseAction.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/Test/TestingSettings.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;

namespace {

class LoggerTest : public sdktest::SdkTest {
protected:
    // A panel accepting Service (red) and Ads (green), built inactive so its
    // settings are in place when it wakes.
    UIDebugLog* MakePanel(int maxLog = 5, std::vector<LogType> accepted = {LogType::Service, LogType::Ads}) {
        // The object stays inactive while the fields are filled in, since a component added to an
        // active object would wake with its default settings. Activating it comes last for that
        // reason.
        GameObject* go = GameObject::Create("Panel");
        go->SetActive(false);
        auto* panel = go->AddComponent<UIDebugLog>();
        panel->maxLog = maxLog;
        panel->acceptedLogs = accepted;
        panel->colors = {engine::Color(1, 0, 0), engine::Color(0, 1, 0)};
        // Colors pair with accepted categories by position, so both lists must have the same
        // length. One category leaves just red, two leave red and green, and a third would get
        // blue.
        panel->colors.resize(accepted.size(), engine::Color(0, 0, 1));
        go->SetActive(true);
        return panel;
    }
};

TEST_F(LoggerTest, ConsoleLineIsCategoryThenZorvanThenMessage) {
    LogCapture cap;
    UIDebugLog::Log("ad loaded", false, LogType::Ads);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].text, "Ads:Zorvan ad loaded");
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_TRUE(UIDebugLog::Logs().empty());  // unforced, no panel: console only
}

// Service is at position 0 and Ads at position 1 of the accepted list, which decides both the tag
// colour and the TypeIndex. Bypass is not in the list, so it leaves no entry and Ads directly
// follows Service.
TEST_F(LoggerTest, PanelKeepsTaggedEntriesOfAcceptedCategoriesOnly) {
    UIDebugLog* panel = MakePanel();
    LogCapture cap;
    UIDebugLog::Log("hello", false, LogType::Service);
    UIDebugLog::Log("skip me", false, LogType::Bypass);
    UIDebugLog::Log("banner", false, LogType::Ads);
    EXPECT_EQ(cap.Count("Bypass:Zorvan skip me"), 1);  // console line still written
    EXPECT_EQ(UIDebugLog::GetLogs(),
              (std::vector<std::string>{"<color=#FF0000>Service</color>: hello", "<color=#00FF00>Ads</color>: banner"}));
    EXPECT_EQ(panel->text(), "<color=#FF0000>Service</color>: hello \n<color=#00FF00>Ads</color>: banner");
    EXPECT_EQ(UIDebugLog::Logs()[1].TypeIndex, 1);
}

// These two forms differ from Log in that they store an entry but print nothing, so a test that
// looks for them in the console finds no lines.
TEST_F(LoggerTest, WarningAndErrorFormsWriteNoConsoleLine) {
    MakePanel();
    LogCapture cap;
    UIDebugLog::LogWarning("careful", false, LogType::Service);
    UIDebugLog::LogError("broken", false, LogType::Ads);
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(UIDebugLog::GetLogs(),
              (std::vector<std::string>{"<color=#FF0000>Service</color>: careful", "<color=#00FF00>Ads</color>: broken"}));
}

TEST_F(LoggerTest, MaxLogDropsTheOldestEntry) {
    UIDebugLog* panel = MakePanel(5);
    // Six messages against a limit of five: storing m6 pushes out m1, so the front becomes m2 and
    // the back is m6.
    for (int i = 1; i <= 6; ++i) UIDebugLog::Log("m" + std::to_string(i), false, LogType::Service);
    ASSERT_EQ(UIDebugLog::Logs().size(), 5u);
    EXPECT_EQ(UIDebugLog::Logs().front().Mess, "<color=#FF0000>Service</color>: m2");
    EXPECT_EQ(panel->GetLog().back(), "<color=#FF0000>Service</color>: m6");
}

TEST_F(LoggerTest, HidingACategoryFiltersTheTextWithoutDeleting) {
    UIDebugLog* panel = MakePanel();
    UIDebugLog::Log("s", false, LogType::Service);
    UIDebugLog::Log("a", false, LogType::Ads);
    // The argument is a position in the accepted list, so 0 toggles Service. The text is rebuilt
    // from the store, which still holds both entries, and a second press brings the hidden one
    // back.
    panel->PressFilter(0);
    EXPECT_EQ(panel->text(), "<color=#00FF00>Ads</color>: a");
    EXPECT_EQ(panel->filterImageColors()[0], engine::Color(0.5f, 0, 0));  // halved, alpha kept
    EXPECT_EQ(UIDebugLog::Logs().size(), 2u);
    panel->PressFilter(0);
    EXPECT_EQ(panel->text(), "<color=#FF0000>Service</color>: s \n<color=#00FF00>Ads</color>: a");
    EXPECT_EQ(panel->filterImageColors()[0], engine::Color(1, 0, 0));

    panel->PressDelete();
    EXPECT_TRUE(UIDebugLog::Logs().empty());
    EXPECT_EQ(panel->text(), "");
}

TEST_F(LoggerTest, DebugLevelGatesTheNumberedForms) {
    struct Row {
        int level;
        bool log0, log1, log2;
    };
    // A numbered form prints when its number is at least DebugLevel. At level 1, for example, Log0
    // is silent while Log1 and Log2 print, and level 3 silences all three.
    for (Row r : {Row{0, true, true, true}, Row{1, false, true, true}, Row{2, false, false, true},
                  Row{3, false, false, false}}) {
        TestingSettings::DebugLevel = r.level;
        LogCapture cap;
        UIDebugLog::Log0("zero", false, LogType::Service);
        UIDebugLog::Log1("one", false, LogType::Service);
        UIDebugLog::Log2("two", false, LogType::Service);
        EXPECT_EQ(cap.Has("zero"), r.log0) << "level " << r.level;
        EXPECT_EQ(cap.Has("one"), r.log1) << "level " << r.level;
        EXPECT_EQ(cap.Has("two"), r.log2) << "level " << r.level;
    }
}

TEST_F(LoggerTest, WithoutPanelForcedServiceMessagesAreKeptUpToFifty) {
    // With no panel, an entry needs both the force flag and the Service category. Each of these
    // two calls meets one condition and fails the other, so the store stays empty.
    UIDebugLog::Log("not forced", false, LogType::Service);
    UIDebugLog::Log("other category", true, LogType::Ads);
    EXPECT_TRUE(UIDebugLog::Logs().empty());
    // The limit without a panel is fifty, so the 51st message removes k1 and leaves k2 to k51.
    for (int i = 1; i <= 51; ++i) UIDebugLog::Log("k" + std::to_string(i), true, LogType::Service);
    ASSERT_EQ(UIDebugLog::Logs().size(), 50u);
    EXPECT_EQ(UIDebugLog::Logs().front().Mess, "k2");  // no tag without a panel
    EXPECT_EQ(UIDebugLog::Logs().front().TypeIndex, 1);
}

TEST_F(LoggerTest, EntriesKeptBeforeAPanelShrinkOneAtATime) {
    // The panel's limit of 5 does not trim the backlog at once. Adding "late" makes nine entries
    // and one is removed, which leaves eight.
    for (int i = 0; i < 8; ++i) UIDebugLog::Log("early", true, LogType::Service);
    MakePanel(5);
    UIDebugLog::Log("late", false, LogType::Service);
    EXPECT_EQ(UIDebugLog::Logs().size(), 8u);  // one added, one removed
}

TEST_F(LoggerTest, KeptEntriesShowOnAPanelWithASingleFilter) {
    // Kept entries carry filter index 1, which this panel does not have.
    UIDebugLog::Log("kept", true, LogType::Service);
    UIDebugLog* panel = MakePanel(5, {LogType::Service});
    // Hiding filter 0 removes "hidden", whose index is 0. The kept entry has index 1, outside this
    // panel's single filter, and must still be shown rather than be looked up out of range.
    panel->PressFilter(0);
    UIDebugLog::Log("hidden", false, LogType::Service);
    EXPECT_EQ(panel->GetLog(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(panel->text(), "kept");
}

TEST_F(LoggerTest, HiddenPanelStillCollectsAndDestroyedPanelCountsAsNone) {
    GameObject* go = GameObject::Create("Panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<UIDebugLog>();
    panel->deactivateOnStart = true;
    panel->acceptedLogs = {LogType::Service};
    // The channels scale to 51, 102 and 153, which is 33, 66 and 99 in hex, giving the tag
    // #336699.
    panel->colors = {engine::Color(0.2f, 0.4f, 0.6f)};
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf());
    UIDebugLog::Log("x", false, LogType::Service);
    EXPECT_EQ(UIDebugLog::GetLogs(), (std::vector<std::string>{"<color=#336699>Service</color>: x"}));

    GameObject::Destroy(go);
    E().StepFrames(1);
    EXPECT_EQ(UIDebugLog::Instance(), nullptr);
    UIDebugLog::Log("y", false, LogType::Service);  // unforced, no panel: not kept
    EXPECT_EQ(UIDebugLog::Logs().size(), 1u);
}

TEST_F(LoggerTest, RgbHexClampsAndTruncatesChannels) {
    EXPECT_EQ(UIDebugLog::ToRgbHex(engine::Color(1, 0, 0)), "#FF0000");
    // Half of 255 is 127.5, cut to 127 or 7F. The 1.5 is clamped to FF, the -1 to 00, and the
    // alpha of 0 does not appear in the text.
    EXPECT_EQ(UIDebugLog::ToRgbHex(engine::Color(0.5f, 1.5f, -1, 0)), "#7FFF00");
    EXPECT_EQ(UIDebugLog::ToByte(0.999f), 254);
}

// ---- event holders ----

TEST_F(LoggerTest, FreshBoolAndIntHoldersPrintTheirPlaceholder) {
    LogCapture cap;
    BooleanAction b;
    b.Invoke(true);
    IntAction i;
    i.Invoke(5);
    // A holder without arguments has no placeholder, so the three Invoke calls yield two lines.
    BaseAction<> plain;
    plain.Invoke();
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].text, "I just executed Event 6 with True");
    EXPECT_EQ(cap.Lines()[1].text, "I just executed Event 6 with 5");
}

TEST_F(LoggerTest, DestroyEmptiesAHolderAndLaterSubscribersStillRun) {
    LogCapture cap;
    BooleanAction b;
    int heard = 0;
    // A true adds 1 and a false adds 10, so the total shows which calls were heard: 0 after
    // Destroy, 10 after the later false, and 11 after the last true.
    auto token = b.Action.Subscribe([&](bool v) { heard += v ? 1 : 10; });
    b.Destroy();
    b.Invoke(true);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(cap.Lines().empty());  // the placeholder went too

    b.Action.Subscribe([&](bool v) { heard += v ? 1 : 10; });
    b.Invoke(false);
    EXPECT_EQ(heard, 10);
    b.Action.Unsubscribe(token);  // an old token removes nothing else
    b.Invoke(true);
    EXPECT_EQ(heard, 11);
}

}  // namespace
