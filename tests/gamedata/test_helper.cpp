/*
 * Checks the small helpers for transforms, lists of components and random picks. The transform
 * tests use a child under a moved parent, so local and world coordinates cannot be mistaken for
 * each other. The list tests put a null entry among real ones and expect the walk to report it and
 * go on. The random tests rely on equal seeds giving equal draws, both for a generator passed in
 * and for the shared one.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/Utils/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;

namespace {

class HelperTest : public ::testing::Test {
protected:
    engine::Engine e{std::make_unique<engine::FakeClock>()};
};

TEST_F(HelperTest, TransformSettersReplaceOneComponent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 20, 30});
    GameObject* go = GameObject::Create("child", parent);
    go->transform().SetLocalPosition({1, 2, 3});
    // A negative x shows that the setter replaces the value and neither multiplies it nor keeps
    // its sign.
    go->transform().SetLocalScale({-2, 3, 4});

    Helper::SetScaleX(go->transform(), 5);
    EXPECT_EQ(go->transform().localScale(), Vec3(5, 3, 4));

    Helper::SetLocalPosZ(go->transform(), -7);
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, -7));

    Helper::SetPosY(go->transform(), 100);  // world y
    // World x is 10 + 1 and world z is 30 - 7, since the parent has no rotation or scale of its
    // own.
    EXPECT_EQ(go->transform().position(), Vec3(11, 100, 23));
    Helper::SetPosZ(go->transform(), 0);  // world depth
    EXPECT_EQ(go->transform().position(), Vec3(11, 100, 0));
}

// Records its calls in a list owned by the test, which must outlive them. The helpers call
// LoadData and OnChanged by name, so these names have to stay.
struct Button : engine::Component {
    std::vector<std::string>* log;
    std::string id;
    Button(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void LoadData() { log->push_back("load " + id); }
    void OnChanged(bool on) { log->push_back(id + (on ? " on" : " off")); }
};

TEST_F(HelperTest, WalksGoOnPastMissingEntries) {
    std::vector<std::string> log;
    std::vector<Button*> buttons;
    for (const char* id : {"a", "b", "c"}) buttons.push_back(GameObject::Create(id)->AddComponent<Button>(&log, id));
    // The list is now a, null, b, c.
    buttons.insert(buttons.begin() + 1, nullptr);

    engine::LogCapture capture;
    Helper::LoadData(buttons);
    Helper::OnChanged(buttons, true);
    EXPECT_EQ(log, (std::vector<std::string>{"load a", "load b", "load c", "a on", "b on", "c on"}));
    // Each walk reports the null entry once, with its own message.
    EXPECT_EQ(capture.Count("BoosterBase is null"), 1);
    EXPECT_EQ(capture.Count("ToggleScript is null"), 1);

    Helper::SetActiveAll(buttons, false);
    for (Button* b : buttons) {
        if (b) {
            EXPECT_FALSE(b->gameObject()->activeSelf());
        }
    }
    // Holds a, null and b. The button c is not in it and has to stay inactive.
    std::vector<GameObject*> objects{buttons[0]->gameObject(), nullptr, buttons[2]->gameObject()};
    Helper::SetActiveAll(objects, true);
    EXPECT_TRUE(buttons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(buttons[2]->gameObject()->activeSelf());
    EXPECT_FALSE(buttons[3]->gameObject()->activeSelf());
}

TEST(HelperRandom, DrawsEveryIndexAndRepeatsWithTheSeed) {
    const std::vector<int> list{10, 20, 30, 40};
    engine::Random a(7), b(7);
    std::set<int> seen;
    // With four values, 200 draws leave almost no chance of missing one, and the fixed seed makes
    // the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        int v = Helper::GetRandomElementInList(list, a);
        EXPECT_EQ(v, Helper::GetRandomElementInList(list, b));
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

    engine::Random::Seed(3);
    const int first = Helper::GetRandomElementInList(list);
    engine::Random::Seed(3);
    EXPECT_EQ(Helper::GetRandomElementInList(list), first);
}

TEST(HelperRandom, AnEmptyListIsLoggedNotACrash) {
    engine::LogCapture log;
    // For a list of pointers the answer to an empty list is null.
    EXPECT_EQ(Helper::GetRandomElementInList(std::vector<GameObject*>{}), nullptr);
    EXPECT_TRUE(log.Has("list is empty"));
}

}  // namespace
