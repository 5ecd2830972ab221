/*
 * Puts a coloured square on a canvas of its own and turns it frame by frame until told to stop.
 * The constructor builds the canvas and image at once; StartLoading hands a coroutine to
 * RoutineRunner, and StopLoading clears the flag that coroutine tests and destroys the canvas.
 * Scene objects are held by weak references, so they are tested for null before use. StartLoading
 * calls shared_from_this, so the indicator must already be owned by a shared_ptr.
 */
#include "sdk/Tool/LoadingIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace ZorvanSdk {

namespace {
engine::WeakRef<RoutineRunner>& Runner() {
    static engine::WeakRef<RoutineRunner> r;
    return r;
}
}  // namespace

RoutineRunner* RoutineRunner::Instance() {
    if (!Runner()) {
        engine::GameObject* go = engine::GameObject::Create("RoutineRunner");
        engine::GameObject::DontDestroyOnLoad(go);
        Runner() = go->AddComponent<RoutineRunner>();
    }
    return Runner().get();
}

// Forgets the host without destroying it; the next Instance() makes a new one.
void RoutineRunner::ResetStatics() { Runner() = {}; }

LoadingIndicator::LoadingIndicator() {
    rotationSpeed = 200;
    CreateLoadingIndicator();
}

std::shared_ptr<engine::Texture2D> LoadingIndicator::CreateQquareTexture(int size, engine::Color color) {
    auto t = std::make_shared<engine::Texture2D>();
    // Clamped before the casts below: a negative size would turn into a huge size_t. Size 0 gives
    // an empty texture.
    size = std::max(0, size);
    t->width = t->height = size;
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(engine::mathf::Clamp01(v) * 255.0f)); };
    const uint8_t rgba[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    t->pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (size_t i = 0; i < t->pixels.size(); i += 4) std::copy(rgba, rgba + 4, t->pixels.begin() + static_cast<long>(i));
    return t;
}

void LoadingIndicator::CreateLoadingIndicator() {
    using namespace engine::ui;
    Canvas* canvas = CreateCanvas("LoadingCanvas", kCanvasOrder);
    canvas->gameObject()->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    canvasObject = canvas->gameObject();
    // Becomes the bytes 255, 108, 37, 255 in CreateQquareTexture; at size 96 that fills 96 * 96 *
    // 4 = 36864 bytes.
    const engine::Color orange(255 / 255.0f, 108 / 255.0f, 37 / 255.0f, 1);
    // The sprite covers the whole texture, pivot at the centre: white keeps the texels as they are.
    Image* img = CreateImage("LoadingImage", canvas->gameObject(), "", engine::Color::White());
    img->SetTexture(CreateQquareTexture(96, orange));
    loadingImageObject = img->gameObject();
    loadingImage = img;
    RectTransform* rt = img->gameObject()->GetComponent<RectTransform>();
    rectTransform = rt;
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
}

void LoadingIndicator::StartLoading() {
    // Set before the routine starts, since its loop tests the flag on entry.
    isLoading = true;
    RoutineRunner::Instance()->StartCoroutine(RotateSpinner(shared_from_this()));
}

// The shared_ptr is taken by value, so the coroutine frame keeps the indicator alive between
// frames.
engine::Routine LoadingIndicator::RotateSpinner(std::shared_ptr<LoadingIndicator> self) {
    while (self->isLoading) {
        // A scene change takes the image with it: nothing left to turn.
        engine::GameObject* img = self->loadingImageObject.get();
        if (!img) co_return;
        // Scaled by frame time, so the speed does not depend on the frame rate: 200 degrees a
        // second over 0.02 s adds 4 degrees.
        img->transform().SetLocalRotation(img->transform().localRotation() + self->rotationSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

float LoadingIndicator::angle() const {
    engine::GameObject* img = loadingImageObject.get();
    return img ? img->transform().localRotation() : 0.0f;
}

void LoadingIndicator::StopLoading() {
    isLoading = false;
    if (engine::GameObject* c = canvasObject.get()) engine::GameObject::Destroy(c);
}

}  // namespace ZorvanSdk
