/*
 * Builds a small playable scene of a board, five bays and six cars, and lets a click send a car
 * off and back. BuildScene registers the sprites first, then creates the objects and hands the
 * cars, the particle puff and the sound to a single DemoController. Its Update picks the car under
 * the pointer and calls Go, which runs the drive as a coroutine on the car itself. The car's busy
 * flag links the two: it keeps a moving car from being picked again.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/services/Haptics.h"

using namespace engine;

namespace demo {
namespace {

constexpr Vec2 kCarSize{2.0f, 1.1f};  // facing +x
constexpr float kDriveSpeed = 12.0f;
constexpr float kDriveDistance = 14.0f;

struct CarColour {
    const char* name;
    uint32_t rgb;
};
const CarColour kColours[] = {{"red", 0xE53935}, {"blue", 0x1E88E5}, {"green", 0x43A047},
                              {"yellow", 0xFDD835}, {"purple", 0x8E24AA}, {"orange", 0xFB8C00}};

// A k below 1 darkens; alpha is kept, so transparency does not change.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Later shapes cover earlier ones. The outline is 0.12 larger than the body in each direction, so
// it shows as a rim 0.06 wide once the body is painted over it.
void DrawCar(SpritePainter& p, Color body) {
    const Vec2 s = kCarSize;
    p.RoundedRect({0, 0}, s + Vec2{0.12f, 0.12f}, 0.34f, Darker(body, 0.45f));  // outline
    p.RoundedRect({0, 0}, s, 0.3f, body);
    p.RoundedRect({0.42f, 0}, {0.34f, s.y * 0.78f}, 0.1f, Color::Hex(0xBFE3F5));    // windscreen
    p.RoundedRect({-0.62f, 0}, {0.22f, s.y * 0.7f}, 0.08f, Color::Hex(0x9CC9E0));   // rear window
    p.RoundedRect({-0.1f, 0}, {0.62f, s.y * 0.74f}, 0.12f, Darker(body, 0.85f));    // roof
    p.Polygon(SpriteLibrary::ArrowOutline({0.5f, 0.42f}), Color(1, 1, 1, 0.9f));    // facing
}

class DemoCar : public Component {
public:
    // The resting place, from which Place measures every position of the drive.
    Vec3 home;
    bool busy = false;

    // Unit vector along the car's heading: 0 degrees gives (1, 0) and 90 degrees gives (0, 1), up
    // to rounding.
    Vec2 Facing() const {
        float a = transform().rotation() * kDeg2Rad;
        return {std::cos(a), std::sin(a)};
    }
    // Moving the point into the car's local space turns the test for a rotated car into a plain
    // box test, with half sizes 1.0 and 0.55. The car's own z is used so that depth adds no
    // offset.
    bool Hit(Vec2 world) const {
        Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
        return std::fabs(local.x) <= kCarSize.x / 2 && std::fabs(local.y) <= kCarSize.y / 2;
    }
    void Go() {
        busy = true;
        StartCoroutine(Drive());
    }

private:
    // Works from home rather than from the last position, so rounding does not build up and d = 0
    // puts the car back where it started.
    void Place(float d) {
        Vec2 p = home.xy() + Facing() * d;
        transform().SetPosition({p.x, p.y, p.y});  // depth follows y
    }
    // At 12 units per second the 14 units take about 1.17 seconds each way, so with the pause a
    // car is busy for roughly 2.7 seconds.
    Routine Drive() {
        for (float d = 0; d < kDriveDistance;) {
            // The clamp lands the last step on kDriveDistance itself, which is also what ends the
            // loop.
            d = std::min(kDriveDistance, d + kDriveSpeed * Time::deltaTime());
            Place(d);
            co_await NextFrame{};
        }
        co_await WaitForSeconds(0.4);
        for (float d = kDriveDistance; d > 0;) {
            d = std::max(0.0f, d - kDriveSpeed * Time::deltaTime());
            Place(d);
            co_await NextFrame{};
        }
        busy = false;
    }
};

class DemoController : public Component {
public:
    std::vector<DemoCar*> cars;
    ParticleEmitter* puff = nullptr;
    AudioSource* sfx = nullptr;
    std::shared_ptr<AudioClip> honk = AudioClip::Sweep("honk", 520, 380, 0.18f);

    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        Camera* cam = Camera::main();
        if (!cam) return;
        Vec2 world = cam->ScreenToWorld(Input::mousePosition()).xy();
        // The nearest car (smallest depth) under the pointer wins.
        DemoCar* best = nullptr;
        // The strict comparison keeps the earlier car in the list when two have the same depth.
        for (DemoCar* c : cars)
            if (!c->busy && c->Hit(world) && (!best || c->transform().position().z < best->transform().position().z))
                best = c;
        if (!best) return;
        // A hair nearer than the car, so the puff is not hidden behind it.
        puff->transform().SetPosition({world.x, world.y, best->transform().position().z - 0.01f});
        puff->Play();
        sfx->PlayOneShot(honk, 0.8f);
        services::Haptics::Play(services::HapticPattern::MediumImpact);
        best->Go();
    }
};

}  // namespace

void RegisterSprites() {
    auto& lib = SpriteLibrary::Get();
    lib.AddRoundedRect("demo/board", {8.4f, 11.0f}, 0.5f, Color::Hex(0x5B6470));
    lib.AddRoundedRect("demo/bay", {1.4f, 2.4f}, 0.15f, Color::Hex(0x47505B));
    for (const auto& c : kColours) {
        Color body = Color::Hex(c.rgb);
        // The painter holds its own copy of body, so it does not depend on the loop variable still
        // being alive when it is called.
        lib.AddCustom(std::string("demo/car_") + c.name, kCarSize, [body](SpritePainter& p) { DrawCar(p, body); });
    }
}

void BuildScene() {
    RegisterSprites();

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 8.0f;
    cam->backgroundColor = Color::Hex(0x2E3B4E);

    GameObject* board = GameObject::Create("Board");
    board->transform().SetPosition({0, -1.0f, 100});
    board->AddComponent<SpriteRenderer>("demo/board")->sortingOrder = -10;

    // A row of bays above the board.
    for (int i = 0; i < 5; ++i) {
        GameObject* bay = GameObject::Create("Bay" + std::to_string(i));
        // Centres run from -3.4 to 3.4 with the third at 0; bays 1.4 wide at a spacing of 1.7
        // leave gaps of 0.3.
        float x = -3.4f + 1.7f * i;
        bay->transform().SetPosition({x, 5.9f, 5.9f});
        bay->AddComponent<SpriteRenderer>("demo/bay")->sortingOrder = -5;
    }

    GameObject* title = GameObject::Create("Title");
    title->transform().SetPosition({0, 7.3f, 0});
    auto* text = title->AddComponent<TextMesh>("Tap a car");
    text->characterSize = 0.6f;

    struct Placement {
        float x, y, rot;
    };
    const Placement places[] = {{-2.2f, 2.5f, 90}, {0.0f, 2.6f, 0},     {2.4f, 1.2f, 180},
                                {-1.6f, -1.2f, 270}, {1.4f, -2.4f, 90}, {-0.6f, -5.0f, 0}};
    auto* controller = GameObject::Create("Demo")->AddComponent<DemoController>();
    // Places and colours are matched by index, so both tables need an entry for each i: car 0 is
    // red, at (-2.2, 2.5), facing up.
    for (int i = 0; i < 6; ++i) {
        const auto& pl = places[i];
        GameObject* car = GameObject::Create(std::string("Car_") + kColours[i].name);
        car->transform().SetPosition({pl.x, pl.y, pl.y});  // board objects stand at (x, y, y)
        car->transform().SetLocalRotation(pl.rot);
        car->AddComponent<SpriteRenderer>(std::string("demo/car_") + kColours[i].name);
        auto* dc = car->AddComponent<DemoCar>();
        // Read after SetPosition, since it must hold the final spot.
        dc->home = car->transform().position();
        controller->cars.push_back(dc);
    }

    GameObject* fx = GameObject::Create("Puff");
    // Update uses puff and sfx without a null check, so both are set here before the scene is
    // handed over.
    controller->puff = fx->AddComponent<ParticleEmitter>();
    controller->puff->colors = {Color::Hex(0xFFFFFF), Color::Hex(0xFFE082), Color::Hex(0xB0BEC5)};
    controller->puff->burst = 12;
    controller->puff->sortingOrder = 10;
    controller->sfx = controller->gameObject()->AddComponent<AudioSource>();
}

}  // namespace demo
