// 2D collision figures on a board like the game's: 50 cars of four colliders each (200),
// 150 rays a frame (50 taps' worth of three front points).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"

using namespace engine;

namespace {

constexpr int kCarLayer = 8, kMoveLayer = 9, kTouchLayer = 10, kRoadLayer = 12;

// A car outline with rounded-off corners: eight points, like the data shapes.
std::vector<Vec2> CarShape(float hx, float hy) {
    float c = 0.25f;
    return {{-hx + c, -hy}, {hx - c, -hy}, {hx, -hy + c}, {hx, hy - c}, {hx - c, hy}, {-hx + c, hy}, {-hx, hy - c}, {-hx, -hy + c}};
}

struct Board {
    Engine engine{std::make_unique<FakeClock>()};
    GameObject* container = nullptr;
    std::vector<GameObject*> cars;
    std::vector<std::vector<const PolygonCollider2D*>> own;
    std::vector<PolygonCollider2D*> strips;

    Board() {
        Debug::SetQuiet(true);
        container = GameObject::Create("cars");
        container->transform().SetLocalScale({0.8f, 0.8f, 1});
        for (int i = 0; i < 50; ++i) {
            GameObject* car = GameObject::Create("car" + std::to_string(i), container);
            float x = static_cast<float>(i % 10) * 2.2f - 10, y = static_cast<float>(i / 10) * 4.4f - 10;
            car->transform().SetLocalPosition({x, y, y});
            if (i % 2) car->transform().SetLocalScale({-1, 1, 1});
            if (i % 7 == 0) car->transform().SetLocalRotation(-27);
            auto* main = car->AddComponent<PolygonCollider2D>(CarShape(0.9f, 1.9f));
            auto* sub = car->AddComponent<PolygonCollider2D>(CarShape(0.8f, 1.8f));
            GameObject* st = GameObject::Create("static", car);
            auto* stat = st->AddComponent<PolygonCollider2D>(CarShape(0.9f, 1.9f));
            GameObject* touch = GameObject::Create("touch", car);
            auto* area = touch->AddComponent<PolygonCollider2D>(CarShape(0.63f, 1.33f));
            main->SetLayer(kCarLayer);
            stat->SetLayer(kCarLayer);
            sub->SetLayer(kMoveLayer);
            sub->isTrigger = true;
            area->SetLayer(kTouchLayer);
            for (auto* c : {main, sub, stat, area}) c->SetAttachedBody(car);
            cars.push_back(car);
            own.push_back({main, sub, stat, area});
        }
        Physics2D::SetLayerCollision(kMoveLayer, kTouchLayer, false);
        Physics2D::SetLayerCollision(kTouchLayer, kTouchLayer, false);
        PlanTaps();
    }

    // One frame of taps: three rays from the front of each of the 50 cars along its facing.
    struct Tap {
        Vec2 origin, dir;
        ColliderIgnoreList ignore;
    };
    std::vector<Tap> taps;
    void PlanTaps() {
        static const Vec2 kDirs[8] = {{0, 1}, {1.261686f, 1}, {1, 0}, {1.261686f, -1}, {0, -1}, {-1.261686f, -1}, {-1, 0}, {-1.261686f, 1}};
        for (size_t i = 0; i < cars.size(); ++i)
            for (float x : {-0.9f, 0.9f, 0.0f})
                taps.push_back({cars[i]->transform().TransformPoint({x, 1.9f, 0}).xy(), kDirs[i % 8], ColliderIgnoreList(own[i])});
    }
    int CastTaps() {
        int hits = 0;
        for (const Tap& t : taps) hits += static_cast<bool>(Physics2D::Raycast(t.origin, t.dir, Physics2D::LayerBit(kCarLayer), t.ignore));
        return hits;
    }

    void Nudge(int frame) {
        GameObject* car = cars[static_cast<size_t>(frame) % cars.size()];
        Vec3 p = car->transform().localPosition();
        car->transform().SetLocalPosition({p.x + ((frame & 1) ? 0.01f : -0.01f), p.y, p.z});
    }
};

// Nothing moved since the last frame: world shapes and the tree are reused.
void BM_Physics_150Rays_Still(benchmark::State& state) {
    Board b;
    b.CastTaps();
    for (auto _ : state) benchmark::DoNotOptimize(b.CastTaps());
}
BENCHMARK(BM_Physics_150Rays_Still)->Unit(benchmark::kMicrosecond);

// Something moved (any transform change anywhere): all shapes and the tree are redone once.
void BM_Physics_150Rays_AfterAMove(benchmark::State& state) {
    Board b;
    int frame = 0;
    for (auto _ : state) {
        b.Nudge(frame++);
        benchmark::DoNotOptimize(b.CastTaps());
    }
}
BENCHMARK(BM_Physics_150Rays_AfterAMove)->Unit(benchmark::kMicrosecond);

// The trigger pass of one fixed step with a car moving and road strips around the board.
void BM_Physics_TriggerStep(benchmark::State& state) {
    Board b;
    for (int i = 0; i < 4; ++i) {
        GameObject* s = GameObject::Create("strip" + std::to_string(i));
        auto* c = s->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{-0.05f, -14}, {0.05f, -14}, {0.05f, 14}, {-0.05f, 14}});
        s->transform().SetLocalPosition({i < 2 ? (i ? 12.0f : -12.0f) : 0.0f, i < 2 ? 0.0f : (i == 2 ? 12.0f : -12.0f), 0});
        if (i >= 2) s->transform().SetLocalRotation(90);
        c->SetLayer(kRoadLayer);
        c->isTrigger = true;
    }
    Physics2DWorld& world = b.engine.System<Physics2DWorld>();
    int frame = 0;
    for (auto _ : state) {
        b.Nudge(frame++);
        world.OnFixedStep();
    }
}
BENCHMARK(BM_Physics_TriggerStep)->Unit(benchmark::kMicrosecond);

void BM_Physics_OverlapCollider(benchmark::State& state) {
    Board b;
    GameObject* exitObj = GameObject::Create("exit");
    auto* exit = exitObj->AddComponent<PolygonCollider2D>(CarShape(0.9f, 1.9f));
    exit->SetLayer(20);
    std::vector<PolygonCollider2D*> results;
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCollider(exit, Physics2D::LayerBit(kCarLayer), results));
}
BENCHMARK(BM_Physics_OverlapCollider)->Unit(benchmark::kMicrosecond);

// n trigger boxes stacked in one place: n(n-1)/2 standing contacts (10,000 overlapping
// cars in a level file gave this). Switching one collider off and on again; the cost
// should follow its own n-1 pairs, not all of them.
struct Crowd {
    Engine engine{std::make_unique<FakeClock>()};
    std::vector<PolygonCollider2D*> all;
    explicit Crowd(int n) {
        Debug::SetQuiet(true);
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("box" + std::to_string(i));
            go->transform().SetLocalPosition({static_cast<float>(i % 10) * 0.01f, 0, 0});
            auto* c = go->AddComponent<PolygonCollider2D>(CarShape(0.9f, 1.9f));
            c->isTrigger = true;
            all.push_back(c);
        }
        engine.System<Physics2DWorld>().OnFixedStep();
    }
};

void BM_Physics_DisableOneInACrowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    Physics2DWorld& world = crowd.engine.System<Physics2DWorld>();
    PolygonCollider2D* c = crowd.all[crowd.all.size() / 2];
    state.counters["contacts"] = static_cast<double>(world.contactCount());
    for (auto _ : state) {
        c->SetEnabled(false);  // timed: drops its n-1 pairs
        state.PauseTiming();
        c->SetEnabled(true);
        world.OnFixedStep();  // the pairs come back
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics_DisableOneInACrowd)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A fixed step where nothing moves, over those standing contacts.
void BM_Physics_StillStepInACrowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    Physics2DWorld& world = crowd.engine.System<Physics2DWorld>();
    for (auto _ : state) world.OnFixedStep();
}
BENCHMARK(BM_Physics_StillStepInACrowd)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
