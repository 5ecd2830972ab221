/*
 * Drives the object pool and the template registry on an engine whose time comes from a fake
 * clock. The fixture registers two templates, and the car template builds a small tree of probes
 * that write their hooks into one shared log, so a test can compare whole hook sequences. Equal
 * pointers show that an object was reused, the count of factory runs shows fresh builds, and weak
 * references show destruction. Tests clear the log between phases, so the order of clearing,
 * despawning and stepping frames matters. The last test uses the registry without the pool.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"

using namespace engine;

namespace {

// Records hooks and what it saw of its own pose when enabled.
struct Probe : Component, IPoolable {
    // Not owned. It points at the fixture's log, which must live longer than the probes.
    std::vector<std::string>* log;
    int counter = 0;  // game state that survives a trip through the pool
    // Captured inside OnEnable, because a pose read after Spawn returns could not tell whether the
    // object was placed before or after it was enabled.
    GameObject* parentAtEnable = nullptr;
    Vec3 positionAtEnable{};
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override {
        log->push_back("OnEnable");
        parentAtEnable = gameObject()->parent();
        positionAtEnable = transform().position();
    }
    void Start() override { log->push_back("Start"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnSpawned() override { log->push_back("OnSpawned"); }
    void OnDespawned() override { log->push_back("OnDespawned"); }
};

// Sits on a child to show that the pool hooks reach the tree below the root. It overrides only the
// two pool hooks, so enable and disable entries in the log come from the root's Probe.
struct ChildProbe : Component, IPoolable {
    std::vector<std::string>* log;
    explicit ChildProbe(std::vector<std::string>* l) : log(l) {}
    void OnSpawned() override { log->push_back("child:OnSpawned"); }
    void OnDespawned() override { log->push_back("child:OnDespawned"); }
};

struct Host : Component {};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        templates.Register("Cars/Car", [this](GameObject* parent) {
            // Reusing a parked object does not run the factory, so this count separates fresh
            // builds from reuse.
            ++built;
            GameObject* go = GameObject::Create("Car", parent);
            go->AddComponent<Probe>(&log);
            GameObject* seat = GameObject::Create("Seat", go);
            seat->AddComponent<ChildProbe>(&log);
            return go;
        });
        templates.Register("Board/GarageRight", [](GameObject* parent) {
            GameObject* go = GameObject::Create("GarageRight", parent);
            // A turned template lets SpawnRotation::Template and SpawnRotation::Identity give
            // different results.
            go->transform().SetLocalRotation(-90);
            return go;
        });
        // Must come before the first spawn, which looks up its template name in this registry.
        pool.UseTemplates(&templates);
    }
    std::vector<std::string> log;  // outlives the engine, whose teardown still writes here
    int built = 0;
    Templates templates;
    // Members are destroyed in reverse order, so the engine goes down while the registry, the
    // counter and the log declared above it still exist.
    Engine engine{std::make_unique<FakeClock>()};
    ObjectPool& pool = ObjectPool::Get();
};

// Three spawns need two builds: the second takes the parked object, and the third finds nothing
// parked.
TEST_F(PoolTest, DespawnedObjectIsReusedAndKeepsItsFields) {
    GameObject* a = pool.Spawn("Cars/Car", {1, 2, 2});
    ASSERT_NE(a, nullptr);
    // Differs from the initial 0, so reading 7 after the second spawn shows that the component was
    // neither rebuilt nor reset.
    a->GetComponent<Probe>()->counter = 7;
    pool.Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.ParkedCount("Cars/Car"), 1);
    GameObject* b = pool.Spawn("Cars/Car", {0, 0, 0});
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->GetComponent<Probe>()->counter, 7);
    GameObject* c = pool.Spawn("Cars/Car", {0, 0, 0});
    EXPECT_NE(c, a);
    EXPECT_EQ(built, 2);
}

TEST_F(PoolTest, HookOrderOverTwoLives) {
    GameObject* a = pool.Spawn("Cars/Car", {0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "OnSpawned", "child:OnSpawned"}));
    // Start is missing from the log above because it waits for a frame. Stepping here gets it over
    // with in the first life, so a Start logged later would be a second one.
    engine.StepFrames(1);
    log.clear();
    pool.Despawn(a);
    // The pool hooks come before OnDisable, so they run while the object has not yet been
    // disabled. The root is told before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDespawned", "child:OnDespawned", "OnDisable"}));
    log.clear();
    pool.Spawn("Cars/Car", {0, 0, 0});
    engine.StepFrames(1);
    // No second Awake or Start for a reused object.
    EXPECT_EQ(log, (std::vector<std::string>{"OnEnable", "OnSpawned", "child:OnSpawned"}));
}

TEST_F(PoolTest, FreshInstanceIsEnabledWhereItWasAsked) {
    GameObject* container = GameObject::Create("Container");
    // With the parent at x = 10, world position (3, 4) is local (-7, 4). Taking the request as
    // local would give x = 13, and placing the object after enabling it would also miss the
    // expected values.
    container->transform().SetLocalPosition({10, 0, 0});
    GameObject* a = pool.Spawn("Cars/Car", {3, 4, 4}, SpawnRotation::Identity, container);
    Probe* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->parentAtEnable, container);
    EXPECT_NEAR(p->positionAtEnable.x, 3, 1e-5);
    EXPECT_NEAR(p->positionAtEnable.y, 4, 1e-5);
}

TEST_F(PoolTest, SecondDespawnIsHarmless) {
    GameObject* a = pool.Spawn("Cars/Car", {0, 0, 0});
    pool.Despawn(a);
    log.clear();
    {
        // Scoped to the second despawn, which must add neither a log line nor a hook.
        LogCapture capture;
        pool.Despawn(a);
        EXPECT_TRUE(capture.Lines().empty());
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pool.ParkedCount("Cars/Car"), 1);
    // Parked once, so handed out once.
    GameObject* b = pool.Spawn("Cars/Car", {0, 0, 0});
    // Parking the object twice would hand one instance to two owners, so the next spawn has to
    // build another.
    GameObject* c = pool.Spawn("Cars/Car", {0, 0, 0});
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a);
}

TEST_F(PoolTest, DespawnCancelsBoundDelaysAndRoutines) {
    GameObject* a = pool.Spawn("Cars/Car", {0, 0, 0});
    GameObject* seat = a->Find("Seat");
    int fired = 0, unbound = 0, ticks = 0;
    // The delays are due at 0.02 s and the frame below lasts 0.005 s, so they are still pending at
    // the despawn. The two bound calls differ in their third argument, which covers both values.
    engine.Delay(0.02, [&] { ++fired; }, false, a);
    engine.Delay(0.02, [&] { ++fired; }, true, seat);  // bound to a child: goes with the tree
    engine.Delay(0.02, [&] { ++unbound; });
    // The counter is passed as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, but captures would live in this temporary lambda and dangle after the first
    // suspension.
    a->GetComponent<Probe>()->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    }(ticks));
    engine.StepFrames(1, 0.005);
    // A snapshot avoids relying on how many times the routine has run by now; what matters is that
    // the count stops growing.
    int ticksAtDespawn = ticks;
    pool.Despawn(a);
    // Back in play before the calls were due: still cancelled.
    GameObject* again = pool.Spawn("Cars/Car", {0, 0, 0});
    ASSERT_EQ(again, a);
    // Goes well past the 0.02 s mark. The unbound call firing proves that time got there, so the
    // silence of the bound ones is due to the cancelling.
    engine.StepSeconds(0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(unbound, 1);
    EXPECT_EQ(ticks, ticksAtDespawn);
}

TEST_F(PoolTest, DespawnAllTakesOnlySpawnedChildrenOfTheParent) {
    GameObject* container = GameObject::Create("Container");
    GameObject* plain = GameObject::Create("Plain", container);
    GameObject* a = pool.Spawn("Cars/Car", {0, 0, 0}, SpawnRotation::Identity, container);
    GameObject* b = pool.Spawn("Cars/Car", {0, 0, 0}, SpawnRotation::Identity, container);
    GameObject* elsewhere = pool.Spawn("Cars/Car", {0, 0, 0});
    GameObject* nested = pool.Spawn("Cars/Car", {0, 0, 0}, SpawnRotation::Identity, a);
    pool.Despawn(b);  // already back: must not be parked twice
    // Of the container's children, a is taken, b has already left and plain did not come from the
    // pool. That leaves two parked objects, a and b.
    pool.DespawnAll(container);
    EXPECT_FALSE(pool.IsSpawned(a));
    EXPECT_TRUE(pool.IsSpawned(elsewhere));
    EXPECT_TRUE(pool.IsSpawned(nested));  // inside a, not a child of container
    EXPECT_TRUE(plain->activeSelf());
    // Plain is the one child left, so parked objects do not stay under their former parent.
    EXPECT_EQ(container->children().size(), 1u);
    EXPECT_EQ(pool.ParkedCount("Cars/Car"), 2);
}

TEST_F(PoolTest, PoseOnSpawn) {
    GameObject* container = GameObject::Create("Container");
    // The parent is moved, turned and scaled, so mixing up local and world values shows in the
    // checks below.
    container->transform().SetLocalPosition({1, 1, 0});
    container->transform().SetLocalRotation(30);
    container->transform().SetLocalScale({2, 2, 1});

    // World variant: position in the world, no world rotation, scale from the last life.
    GameObject* a = pool.Spawn("Cars/Car", {0, 0, 0}, SpawnRotation::Identity, container);
    // The two changes meet different fates: the scale is kept for the next Spawn, while the turn
    // of 77 is overwritten by the identity rotation.
    a->transform().SetLocalScale({0.5f, 0.5f, 1});
    a->transform().SetLocalRotation(77);
    pool.Despawn(a);
    ASSERT_EQ(pool.Spawn("Cars/Car", {5, -3, -3}, SpawnRotation::Identity, container), a);
    Vec3 wp = a->transform().position();
    EXPECT_NEAR(wp.x, 5, 1e-4);
    EXPECT_NEAR(wp.y, -3, 1e-4);
    EXPECT_NEAR(a->transform().rotation(), 0, 1e-4);
    EXPECT_EQ(a->transform().localScale(), Vec3(0.5f, 0.5f, 1));

    // Local variant: the parent's origin, unit scale, local identity.
    pool.Despawn(a);
    // Unlike Spawn, SpawnLocal also resets the scale, so the 0.5 kept above must be gone.
    ASSERT_EQ(pool.SpawnLocal("Cars/Car", container), a);
    EXPECT_EQ(a->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(a->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(a->transform().localRotation(), 0);

    // The template's own rotation comes back even after it was turned in play.
    GameObject* g = pool.SpawnLocal("Board/GarageRight", container, SpawnRotation::Template);
    EXPECT_EQ(g->transform().localRotation(), -90);
    g->transform().SetLocalRotation(10);
    pool.Despawn(g);
    ASSERT_EQ(pool.Spawn("Board/GarageRight", {0, 0, 0}, SpawnRotation::Template, container), g);
    EXPECT_EQ(g->transform().localRotation(), -90);
    pool.Despawn(g);
    ASSERT_EQ(pool.Spawn("Board/GarageRight", {0, 0, 0}, SpawnRotation::Identity), g);
    EXPECT_EQ(g->transform().rotation(), 0);
}

TEST_F(PoolTest, FirstSiblingOption) {
    GameObject* container = GameObject::Create("Container");
    GameObject::Create("Existing", container);
    GameObject* last = pool.SpawnLocal("Cars/Car", container);
    // Before this call the order is Existing 0, last 1. Inserting at the front moves them to 1 and
    // 2.
    GameObject* first = pool.SpawnLocal("Cars/Car", container, SpawnRotation::Identity, true);
    EXPECT_EQ(first->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(last->transform().GetSiblingIndex(), 2);
}

TEST_F(PoolTest, BadRequestsAreLoggedNotFatal) {
    LogCapture capture;
    EXPECT_EQ(pool.Spawn("Cars/Missing", {0, 0, 0}), nullptr);
    EXPECT_TRUE(capture.Has("ObjectPool: no template named 'Cars/Missing'"));
    pool.Despawn(nullptr);
    GameObject* stray = GameObject::Create("Stray");
    // Taken before the despawn, because the raw pointer must not be used once the frame step below
    // has destroyed the object.
    WeakRef<GameObject> ref(stray);
    pool.Despawn(stray);
    EXPECT_TRUE(capture.Has("ObjectPool: 'Stray' was not spawned from the pool; destroying it"));
    engine.StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(PoolTest, DestroyedPooledObjectIsNotHandedOut) {
    GameObject* a = pool.Spawn("Cars/Car", {0, 0, 0});
    pool.Despawn(a);
    GameObject::Destroy(a);
    // Destruction completes during the frame step, after which the pool must no longer count the
    // object.
    engine.StepFrames(1);
    EXPECT_EQ(pool.ParkedCount("Cars/Car"), 0);
    GameObject* b = pool.Spawn("Cars/Car", {0, 0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
    // The build count is compared, not the addresses, since a new object may land in the memory of
    // the destroyed one.
    EXPECT_EQ(built, 2);
}

// A panel that returns its pooled items when it is switched off.
struct Panel : Component {
    // Borrowed pointers; the panel relies on nobody else destroying the items first.
    std::vector<GameObject*> items;
    void OnDisable() override {
        for (GameObject* g : items) ObjectPool::Get().Despawn(g);
        // Without this, a second disable would despawn objects that the pool may have handed to
        // someone else since.
        items.clear();
    }
};

TEST_F(PoolTest, SceneChangeDropsParkedObjectsAndSurvivesDespawnsInTeardown) {
    engine.RegisterScene("Game", [] {});
    GameObject* panel = GameObject::Create("Panel");
    Panel* p = panel->AddComponent<Panel>();
    // One item sits under the panel and the next is a scene root, which covers both places an item
    // can be in while the scene is torn down.
    p->items.push_back(pool.SpawnLocal("Cars/Car", panel));
    // Unparented items are scene roots; despawning them moves roots during teardown.
    p->items.push_back(pool.Spawn("Cars/Car", {0, 0, 0}));
    GameObject* parked = pool.Spawn("Cars/Car", {0, 0, 0});
    pool.Despawn(parked);
    WeakRef<GameObject> parkedRef(parked);
    engine.LoadScene("Game");
    engine.StepFrames(1);
    EXPECT_FALSE(parkedRef);
    // The panel returns its two cars during the teardown, yet the count is zero, so objects of the
    // old scene are not kept.
    EXPECT_EQ(pool.ParkedCount("Cars/Car"), 0);
    // Read after the scene change, so one further build proves that the spawn reused nothing.
    int before = built;
    GameObject* fresh = pool.Spawn("Cars/Car", {0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(built, before + 1);
    EXPECT_EQ(fresh->scene(), engine.activeScene());
}

TEST(Templates, SettingsAndNames) {
    Engine engine{std::make_unique<FakeClock>()};
    Templates t;
    TemplateSettings s;
    s.Set("keepCached", true).Set("duration", 0.25).Set("title", "Win").Set("count", 3);
    // Registered with a backslash but looked up with a forward slash below, so both spellings must
    // reach one entry.
    t.Register("Popups\\PopupWin", [](GameObject* parent) { return GameObject::Create("PopupWin", parent); }, s);
    EXPECT_TRUE(t.Has("Popups/PopupWin"));
    const TemplateSettings& got = t.Settings("Popups/PopupWin");
    EXPECT_TRUE(got.GetBool("keepCached"));
    // A missing key reads as false unless the caller passes another default.
    EXPECT_FALSE(got.GetBool("showEffect"));
    EXPECT_TRUE(got.GetBool("showEffect", true));
    EXPECT_DOUBLE_EQ(got.GetNumber("duration"), 0.25);
    EXPECT_DOUBLE_EQ(got.GetNumber("count"), 3);
    EXPECT_EQ(got.GetString("title"), "Win");
    // Another type reads as the default.
    EXPECT_EQ(got.GetString("duration", "none"), "none");
    // A bool is not converted to the number 1; the type mismatch yields the caller's -1.
    EXPECT_DOUBLE_EQ(got.GetNumber("keepCached", -1), -1);
    // An unknown template gives settings without the key instead of an error.
    EXPECT_FALSE(t.Settings("Popups/Nope").Has("keepCached"));

    GameObject* root = GameObject::Create("Canvas");
    GameObject* popup = t.Instantiate("Popups/PopupWin", root);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), root);

    LogCapture capture;
    EXPECT_EQ(t.Instantiate("Popups/Nope"), nullptr);
    EXPECT_TRUE(capture.Has("Templates: no template named 'Popups/Nope'"));
    t.Register("Popups/Empty", [](GameObject*) -> GameObject* { return nullptr; });
    EXPECT_EQ(t.Instantiate("Popups/Empty"), nullptr);
    EXPECT_TRUE(capture.Has("Templates: the factory of 'Popups/Empty' built nothing"));
    // A factory that ignores the parent still ends up under it.
    t.Register("Popups/PopupWin", [](GameObject*) { return GameObject::Create("Loose"); });
    // Registering a name again is logged, and the new factory takes over: the next Instantiate
    // gets the loose object, moved under root.
    EXPECT_TRUE(capture.Has("Templates: 'Popups/PopupWin' registered again"));
    EXPECT_EQ(t.Instantiate("Popups/PopupWin", root)->parent(), root);
    // The names come out sorted, and the one registered twice is listed once.
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"Popups/Empty", "Popups/PopupWin"}));
}

}  // namespace
