/*
 * Assembles the game scene's managers under one inactive root and returns pointers to them. The
 * canvases come first, then the table, sound and effect managers, then the caller's own objects,
 * and the game manager last; switching the root on at the end lets them start together.
 */
#include "game/Scenes/GameSceneShell.h"

#include "game/Managers/CanvasManager.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/VibrationManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"

namespace game {

namespace {
// Sort orders: the popup canvas draws over both mode canvases.
constexpr int kIngameOrder = 0;
constexpr int kHomeOrder = 1;
constexpr int kPopupOrder = 10;
}  // namespace

GameSceneShell BuildGameSceneShell(GameVariables& vars,
                                   const std::function<void(engine::GameObject* root)>& addListeners) {
    using engine::GameObject;
    GameSceneShell s;
    s.root = GameObject::Create("GameScene");
    // Must come before the first AddComponent: on an active root the managers would wake one by
    // one while the rest of the scene is still missing.
    s.root->SetActive(false);

    GameObject* canvasRoot = GameObject::Create("CanvasManager", s.root);
    s.canvas = canvasRoot->AddComponent<CanvasManager>(&vars);
    s.canvas->canvasIngame = engine::ui::CreateCanvas("CanvasIngame", kIngameOrder, canvasRoot);
    s.canvas->canvasHome = engine::ui::CreateCanvas("CanvasHome", kHomeOrder, canvasRoot);
    s.canvas->canvasPopup = engine::ui::CreateCanvas("CanvasPopup", kPopupOrder, canvasRoot);

    s.so = GameObject::Create("SOManager", s.root)->AddComponent<SOManager>();
    // A board built first brings its own sound and effect managers; one of each per scene.
    engine::Engine& engine = engine::Engine::Get();
    // A manager found here stays where it is in the hierarchy. It is not moved under the root, so
    // the root's active state does not hold it back.
    s.sound = engine.FindObjectOfType<SoundManager>(true);
    if (!s.sound) s.sound = GameObject::Create("SoundManager", s.root)->AddComponent<SoundManager>(&vars);
    s.music = GameObject::Create("MusicManager", s.root)->AddComponent<MusicManager>(&vars);
    s.vibration = GameObject::Create("VibrationManager", s.root)->AddComponent<VibrationManager>(&vars);
    s.effects = engine.FindObjectOfType<EffectManager>(true);
    if (!s.effects) s.effects = GameObject::Create("Effects", s.root)->AddComponent<EffectManager>(&vars);

    // The argument is optional, and calling an empty std::function would throw.
    if (addListeners) addListeners(s.root);

    s.game = GameObject::Create("GameManager", s.root)->AddComponent<GameManager>(vars);
    s.root->SetActive(true);
    return s;
}

}  // namespace game
