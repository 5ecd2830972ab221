/*
 * Runs the loading screen: a coroutine holds the game scene's activation while the bar fills, then
 * loads the player record and lets the scene in. Start launches the time fetch, picks the splash
 * and starts that coroutine, which polls GateOpen once a frame. The gate joins the bar or load
 * with the level-pack and time checks, both replaceable through hooks. The phase, step and
 * operation it leaves behind can be read from outside.
 */
#include "game/Scenes/UILoading.h"

#include <algorithm>

#include "game/Managers/DataManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/TimeManager.h"
#include "game/SO/BgCollectionSO.h"
#include "game/UI/BgArt.h"
#include "game/UI/GameSprites.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Kernel.h"
#include "sdk/Services/DownloadLevelManager.h"

namespace game {

// The time fetch starts first because the gate later waits for its end.
void UILoading::Start() {
    if (TimeManager* time = TimeManager::Instance()) time->StartGetRealDateTime();
    CheckEvent();
    Loading(INGAME_SCENE);
}

// The event is worked out before BgThemeEvent is read. Any theme but Thanksgiving takes the normal
// splash, and an empty sprite name keeps the image Build put there.
void UILoading::CheckEvent() {
    EventManager::CheckEvent();
    const char* path = EventManager::BgThemeEvent == BgThemeEvent::Thanksgiving ? SplashSO::kThanksgivingPath : SplashSO::kNormalPath;
    const std::shared_ptr<const SplashSO> so = SOManager::GetSO<SplashSO>(path);
    if (!so) return;  // logged; the built-in look stays
    if (bg && !so->bg.empty()) bg->SetSprite(so->bg);
    if (logo && !so->logo.empty()) logo->SetSprite(so->logo);
}

void UILoading::Loading(int sceneIndex) { StartCoroutine(LoadAsync(sceneIndex)); }

// Polled every frame while the gate is otherwise open, so a static flag keeps the warning to one
// line per run.
bool UILoading::PackServiceReady() {
    static bool told = false;
    auto* packs = ZorvanSdk::Kernel::Resolve<ZorvanSdk::DownloadLevelManager>();
    if (!packs) {
        if (!told) engine::Debug::LogWarning("UILoading: no level-pack service; not waiting for it");
        told = true;
        return true;
    }
    return packs->Initialized();
}

bool UILoading::TimeReady() {
    static bool told = false;
    engine::Engine* e = engine::Engine::Current();
    TimeManager* time = e ? e->FindObjectOfType<TimeManager>() : nullptr;
    if (!time) {
        if (!told) engine::Debug::LogWarning("UILoading: no time manager; not waiting for the network time");
        told = true;
        return true;
    }
    return time->isTimeLoaded;
}

// Reads op_, so it may run only after LoadAsync has set it. The checks go left to right: the
// services are not asked until the bar is full or the load is done.
bool UILoading::GateOpen() const {
    return (op_->isDone() || currentValue >= 1.0f) && (packReady ? packReady() : PackServiceReady()) &&
           (timeReady ? timeReady() : TimeReady());
}

// An unknown index ends the routine before op_ is set, with the phase still Idle. The record is
// loaded before activation, so the game scene's builder finds it in place.
engine::Routine UILoading::LoadAsync(int sceneIndex) {
    engine::Engine& engine = engine::Engine::Get();
    const std::string name = engine.SceneNameAt(sceneIndex);
    if (name.empty()) {
        engine::Debug::LogError("UILoading: no scene at index " + std::to_string(sceneIndex));
        co_return;
    }
    op_ = engine.LoadSceneAsync(name);
    op_->allowSceneActivation = false;
    phase_ = Phase::Filling;
    step_ = 0;
    while (true) {
        // The step is the first frame's; a frame of no time would give none, and the
        // held load would never end, so the first frame that took time decides.
        if (step_ <= 0) step_ = kStepShare * engine::Time::unscaledDeltaTime();
        // Tested before the bar moves, so a bar that has just become full is shown for a frame
        // before the routine goes on.
        if (GateOpen()) break;
        const float progress = op_->progress();
        // A load held back from activation counts as full at 0.9: progress 0.45 aims the bar at
        // 0.5, and 0.9 aims it at 1.
        const float target = progress < 0.9f ? progress / 0.9f : 1.0f;
        // Moves by a fixed amount per frame: a first frame of 0.02 s gives a step of 0.014, so a
        // full bar takes at least 72 frames. The clamp keeps it from passing the target, and it
        // never moves back.
        if (currentValue < target) currentValue = std::min(target, currentValue + step_);
        if (slider) slider->SetValue(currentValue);
        co_await engine::NextFrame{};
    }
    phase_ = Phase::BeforeLoad;
    // Real seconds, so a changed time scale cannot stretch or stop the wait.
    co_await engine::WaitForSecondsRealtime(kWait);
    if (DataManager* data = DataManager::Instance()) data->Load();
    if (afterLoad) afterLoad();
    phase_ = Phase::AfterLoad;
    co_await engine::WaitForSecondsRealtime(kWait);
    ZorvanSdk::Kernel::loadingComplete = true;
    op_->allowSceneActivation = true;
    phase_ = Phase::Activated;
}

UILoading* UILoading::Build(engine::GameObject* parent) {
    using namespace engine::ui;
    using engine::Color;
    using engine::GameObject;
    // The sprites are registered before the images below ask for them by name.
    EnsureGameSprites();
    RegisterBgSprites();
    GameObject* root = CreateUIObject("UILoading", parent);
    GetRect(root)->Stretch();
    auto* ui = root->AddComponent<UILoading>();

    ui->bg = CreateImage("Bg", root, "splash_normal_bg");
    ui->bg->rectTransform()->Stretch();
    ui->bg->SetRaycastTarget(false);
    ui->logo = CreateImage("Logo", root, "splash_logo");
    Place(ui->logo->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {840, 336});
    ui->logo->SetRaycastTarget(false);
    Text* title = CreateText("Title", root, "Curbside", 96, Color::Hex(0x1E2740));
    Place(title->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {760, 140});  // on the sign
    title->SetRaycastTarget(false);

    // The bar: a track with a fill the slider stretches.
    GameObject* bar = CreateUIObject("Slider", root);
    Place(GetRect(bar), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 360}, {760, 56});
    Image* track = CreateImage("Background", bar, "bar_bg");
    track->rectTransform()->Stretch();
    GameObject* fillArea = CreateUIObject("FillArea", bar);
    GetRect(fillArea)->Stretch();
    Image* fill = CreateImage("Fill", fillArea, "bar_fill");
    fill->rectTransform()->Stretch();
    ui->slider = bar->AddComponent<Slider>();
    // The slider shows its value by resizing this rectangle inside FillArea, so it is set before
    // the first SetValue.
    ui->slider->fillRect = fill->rectTransform();
    ui->slider->SetValue(0);
    Text* caption = CreateText("Caption", root, "Loading...", UiTheme::type().body, Color::Hex(0x1E2740));
    Place(caption->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 290}, {600, 60});
    caption->SetRaycastTarget(false);
    return ui;
}

}  // namespace game
