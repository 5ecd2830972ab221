// One whole engine frame of a busy board: 50 objects each running a tween, 200
// colliders and 150 rays cast by a component, as the game's taps and moves would.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

std::vector<Vec2> Box(float hx, float hy) { return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}; }

// Casts three rays per car for 50 cars each frame, the shape of a burst of taps.
struct RayCaster : Component {
    // Runs parallel to ignores: Update() takes ignores[i] for cars[i] with no bounds check, so
    // whoever fills one must push to the other in the same order.
    std::vector<GameObject*> cars;
    std::vector<ColliderIgnoreList> ignores;
    int hits = 0;
    void Update() override {
        for (size_t i = 0; i < cars.size(); ++i) {
            Vec3 p = cars[i]->transform().position();
            Vec2 dir = cars[i]->transform().TransformDirection({0, 1});
            // The rays start around the car's centre, inside its own boxes, so ignores[i] has to
            // leave those out. The offset goes along world x, which is the car's sideways axis
            // only because the cars are not rotated.
            for (float dx : {-0.4f, 0.0f, 0.4f}) {
                auto hit = Physics2D::Raycast({p.x + dx, p.y}, dir, Physics2D::LayerBit(8), ignores[i]);
                hits += hit ? 1 : 0;
            }
        }
    }
};

struct BusyBoard {
    Engine engine{std::make_unique<FakeClock>()};
    RayCaster* caster = nullptr;
    BusyBoard() {
        Debug::SetQuiet(true);
        GameObject* root = GameObject::Create("board");
        caster = root->AddComponent<RayCaster>();
        for (int i = 0; i < 50; ++i) {
            GameObject* car = GameObject::Create("car", root);
            // Ten columns by five rows: car 0 stands at (-10, -10), car 49 at (9.8, 7.6).
            float x = static_cast<float>(i % 10) * 2.2f - 10, y = static_cast<float>(i / 10) * 4.4f - 10;
            car->transform().SetLocalPosition({x, y, y});
            std::vector<const PolygonCollider2D*> own;
            for (int k = 0; k < 4; ++k) {
                // Four nested boxes, half sizes from 0.9 x 1.9 down to 0.75 x 1.75. The smallest
                // goes on layer 10, outside the ray mask, so rays test 150 of the 200 colliders.
                auto* c = car->AddComponent<PolygonCollider2D>(Box(0.9f - 0.05f * k, 1.9f - 0.05f * k));
                c->SetLayer(k == 3 ? 10 : 8);
                c->SetAttachedBody(car);
                own.push_back(c);
            }
            caster->cars.push_back(car);
            caster->ignores.emplace_back(own);
            // The endless back-and-forth keeps every car moving however many iterations run. All
            // shift together, so the gaps between them stay the same.
            Tweens::Move(car->transform(), {x + 0.5f, y, y}, 1.0f).SetLoops(-1, LoopType::Yoyo);
        }
        engine.StepFrames(2);
    }
};

void BM_FrameWith50Tweens200Colliders150Rays(benchmark::State& state) {
    BusyBoard board;
    auto* clock = board.engine.fakeClock();
    for (auto _ : state) {
        // The fake clock has to move before Step(), or the tweens would get no time to advance.
        clock->Advance(1.0 / 60.0);
        board.engine.Step();
    }
    benchmark::DoNotOptimize(board.caster->hits);
}
BENCHMARK(BM_FrameWith50Tweens200Colliders150Rays)->Unit(benchmark::kMicrosecond);

}  // namespace
