/*
 * Spawns pooled visual effects by template name. Awake fills in the names, Start ties coins to
 * cars moving away and the cleanup to level starts, and the Show methods hand a name and a place
 * to the pool. The parent given at the spawn decides what Clear can take back: emoji hang under
 * the manager, the others have no parent.
 */
#include "game/Managers/EffectManager.h"

#include "game/Effects/Effects.h"
#include "game/Objects/Car.h"
#include "game/Utils/Helper.h"
#include "platform/engine/Pool.h"

namespace game {

void EffectManager::Awake() {
    // This one name stands for the whole set: whoever fills it in beforehand must supply the other
    // names and register the templates too, as all of the setup below is skipped.
    if (!coinEffect.empty()) return;  // configured by whoever built the scene
    RegisterEffects();
    emojiWait = fx::EmojiWait();
    emojiSit = fx::EmojiSit();
    coinEffect = fx::kCoin;
    clickCarEffect = fx::kClickCar;
    shuffleCarEffect = fx::kShuffleCar;
    carDisappearEffect = fx::kCarDisappear;
    carAppearEffect = fx::kCarAppear;
    carImpactEffect = fx::kCarImpact;
    coinRcvEffect = fx::kCoinRcv;
}

void EffectManager::Start() {
    Car::OnMoveAway.Subscribe([this](Car* car) { ShowCoinEffect(car->transform().position()); }, this);
    // Without shared variables the effects still work, but no level start clears the emoji.
    if (vars) vars->OnStartLevel.Subscribe([this] { Clear(); }, this);
}

void EffectManager::Clear() { engine::ObjectPool::Get().DespawnAll(gameObject()); }

void EffectManager::ShowEmoji(engine::Vec3 position, bool isWaiting) {
    const std::vector<std::string>& set = isWaiting ? emojiWait : emojiSit;
    // An empty set has no element to pick, so no bubble is shown.
    if (set.empty()) return;
    engine::ObjectPool::Get().Spawn(Helper::GetRandomElementInList(set), position, engine::SpawnRotation::Identity,
                                    gameObject());
}

void EffectManager::SpawnAt(const std::string& name, engine::Vec3 position) {
    // The null parent keeps these effects out of Clear, so a level start does not cut them short.
    engine::ObjectPool::Get().Spawn(name, position, engine::SpawnRotation::Identity, nullptr);
}

void EffectManager::ShowClickCarEffect(engine::Vec3 position) { SpawnAt(clickCarEffect, position); }
void EffectManager::ShowCarImpactEffect(engine::Vec3 position) { SpawnAt(carImpactEffect, position); }
void EffectManager::ShowCarDisappearEffect(engine::Vec3 position) { SpawnAt(carDisappearEffect, position); }
void EffectManager::ShowCarAppearEffect(engine::Vec3 position) { SpawnAt(carAppearEffect, position); }
void EffectManager::ShowCoinEffect(engine::Vec3 position) { SpawnAt(coinEffect, position); }

void EffectManager::ShowCoinRcvEffect(engine::Vec3 position) {
    engine::ObjectPool::Get().Spawn(coinRcvEffect, position, engine::SpawnRotation::Template, nullptr);
}

void EffectManager::ShowShuffleCarEffect() {
    // Spawn needs an explicit position, so the template's own one is read from its settings first.
    const engine::TemplateSettings& s = engine::Templates::Global().Settings(shuffleCarEffect);
    const engine::Vec3 own{static_cast<float>(s.GetNumber("posX")), static_cast<float>(s.GetNumber("posY")),
                           static_cast<float>(s.GetNumber("posZ"))};
    engine::ObjectPool::Get().Spawn(shuffleCarEffect, own, engine::SpawnRotation::Template, nullptr);
}

}  // namespace game
