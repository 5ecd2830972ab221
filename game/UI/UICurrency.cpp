/*
 * Shows a currency amount that counts to its new value, with a plus button that leads to the shop.
 * The base class holds the button wiring and the canvas order. The coin counter listens to the
 * shared coin variable while enabled, and either counts on each change or holds its text until
 * told to catch up. Build assembles the widget and hands it to the popup stack.
 */
#include "game/UI/UICurrency.h"

#include "game/Managers/HomeManager.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupWin.h"
#include "game/UI/PlayEffect.h"
#include "game/UI/TweenNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

// ---------------------------------------------------------------------------------
// UICurrency

void UICurrency::Awake() {
    // Through the object's class, so the coin counter's own plus action runs.
    if (moreBtn) moreBtn->onClick.AddListener([this] { DoMoreAction(); });
}

void UICurrency::TweenText(int currentValue, int finalValue) {
    if (tweenNumber) tweenNumber->TweenText(valueText, currentValue, finalValue);
}

void UICurrency::Active(bool value) { gameObject()->SetActive(value); }

void UICurrency::ActiveMoreIcon(bool value) {
    if (moreIcon) moreIcon->SetActive(value);
}

void UICurrency::Forcus() {
    // With the override off, the counter sorts with the canvas around it.
    if (canvas) canvas->SetOverrideSorting(false);
}

void UICurrency::UnForcus() {
    if (!canvas) return;
    // Just below the canvas it is nested in: under every popup, over the game's canvases.
    int order = canvas->sortingOrder();
    // Starting at the parent avoids finding this canvas itself. With an outer order of 100 the
    // counter gets 99; with no outer canvas it keeps its own order.
    if (engine::GameObject* parent = canvas->gameObject()->parent())
        if (auto* outer = parent->GetComponentInParent<engine::ui::Canvas>()) order = outer->effectiveSortingOrder() - 1;
    canvas->SetSortingOrder(order);
    canvas->SetOverrideSorting(true);
}

engine::Transform* UICurrency::GetIconTrf() { return icon ? &icon->gameObject()->transform() : nullptr; }

// ---------------------------------------------------------------------------------
// UICoin

void UICoin::OnEnable() {
    // A hold left from before the last disable is dropped, and the text is set at once without a
    // count.
    isUpdateText = true;
    if (!vars) return;
    if (valueText) valueText->SetText(std::to_string(vars->coin.Value()));
    // Both subscriptions end in OnDisable, so enabling again does not leave two handlers counting
    // on one text.
    vars->coin.Subscribe([this](const int& v) { UpdateCoin(v); }, &whileEnabled_);
    vars->OnUpdateCoinText.Subscribe([this](bool v) { UpdateText(v); }, &whileEnabled_);
}

void UICoin::OnDisable() { whileEnabled_.EndSubscriptions(); }

void UICoin::UpdateCoin(int value) {
    // During a hold the change is skipped here and picked up later by UpdateText.
    if (isUpdateText && vars) TweenText(vars->coin.Previous(), value);
}

void UICoin::UpdateText(bool value) {
    // False only starts the hold. True ends it and counts to the current total: a text at 120 with
    // coins now at 150 counts from 120 to 150.
    isUpdateText = value;
    if (!value || !vars) return;
    // Counts from what the player sees; a text that is no number counts from the value
    // before the last change rather than from 0.
    std::optional<int> from = valueText ? valueText->TryGetInt() : std::nullopt;
    TweenText(from ? *from : vars->coin.Previous(), vars->coin.Value());
}

int UICoin::shown() const { return valueText ? valueText->TryGetInt().value_or(0) : 0; }

void UICoin::DoMoreAction() {
    if (!vars) return;
    // The plus does nothing on level 1, nor while the win popup is on top.
    if (vars->currentLevel.Value() == 1) return;
    PopupManager* pm = stack.get();
    if (pm && dynamic_cast<PopupWin*>(pm->GetTopScreen())) return;
    if (vars->gameState.Value() == GameState::Ingame) {
        if (!pm || !pm->HasTemplate(PopupConfig::PopupShop)) {
            engine::Debug::Log(kShopMissing);
            return;
        }
        pm->QueuePush(PopupConfig::PopupShop);
    } else if (vars->gameState.Value() == GameState::Home) {
        // At home the shop is a panel to switch to, not a popup to queue; game states other than
        // these two do nothing.
        if (HomeManager* home = HomeManager::Instance()) home->SelectPanel(HomeBtnType::Shop);
    }
}

UICoin* UICoin::Build(engine::GameObject* popupCanvas, PopupManager* stack, GameVariables* vars) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* box = CreateUIObject("UICoin", popupCanvas);
    Place(GetRect(box), {1, 1}, {1, 1}, {-30, -30}, {330, 100});
    // Wired before it wakes, so its first number is the player's.
    box->SetActive(false);
    // A canvas of its own lets the counter's order change without moving the rest of the popup
    // canvas.
    Canvas* canvas = box->AddComponent<Canvas>();

    Image* bg = CreateImage("Bg", box, "pill", engine::Color::Black().WithAlpha(0.45f));
    bg->rectTransform()->Stretch();
    bg->SetRaycastTarget(false);
    Image* icon = CreateImage("Icon", box, "coin");
    Place(icon->rectTransform(), {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {80, 80});
    icon->SetRaycastTarget(false);
    // The icon's sparkle when the first flying coin lands.
    engine::GameObject* sparkleObj = CreateUIObject("Sparkle", icon->gameObject());
    GetRect(sparkleObj)->Stretch();
    auto* sparkle = sparkleObj->AddComponent<UIParticle>();
    sparkle->count = 10;
    sparkle->speed = 260;
    sparkle->size = 18;
    sparkle->duration = 0.5f;
    sparkle->sprite = "star";
    sparkle->SetRaycastTarget(false);
    icon->gameObject()->AddComponent<PlayEffect>()->effect = sparkle;

    Text* value = CreateText("Value", box, "0", UiTheme::type().body, pal.textLight, TextAnchor::MiddleCenter);
    Place(value->rectTransform(), {0, 0}, {0, 0}, {95, 0}, {160, 100});
    value->SetRaycastTarget(false);
    Button* more = CreateButton("BtnMore", box, "", "circle", pal.primary);
    Place(GetRect(more->gameObject()), {1, 0.5f}, {1, 0.5f}, {-12, 0}, {76, 76});
    Image* plus = CreateImage("Plus", more->gameObject(), "plus", pal.textLight);
    Place(plus->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
    plus->SetRaycastTarget(false);

    auto* counter = box->AddComponent<UICoin>();
    // The fields that Awake and OnEnable read must be set before activation: with moreBtn null
    // Awake adds no listener, and with vars null OnEnable subscribes to nothing.
    counter->vars = vars;
    counter->valueText = value;
    counter->moreIcon = plus->gameObject();
    counter->moreBtn = more;
    counter->icon = icon;
    counter->canvas = canvas;
    counter->tweenNumber = box->AddComponent<TweenNumber>();
    box->SetActive(true);
    // Puts the counter in its resting place under the popups; it needs the canvas field set above.
    counter->UnForcus();
    // Awake and OnEnable do not read the stack, so it can be set after waking.
    counter->stack = stack;
    if (stack) stack->uiCoin = counter;
    return counter;
}

}  // namespace game
