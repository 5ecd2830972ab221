#include "sdk/Tool/LoadingIndicator.h"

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

void RoutineRunner::ResetStatics() { Runner() = {}; }

LoadingIndicator::LoadingIndicator() {
    rotationSpeed = 200;
    CreateLoadingIndicator();
}

SquareTexture LoadingIndicator::CreateQquareTexture(int size, engine::Color color) {
    SquareTexture t;
    t.width = t.height = size;
    t.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), color);
    return t;
}

void LoadingIndicator::CreateLoadingIndicator() {
    using namespace engine::ui;
    Canvas* canvas = CreateCanvas("LoadingCanvas", kCanvasOrder);
    canvas->gameObject()->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    canvasObject = canvas->gameObject();
    const engine::Color orange(255 / 255.0f, 108 / 255.0f, 37 / 255.0f, 1);
    texture_ = CreateQquareTexture(96, orange);
    // The image shows the texture's one colour over its whole rectangle.
    Image* img = CreateImage("LoadingImage", canvas->gameObject(), "", texture_.pixels.front());
    loadingImageObject = img->gameObject();
    loadingImage = img;
    RectTransform* rt = img->gameObject()->GetComponent<RectTransform>();
    rectTransform = rt;
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
}

void LoadingIndicator::StartLoading() {
    isLoading = true;
    RoutineRunner::Instance()->StartCoroutine(RotateSpinner(shared_from_this()));
}

engine::Routine LoadingIndicator::RotateSpinner(std::shared_ptr<LoadingIndicator> self) {
    while (self->isLoading) {
        // A scene change takes the image with it: nothing left to turn.
        engine::GameObject* img = self->loadingImageObject.get();
        if (!img) co_return;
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
