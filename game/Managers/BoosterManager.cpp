/*
 * Three subscriptions drive the bar: level start reloads and resets the buttons, a car starting to
 * move collects the unlocks to announce, and the navigation flag puts up or removes the hint
 * arrow. Unlocks wait in a queue that gives out one popup per call, and the arrow repeats its own
 * animation until a generation counter says it is outdated. Null entries in the bar are skipped
 * throughout.
 */
#include "game/Managers/BoosterManager.h"

#include "game/Boosters/BoosterBase.h"
#include "game/Managers/DataManager.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"

namespace game {

void BoosterManager::Start() {
    LoadBooster();
    // Boards built without the game scene have no bar.
    if (!vars) return;
    vars->OnStartLevel.Subscribe([this] { ResetData(); }, this);
    vars->OnStartMoveCar.Subscribe([this] { CheckUnlockBooster(); }, this);
    vars->isNavBooster.Subscribe([this](const bool& v) { Navigate(v); }, this);
}

void BoosterManager::LoadBooster() {
    for (BoosterBase* b : boosterBases)
        if (b) b->Load();
}

void BoosterManager::ResetData() {
    pendingUnlocks_.clear();
    LoadBooster();  // the table may have been read after this manager started
    // On level 1, or without shared variables, every button is hidden; from level 2 on, those that
    // are not Missing() are shown.
    const bool show = vars && vars->currentLevel.Value() > 1;
    for (BoosterBase* b : boosterBases) {
        if (!b) continue;
        b->gameObject()->SetActive(show && !b->Missing());
        b->LoadData();
        b->LockInteract(false);
    }
}

void BoosterManager::AddBooster(BoosterType type, int value, EarnBy earnBy, bool isLog, bool isUseInstantly) {
    if (BoosterBase* b = GetBooster(type)) b->Add(value, earnBy, isLog, isUseInstantly);
}

void BoosterManager::Lock(BoosterType type, bool value) {
    if (BoosterBase* b = GetBooster(type)) b->LockInteract(value);
}

BoosterBase* BoosterManager::GetBooster(BoosterType type) const {
    for (BoosterBase* b : boosterBases)
        if (b && b->type == type) return b;
    return nullptr;
}

std::vector<BoosterBase*> BoosterManager::GetUnlockingBoosters() const {
    std::vector<BoosterBase*> out;
    DataManager* data = DataManager::Instance();
    // Nothing unlocks when the level is played again, so the popups do not come back on a replay.
    if (!vars || !data || !data->IsFirstPlay()) return out;
    for (BoosterBase* b : boosterBases)
        if (b && !b->Missing() && b->LevelUnlock() == vars->currentLevel.Value()) out.push_back(b);
    return out;
}

BoosterBase* BoosterManager::GetUnlockingBooster() const {
    std::vector<BoosterBase*> all = GetUnlockingBoosters();
    return all.empty() ? nullptr : all.front();
}

void BoosterManager::CheckUnlockBooster() {
    pendingUnlocks_.clear();
    // The queue is rebuilt, not extended, so a second event on the same level cannot double an
    // entry. With two boosters unlocking, the first is announced now and the second waits for the
    // next AnnounceNextUnlock().
    for (BoosterBase* b : GetUnlockingBoosters()) pendingUnlocks_.push_back(b->type);
    AnnounceNextUnlock();
}

void BoosterManager::AnnounceNextUnlock() {
    if (pendingUnlocks_.empty()) return;
    const BoosterType type = pendingUnlocks_.front();
    pendingUnlocks_.pop_front();
    if (PopupManager* pm = PopupManager::Instance())
        pm->QueuePush(PopupConfig::PopupUnlockBooster, View::Data().Add("boosterType", type));
}

BoosterBase* BoosterManager::HintTarget() const {
    auto usable = [](const BoosterBase* b) {
        return b && b->gameObject()->activeSelf() && !b->CanClick() && !b->IsLocking();
    };
    // Two passes in bar order: a button with stock wins even when an empty one stands before it,
    // and an empty one is taken only if no usable button has stock.
    for (BoosterBase* b : boosterBases)
        if (usable(b) && b->Amount() > 0) return b;
    for (BoosterBase* b : boosterBases)
        if (usable(b)) return b;
    return nullptr;
}

void BoosterManager::Navigate(bool value) {
    for (BoosterBase* b : boosterBases)
        if (b) b->Navigate(false);
    // Outdates the repeat callbacks of earlier rounds: one that captured 3 finds 4 here and does
    // not start another round on a newer arrow.
    ++arrowGeneration_;
    if (arrow) {
        // The tweens go first, while the transform they write to still exists.
        engine::Tweens::Kill(&arrow->transform());
        engine::GameObject::Destroy(arrow);
        arrow = nullptr;
    }
    if (!value) return;
    if (BoosterBase* target = HintTarget()) StartNavigate(target);
}

void BoosterManager::StartNavigate(BoosterBase* button) {
    if (!button) return;
    button->Navigate(true);
    // Calling an empty std::function throws, hence the test; without a prefab the button is still
    // marked and Navigate() returns at once.
    if (arrowPrefab) arrow = arrowPrefab(button->gameObject());
    Navigate();
}

void BoosterManager::Navigate() {
    if (!arrow) return;
    engine::Transform& t = arrow->transform();
    // Each round starts from this pose, because the previous one ended at scale 0. A round takes
    // 0.3 + 6 x 0.5 + 0.3 + 5 = 8.6 scaled seconds.
    t.SetLocalPosition({0, 160, 0});
    t.SetLocalScale({0.3f, 0.3f, 0.3f});
    const uint64_t gen = arrowGeneration_;
    // Scaled time: the hint stands still while a popup pauses the level. "6 times back and
    // forth" is six one-way plays, ending where it started.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, {1, 1, 1}, 0.3f))
        .Append(engine::Tweens::LocalMoveY(t, 130, 0.5f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(6, engine::LoopType::Yoyo))
        .Append(engine::Tweens::Scale(t, {0, 0, 0}, 0.3f))
        .AppendInterval(kArrowRepeat)
        .AppendCallback([this, gen] {
            if (gen == arrowGeneration_) Navigate();
        })
        .SetLink(arrow);
}

}  // namespace game
