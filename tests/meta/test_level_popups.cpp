// The level-start popups, the win popup's progress bar and the unlock-background popup.
#include "game/Popups/PopupUnlockBg.h"
#include "game/UI/ItemProgress.h"
#include "platform/engine/ui/Effects.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using game::BgTheme;
using game::BgThemeEvent;

// ---- level start ----

TEST_F(MetaTest, AHardLevelBannerClosesIntoTheTargetAndStaysBehindItUntilItCloses) {
    game::View::Data bag;
    bag.Add("levelDiff", game::Difficulty::SuperHard);
    pm->QueuePush(PopupConfig::PopupHardLevel, std::move(bag));
    auto* banner = pm->GetScreen<game::PopupHardLevel>(PopupConfig::PopupHardLevel);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->contentText->text(), "super hard level");
    EXPECT_EQ(banner->contentText->material(), "superhard");
    EXPECT_EQ(banner->anim->skin(), "superhard");
    EXPECT_TRUE(vars.isPauseGame.Value());
    EXPECT_NEAR(banner->contentText->color().a, 0, 1e-6);
    Step(0.6);
    EXPECT_NEAR(banner->contentText->color().a, 1, 1e-6) << "faded in from 0.2 s to 0.6 s";

    // The clip starts 0.1 s in and closes the banner when it ends.
    Step(game::PopupHardLevel::kClipLength - 0.6 + 0.1 + 0.05);
    // The banner has left the stack but its object lives on; the two checks look at different
    // things.
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupLevelTarget"});
    EXPECT_TRUE(Alive("PopupHardLevel")) << "the banner stays up behind the target";
    auto* target = pm->GetScreen<game::PopupLevelTarget>(PopupConfig::PopupLevelTarget);
    ASSERT_NE(target, nullptr);
    // The target holds the banner's object, which is how it can destroy the banner when it closes
    // itself.
    EXPECT_EQ(target->popupHardLevel.get(), banner->gameObject());

    Step(game::PopupLevelTarget::kClipLength + 0.5);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(UiTest::Find("PopupHardLevel"), nullptr) << "destroyed by the target";
    EXPECT_EQ(UiTest::Find("PopupLevelTarget"), nullptr);
    EXPECT_FALSE(vars.isPauseGame.Value()) << "the level's timers run once the target is gone";
    const std::vector<ShowUI> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    // The fields are joined to compare them in one go: auto, level_target, ingame, ingame, open.
    // Two records in total means that the banner reports nothing of its own.
    EXPECT_EQ(shown[0].openBy + shown[0].name + shown[0].screen + shown[0].placement + shown[0].action,
              "autolevel_targetingameingameopen");
    EXPECT_EQ(shown[1].openBy + shown[1].action, "autoclose");
}

TEST_F(MetaTest, TheTargetCountsThePassengersUpAndALevelWithoutAnyShowsZero) {
    // Zero is the edge case: with nothing to count, the popup must still play its clip, close and
    // release the pause.
    for (int guests : {0, 37}) {
        SCOPED_TRACE(guests);
        game::View::Data bag;
        bag.Add("guestCount", guests);
        pm->QueuePush(PopupConfig::PopupLevelTarget, std::move(bag));
        auto* target = pm->GetScreen<game::PopupLevelTarget>(PopupConfig::PopupLevelTarget);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->guestCount->text(), "0");
        EXPECT_FALSE(target->anim->gameObject()->activeSelf());
        Step(0.4);  // entrance over: the clip plays and the count runs
        EXPECT_TRUE(target->anim->gameObject()->activeSelf());
        Step(1.0);
        EXPECT_EQ(target->guestCount->text(), std::to_string(guests));
        Step(game::PopupLevelTarget::kClipLength);
        EXPECT_TRUE(StackNames().empty());
        EXPECT_FALSE(vars.isPauseGame.Value());
    }
}

TEST_F(MetaTest, TheLevelDriverPushesTheBannerForAHardLevelAndTheTargetOtherwise) {
    int superHard = 0, normal = 0;
    for (int level = 1; level <= 20; ++level) {
        // Keeps the first level of each kind. Zero can stand for "not found yet" because levels
        // start at 1.
        int& slot = data->GetLevelDiff(level) == game::Difficulty::Normal ? normal : superHard;
        if (!slot) slot = level;
    }
    // If the level data had only one kind among the first 20 levels, half of the test below would
    // prove nothing.
    ASSERT_TRUE(superHard && normal);
    for (int level : {superHard, normal}) {
        SCOPED_TRACE(level);
        vars.currentLevel = level;
        game::GameplayManager::Instance()->StartLevel();
        Step(0.05);
        EXPECT_EQ(StackNames(), std::vector<std::string>{level == normal ? "PopupLevelTarget" : "PopupHardLevel"});
        // Long enough for the longer path, the banner followed by the target, to finish before the
        // next level is started.
        Step(8.0);
        EXPECT_TRUE(StackNames().empty());
        EXPECT_FALSE(vars.isPauseGame.Value());
    }
}

// ---- progress bar ----

TEST(ItemProgressTest, WholePercentsRoundUpInIntegers) {
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    game::ItemProgress* bar = game::ItemProgress::Build(nullptr);
    struct Case {
        int value, max;
        const char* text;
        float slider;
    };
    // 4 of 9 is 44.4 and shows as 45%, while 11 of 20 is exactly 55 and must not be pushed up to
    // 56 by a rounding error. Above the maximum the text goes on to 120% but the slider stops at
    // 10; below zero both stay at 0, and a maximum of 0 gives 0% without dividing by it.
    const Case cases[] = {{-3, 10, "0%", 0},   {3, 10, "30%", 3},  {6, 10, "60%", 6}, {12, 10, "120%", 10},
                          {4, 9, "45%", 4},    {11, 20, "55%", 11}, {5, 0, "0%", 0}};
    for (const Case& c : cases) {
        bar->SetMaxValue(c.max);
        bar->UpdateSlider(c.value);
        EXPECT_EQ(bar->progressText->text(), c.text) << c.value << "/" << c.max;
        EXPECT_FLOAT_EQ(bar->slider->value(), c.slider) << c.value << "/" << c.max;
    }
    bar->SetMaxValue(10);
    bar->UpdateSlider(4);
    // After 0.2 s the slider is still on its way from 4 to 5; after 0.5 s it has arrived and the
    // text agrees with it.
    bar->TweenSlider(5);
    engine.StepSeconds(0.2, 0.02);
    EXPECT_GT(bar->slider->value(), 4.0f);
    EXPECT_LT(bar->slider->value(), 5.0f);
    engine.StepSeconds(0.3, 0.02);
    EXPECT_EQ(bar->progressText->text(), "50%");
    EXPECT_FLOAT_EQ(bar->slider->value(), 5.0f);
}

// ---- win bar and unlock popup ----

class WinBarTest : public MetaTest {
public:
    // levelReached is the level the player moves on to, one above the level just won. The level
    // and the coins are set before the push, because the popup works out its bar while it is being
    // pushed.
    game::PopupWin* Won(int levelReached) {
        vars.currentLevel = levelReached;
        vars.isGameOver = true;
        vars.OnUpdateCoinText.Raise(false);
        vars.coin = vars.coin.Value() + game::GameDefine::COIN_WIN;
        pm->QueuePush(PopupConfig::PopupWin);
        return pm->GetScreen<game::PopupWin>(PopupConfig::PopupWin);
    }
    // Also false when the list has no Restaurant Night entry at all.
    bool NightUnlocked() const {
        for (const game::BgSaveData& d : collection->bgSaveDatas)
            if (d.bgTheme == BgTheme::Restaurant && d.bgThemeEvent == BgThemeEvent::Night) return d.isUnlocked;
        return false;
    }
};

TEST_F(WinBarTest, InsideASpanTheBarMovesOneLevelOn) {
    game::PopupWin* win = Won(6);  // won level 5 of the span 1..10
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->itemProgress->gameObject()->activeSelf());
    // The bar opens on the state before the win, 4 of 10 levels, and then moves to 5 of 10.
    EXPECT_EQ(win->itemProgress->progressText->text(), "40%");
    EXPECT_EQ(win->itemProgress->item->sprite(), "bg_restaurant_night_tile");
    Step(0.9);
    EXPECT_EQ(win->itemProgress->progressText->text(), "50%");
    EXPECT_FALSE(win->bgUnlock.has_value());
    EXPECT_FALSE(NightUnlocked());
}

TEST_F(WinBarTest, TheSpansLastLevelUnlocksAndLeadsToTheUnlockPopup) {
    // Level 10 was won, the last of the span 1..10, so the bar goes from 9 to 10 tenths.
    game::PopupWin* win = Won(11);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->itemProgress->progressText->text(), "90%");
    // Checked before any time passes: the unlock does not wait for the animation, so leaving the
    // game during it loses nothing.
    EXPECT_TRUE(NightUnlocked()) << "written at push time";
    Step(0.9);
    EXPECT_EQ(win->itemProgress->progressText->text(), "100%");
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnNext"));
    Step(2.0);
    // The next level is held back while the unlock popup is up; its buttons are the way on.
    EXPECT_EQ(levelStarts, 0);
    ASSERT_EQ(StackNames(), std::vector<std::string>{"PopupUnlockBg"});
    EXPECT_EQ(UiTest::TextOf("PopupUnlockBg/Panel/BgName"), "Restaurant Night");

    // Use: the background is in use before the next level starts.
    bool usingAtStart = false;
    // Reads the background inside the start event. A check after the click could not tell whether
    // the change came before or after the level started.
    vars.OnStartLevel.Subscribe([&] {
        auto used = collection->GetUsingBg();
        usingAtStart = used && used->bgThemeEvent == BgThemeEvent::Night;
    });
    ASSERT_TRUE(UiTest::Click("PopupUnlockBg/Panel/BtnUse"));
    EXPECT_EQ(levelStarts, 1);
    EXPECT_TRUE(usingAtStart);
    // A second way on would start another level, so after Use the Next button must not respond,
    // even though the popup is still leaving.
    EXPECT_FALSE(UiTest::Click("PopupUnlockBg/Panel/BtnNext")) << "one way on per push";
    Step(0.05);
    const std::vector<std::string> stack = StackNames();
    ASSERT_EQ(stack.size(), 1u) << "only the new level's start popup";
    EXPECT_TRUE(stack[0] == "PopupLevelTarget" || stack[0] == "PopupHardLevel") << stack[0];
    Step(1.0);
    EXPECT_EQ(UiTest::Find("PopupUnlockBg"), nullptr);
}

TEST_F(WinBarTest, WithEveryLevelBackgroundUnlockedTheBarIsHidden) {
    // Created before the win, since the message is logged while the popup is being pushed.
    engine::LogCapture log;
    game::PopupWin* win = Won(500);
    EXPECT_FALSE(win->itemProgress->gameObject()->activeSelf());
    EXPECT_TRUE(log.Has("abc unlocked all"));
}

TEST_F(MetaTest, AnUnlockPopupWithoutDataClosesAtOnce) {
    // With no background to show, the popup takes itself off the stack and must not start a level
    // on the way out.
    pm->QueuePush(PopupConfig::PopupUnlockBg);
    Step(0.1);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(levelStarts, 0);
}

}  // namespace
}  // namespace metatest
