/*
 * Tests the kit's small helpers one at a time, calling OnChanged, StartAction or SetActive
 * directly on components instead of building the kit. Some of them touch shared state, namely the
 * time scale, the enum name registry and the rate-us instance. The tests that change the time
 * scale therefore set it back to 1 at their end. The project settings test also writes a real file
 * under the temporary folder and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiTest.h"
#include "sdk/Attributes/EnumList.h"
#include "sdk/Attributes/EditorAttributes.h"
#include "sdk/Attributes/ProjectSettings.h"
#include "sdk/Ultilities/ZorvanSdkUltilities.h"

using namespace ZorvanSdkUltilities;
using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;

namespace {

class UtilitiesTest : public sdktest::SdkTest {};

// ---- reactive values and threshold reactions ----

TEST_F(UtilitiesTest, EverySetNotifiesEvenTheSameValue) {
    ReactiveInt r;
    std::vector<int> seen;
    r.Subscribe([&](int v) { seen.push_back(v); });
    r.SetValue(3);
    // The repeated value is the point: listeners hear about sets, not about changes, so one that
    // must act only on a change has to compare for itself.
    r.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
    ReactiveBool b;
    int calls = 0;
    b.Subscribe([&](bool) { ++calls; });
    b.SetValue(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilitiesTest, ThresholdTable) {
    using C = IntScript::CompareType;
    // The threshold is 3 throughout, and the inputs 2, 3 and 4 lie below, on and above it.
    // Equality satisfies both comparisons.
    struct Row {
        C type;
        int input;
        bool holds;
    };
    const Row rows[] = {{C::GreaterOrEqual, 2, false}, {C::GreaterOrEqual, 3, true}, {C::GreaterOrEqual, 4, true},
                        {C::SmallerOrEqual, 2, true},  {C::SmallerOrEqual, 3, true}, {C::SmallerOrEqual, 4, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(r.type)) + " " + std::to_string(r.input));
        // A fresh object starts active, so the failing rows show it being hidden and the others
        // show it being left on.
        GameObject* go = GameObject::Create("Shown");
        auto* active = go->AddComponent<IntScriptSetActive>();
        active->value = 3;
        active->type = r.type;
        active->OnChanged(r.input);
        EXPECT_EQ(go->activeSelf(), r.holds);

        // One panel serves the next two scripts: the first colours the image, the second swaps its
        // sprite, and neither result disturbs the other.
        GameObject* panel = engine::ui::CreateUIObject("Panel");
        auto* btn = engine::ui::CreateButton("Btn", panel, "Go");
        auto* img = engine::ui::CreateImage("Img", panel);
        auto* text = engine::ui::CreateText("Label", panel, "x", 20);
        auto* inter = panel->AddComponent<IntScriptSetInteractable>();
        inter->btn = btn;
        inter->imgs = {img};
        inter->texts = {text};
        inter->value = 3;
        inter->type = r.type;
        inter->colorOn = engine::Color{0, 1, 0, 1};
        inter->colorOff = engine::Color{1, 0, 0, 1};
        inter->OnChanged(r.input);
        EXPECT_EQ(btn->interactable(), r.holds);
        const engine::Color want = r.holds ? inter->colorOn : inter->colorOff;
        EXPECT_EQ(img->color(), want);
        EXPECT_EQ(text->color(), want);

        auto* sprite = panel->AddComponent<IntScriptSetSprite>();
        sprite->value = 3;
        // This script keeps its comparison in compareType, while the other two use type.
        sprite->compareType = r.type;
        sprite->image = img;
        sprite->spriteOn = "star";
        sprite->spriteOff = "circle";
        sprite->OnChanged(r.input);
        EXPECT_EQ(img->sprite(), r.holds ? "star" : "circle");
    }
}

TEST_F(UtilitiesTest, AnOutOfRangeCompareTypeChangesNothing) {
    GameObject* go = GameObject::Create("Odd");
    auto* s = go->AddComponent<IntScriptSetActive>();
    // Serialized or cast numbers can hold a value that no enumerator has; 7 stands for that case.
    s->type = static_cast<IntScript::CompareType>(7);
    LogCapture log;
    s->OnChanged(100);
    // Still active means that nothing was done. Treating the bad type as a failed comparison would
    // have hidden the object.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(log.Has("IntScript Odd: compare type 7 is out of range"));
}

// ---- time ----

TEST_F(UtilitiesTest, StopTimeRestoresWhatItSaw) {
    GameObject* a = GameObject::Create("A");
    // Hidden before the component is added, so that time stops at SetActive(true) below and not
    // while the test is setting up.
    a->SetActive(false);
    a->AddComponent<StopTime>();
    GameObject* b = GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<StopTime>();
    a->SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    b->SetActive(true);
    // A was shown first and saw scale 1, B saw the 0 that A had set. Hiding A therefore restarts
    // time although B is still shown. Only hiding in reverse order, B and then A, ends at 1.
    a->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    b->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "hidden in showing order, the second restores the 0 it saw";
    // The last step left the scale at 0, which would otherwise carry over to whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(UtilitiesTest, ScaleInFollowsTheCurveOnUnscaledTime) {
    GameObject* go = GameObject::Create("Pop");
    auto* s = go->AddComponent<ActionScriptScaleIn>();
    s->duration = 0.1f;
    // The curve runs over the fraction of the duration, 0 to 1, and not over seconds.
    s->curve = engine::AnimationCurve::Line(0, 0.5f, 1, 1.5f);
    engine::Time::SetTimeScale(0);  // a paused level: the scale-in still runs
    s->StartAction();
    // The first curve value is applied inside StartAction, before any frame, so the object is
    // never drawn at its old size.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);
    std::vector<float> steps;
    for (int i = 0; i < 8; ++i) {
        E().StepFrames(1, 0.03);
        steps.push_back(go->transform().localScale().x);
    }
    // One frame of 0.03 s is 0.3 of the 0.1 s duration, and 0.5 + 0.3 gives 0.8.
    EXPECT_NEAR(steps[0], 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(steps.back(), 1.5f);  // at or past 1, then it stops
    // The fourth frame reaches 0.12 s, past the end. The scale is held at the curve's last value,
    // 1.5, instead of overshooting to 1.7.
    EXPECT_FLOAT_EQ(steps[3], 1.5f);

    s->duration = 0;  // no length: the end scale at once
    // An obviously wrong size, so the check below can pass only if StartAction wrote the scale. A
    // zero duration must not end up as a division.
    go->transform().SetLocalScale({9, 9, 9});
    s->StartAction();
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.5f);
    engine::Time::SetTimeScale(1);
}

// ---- rate-us ----

struct RecordingAction : SdkActionScript {
    // A call without a value is stored as -1, which is no star rating, so the list shows which
    // overload was used.
    std::vector<int> got;
    void StartAction() override { got.push_back(-1); }
    void StartAction(int v) override { got.push_back(v); }
};

TEST_F(UtilitiesTest, RateUsDialogShowChooseRateFeedbackClose) {
    GameObject* canvas = engine::ui::CreateCanvas("Canvas")->gameObject();
    SdkRateUs* rate = BuildRateUsDialog(canvas);
    // The instance is available while the dialog is still hidden, so callers can find it in order
    // to show it.
    EXPECT_EQ(SdkRateUs::Instance.get(), rate);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    auto* action = GameObject::Create("Act")->AddComponent<RecordingAction>();
    rate->onRateUs = {action};
    int closed = 0;
    rate->onCloseAction = [&] { ++closed; };

    // Read when the dialog becomes active, so it has to be set before SetActive.
    rate->starOnEnable = 5;
    rate->gameObject()->SetActive(true);
    EXPECT_TRUE(rate->rateUs->activeSelf());
    EXPECT_EQ(rate->star->Value(), 5);
    ASSERT_TRUE(engine::ui::UiTest::Click("Canvas/RateUsDialog/RateUs/Star2"));
    // Pressing a star replaces the preset 5. Stars up to the chosen one show the filled sprite and
    // the third shows the empty one.
    EXPECT_EQ(rate->star->Value(), 2);
    auto starSprite = [](int n) {
        return engine::ui::UiTest::Find("Canvas/RateUsDialog/RateUs/Star" + std::to_string(n))
            ->GetComponent<engine::ui::Image>()
            ->sprite();
    };
    EXPECT_EQ(starSprite(2), "star");
    EXPECT_EQ(starSprite(3), "circle");
    ASSERT_TRUE(engine::ui::UiTest::Click("Canvas/RateUsDialog/RateUs/BtnRate"));
    // The chosen rating goes through the overload with a value; a -1 here would mean that the
    // rating was lost.
    EXPECT_EQ(action->got, std::vector<int>{2});

    rate->ShowFeedbackForm();
    EXPECT_FALSE(rate->rateUs->activeSelf());
    EXPECT_TRUE(rate->feedBack->activeSelf());
    ASSERT_TRUE(engine::ui::UiTest::Click("Canvas/RateUsDialog/FeedBack/BtnClose"));
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);

    // Kept shown without deactivateOnAwake; an extra close button whose click closes
    // again does not recurse.
    rate->deactivateOnAwake = false;
    rate->gameObject()->SetActive(true);
    auto* extra = engine::ui::CreateButton("Extra", canvas, "x");
    int extraClicks = 0;
    extra->onClick.AddListener([&] {
        ++extraClicks;
        rate->Close();
    });
    rate->additionalCloseButton = extra;
    // Close presses the extra button, whose listener calls Close again. One press and closed going
    // from 1 to 2, not 3, show that the inner call returns without repeating the work.
    rate->Close();
    // Without deactivateOnAwake only the form inside is hidden; the dialog object itself stays
    // active.
    EXPECT_TRUE(rate->gameObject()->activeSelf());
    EXPECT_FALSE(rate->rateUs->activeSelf());
    EXPECT_EQ(extraClicks, 1);
    EXPECT_EQ(closed, 2);
}

// ---- enum names ----

TEST_F(UtilitiesTest, EnumListsByNameAndByPrefix) {
    EnumList remote("RemoteConfigKey");
    EXPECT_TRUE(remote.Found);
    // GetName looks up by enum value, not by position in the list.
    EXPECT_EQ(remote.GetName(420), "force_update");
    EXPECT_EQ(remote.GetName(25), "ErrNotFound");
    EXPECT_FALSE(remote.IsNotValid());
    EnumList prefs(BuiltInEnumType::PlayerPrefEnum);
    EXPECT_TRUE(prefs.Found);
    EXPECT_EQ(prefs.GetNameString(3), "played");

    EnumList missing("QuestEnum");
    EXPECT_FALSE(missing.Found);
    // The three failures read differently: a known list without the value gives ErrNotFound, a
    // missing list adds its type name, and the static lookup answers "not found".
    EXPECT_EQ(missing.GetName(0), "ErrNotFound_QuestEnum");
    EXPECT_EQ(EnumList::GetName("QuestEnum", 0), "not found");
    EXPECT_EQ(EnumList::GetName("RemoteConfigKey", 301), "check_internet_time_gap");

    // A prefix and a count make up a list without any registration, numbered from 0.
    EnumList pages("Page ", 3);
    EXPECT_TRUE(pages.Found);
    EXPECT_EQ(pages.Names, (std::vector<std::string>{"Page 0", "Page 1", "Page 2"}));
    EXPECT_EQ(pages.Values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pages.GetRawName(2), "Page 2");

    // Two names share the value 1, so a lookup by value would be ambiguous; that is what marks the
    // list as not valid.
    EnumNames::Register("Dup", {{"a", 1}, {"b", 1}});
    EXPECT_TRUE(EnumList("Dup").IsNotValid());
    // The reset drops names registered at run time but keeps the built-in ones.
    ResetProcessState();
    EXPECT_FALSE(EnumList("Dup").Found);
    EXPECT_TRUE(EnumList("RemoteConfigKey").Found);
}

TEST_F(UtilitiesTest, BuiltInMembersAndKeys) {
    const auto& all = AllBuiltInEnumTypes();
    ASSERT_EQ(all.size(), 99u);
    EXPECT_EQ(ToString(all.front()), "Quantity");
    EXPECT_EQ(static_cast<int>(all.front()), -3);
    EXPECT_EQ(ToString(BuiltInEnumType::NONE), "NONE");
    EXPECT_EQ(static_cast<int>(BuiltInEnumType::NONE), 0);
    EXPECT_EQ(ToString(all.back()), "IntroduceEnum");
    EXPECT_EQ(static_cast<int>(all.back()), 95);
    EXPECT_EQ(static_cast<int>(BuiltInEnumType::RemoteConfigKey), 46);
    // Values run without a gap from -3 to 95, which makes 99 members. The position of a member is
    // thus its value plus 3: RemoteConfigKey, 46, sits at index 49.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(static_cast<int>(all[i]), static_cast<int>(all[i - 1]) + 1);
    EXPECT_EQ(BuiltInEnumTypeHelper::ToUniversalKey(BuiltInEnumType::ShopItemKey, 7), 20007);
    // The type's number is scaled by 10000 and the index added: -3 * 10000 + 1 = -29999. Types
    // below zero give negative keys.
    EXPECT_EQ(BuiltInEnumTypeHelper::ToUniversalKey(BuiltInEnumType::Quantity, 1), -29999);
}

TEST_F(UtilitiesTest, AttributeDefaults) {
    MyButtonAttribute b({"Reset", "Fill"}, {"", "Fill all"});
    // Labels replace method names position by position, so the second button reads "Fill all"
    // instead of "Fill".
    EXPECT_EQ(b.ButtonNames, (std::vector<std::string>{"Reset", "Fill all"}));
    ButtonInspectorList list({"A"});
    EXPECT_EQ(list.ButtonNames, std::vector<std::string>{"A"});
    IndexAsEnumAttribute idx({std::string("RemoteConfigKey"), std::string(""), BuiltInEnumType::PlayerPrefEnum});
    ASSERT_EQ(idx.EnumLists.size(), 2u);
    // An entry may be a type name or a built-in enum value; the value is turned into its name.
    EXPECT_EQ(idx.EnumLists[1].TypeName, "PlayerPrefEnum");
    EXPECT_EQ(idx.LabelColor, -1);
}

TEST_F(UtilitiesTest, ProjectSettingsDefaultsAndASaveWithoutThePassword) {
    ProjectSettings p;
    EXPECT_TRUE(p.IsNotCurrent());
    EXPECT_EQ(p.startSceneName, "Main");
    EXPECT_EQ(p.nameSpace, "Vexmoor");
    EXPECT_EQ(p.folder2, "Assets/Prefabs");
    EXPECT_EQ(ProjectSettings::GetKey("E", "k"), "");
    EXPECT_FALSE(ProjectSettings::LoadProjectSettings());
    p.keystorePassword = "hunter2";
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("curbside-project-" + std::to_string(::getpid()));
    ASSERT_TRUE(p.SaveProjectSettings(root));
    std::ifstream in(root / ProjectSettings::Path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    // The field name must be missing as well as the value, so not even an empty password entry is
    // written.
    EXPECT_EQ(text.find("keystorePassword"), std::string::npos);
    // Proves that settings really were written; the two searches before it would also succeed on
    // an empty file.
    EXPECT_NE(text.find(R"("projectSku":"trivet_bundler")"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
