// The parts of the stack that touch the UI layer: the root canvas group and the toast.
#include "game/PopupFactory/PopupManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

using engine::Tweens;
using engine::ui::CanvasGroup;

// Makes the manager's three overlays as children of parent and keeps pointers to them. Each one
// ends inactive, so nothing shows or takes a tap until it is switched on; ShowNotiAlert does that
// for the toast.
void PopupManager::BuildOverlays(engine::GameObject* parent) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();

    Image* dim = CreateImage("BlackMask", parent, "", pal.dim);
    dim->rectTransform()->Stretch();
    dim->gameObject()->SetActive(false);
    black_mask = dim->gameObject();

    // Clear but hit: it takes every tap while interaction is blocked.
    Image* block = CreateImage("InteractableMask", parent, "", engine::Color::Clear());
    block->rectTransform()->Stretch();
    block->gameObject()->SetActive(false);
    interactableMask = block->gameObject();

    engine::GameObject* toast = CreateUIObject("NotiAlert", parent);
    Place(GetRect(toast), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 130});
    // One CanvasGroup over the toast lets a single alpha fade the background and the text
    // together.
    notiAlert = toast->AddComponent<CanvasGroup>();
    notiAlert->SetBlocksRaycasts(false);  // a notice never takes a tap
    Image* bg = CreateImage("Bg", toast, "pill", engine::Color::Black().WithAlpha(0.75f));
    bg->rectTransform()->Stretch();
    bg->SetRaycastTarget(false);
    notiText = CreateText("Text", toast, "", UiTheme::type().body, pal.textLight, TextAnchor::MiddleCenter);
    GetRect(notiText->gameObject())->Stretch();
    notiText->SetRaycastTarget(false);
    toast->SetActive(false);
}

// Works through a CanvasGroup on the root, added on first use, and leaves the root object active.
// Alpha 0 only makes the UI unseen, so raycasts are switched as well, or hidden buttons would
// still take taps. Without a root it does nothing.
void PopupManager::SetVisibility(bool visible) {
    engine::GameObject* root = rootCanvas_.get();
    if (!root) return;
    CanvasGroup* group = root->GetComponent<CanvasGroup>();
    if (!group) group = root->AddComponent<CanvasGroup>();
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

// Tests the three values that SetVisibility writes, and all must be on: alpha 1 with raycasts off
// counts as hidden. No root or no group gives true, since nothing has been hidden through a group.
bool PopupManager::IsVisible() const {
    engine::GameObject* root = rootCanvas_.get();
    const CanvasGroup* group = root ? root->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return true;
    return group->alpha() > 0 && group->interactable() && group->blocksRaycasts();
}

void PopupManager::ShowNotiAlert(const std::string& text) {
    if (!notiAlert) {
        engine::Debug::LogWarning("[PopupManager] No toast object; notice dropped: " + text);
        return;
    }
    engine::GameObject* go = notiAlert->gameObject();
    // One notice at a time: a second one while the first shows is dropped, not queued.
    if (go->activeSelf()) return;
    CanvasGroup* group = notiAlert;
    // Zeroed before activation, or a fresh group could flash at full alpha before the fade starts.
    group->SetAlpha(0);
    go->SetActive(true);
    if (notiText) notiText->SetText(text);

    auto get = [group] { return group->alpha(); };
    auto set = [group](float a) { group->SetAlpha(a); };
    Tweens::To<float>(get, set, 1.0f, kNotiFadeIn).SetTarget(group).SetLink(group).SetUpdate(true);
    // Both tweens are set up in the same call, so the delay runs alongside the fade-in instead of
    // following it. Switching the object off at the end is what lets the next notice past the
    // activeSelf check above.
    Tweens::To<float>(get, set, 0.0f, kNotiFadeOut)
        .SetDelay(kNotiFadeOutDelay)
        .SetTarget(group)
        .SetLink(group)
        .SetUpdate(true)
        .OnComplete([go] { go->SetActive(false); });
}

}  // namespace game
