/*
 * Builds the row of booster buttons and the sprites they show. BuildBoosterBar registers the
 * sprites first, then makes one button for each entry of its order list and passes the finished
 * list to the manager. BuildButton creates a button's object tree and then wires the parts into
 * its BoosterBase component, which later switches them between the locked, stocked and empty
 * looks. Sprites are draw callbacks registered under a name, and the images refer to them by that
 * string alone.
 */
#include "game/Boosters/BoosterBar.h"

#include "game/Boosters/BoosterBase.h"
#include "game/Managers/BoosterManager.h"
#include "game/UI/ClickedButton.h"
#include "game/UI/ToggleScript.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::ui::MeshBuilder;

// Multiplies channel by channel, alpha included, so a white tint leaves the colour as it is and a
// half-transparent tint fades it.
Color Tint(Color a, Color t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }

// The border is the edge-coloured shape showing around a smaller fill drawn over it. On a 200 by
// 200 rect e is 10 and the fill is 180 by 174, starting at (10, 16): the border is 16 thick on the
// low-y side and 10 on the other three. The colours are captured by value because the callback
// runs after this function has returned.
engine::ui::SpriteDef Rounded(Color fill, Color edge) {
    return {{200, 200}, [fill, edge](MeshBuilder& mb, const Rect& r, Color t) {
                const float e = std::min(r.w, r.h) * 0.05f;
                mb.RoundedRect(r, std::min(r.w, r.h) * 0.2f, Tint(edge, t));
                mb.RoundedRect({r.x + e, r.y + e * 1.6f, r.w - 2 * e, r.h - 2.6f * e}, std::min(r.w, r.h) * 0.17f,
                               Tint(fill, t));
            }};
}

// A white disc with the fill at 84% of its radius on top; at 64 by 64 that leaves a white ring
// about 5 units wide. The radius follows the shorter side, so the badge stays round in a rect that
// isn't square.
engine::ui::SpriteDef Badge(Color fill) {
    return {{64, 64}, [fill](MeshBuilder& mb, const Rect& r, Color t) {
                const engine::Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
                const float rad = std::min(r.w, r.h) * 0.5f;
                mb.Circle(c, rad, Tint(Color::White(), t));
                mb.Circle(c, rad * 0.84f, Tint(fill, t));
            }};
}

// RegisterBoosterSprites makes the big popup icons from these same four names, so a renamed icon
// has to change in both places.
const char* IconOf(BoosterType type) {
    switch (type) {
        case BoosterType::sorting_guest: return "sort";
        case BoosterType::shuffle_car: return "shuffle";
        case BoosterType::parking_vip: return "vip";
        case BoosterType::magnet: return "magnet";
    }
    return "square";
}

// BuildButton writes to the result without a null check, so a value outside the four cases still
// gets a plain BoosterBase.
BoosterBase* AddBooster(engine::GameObject* go, BoosterType type) {
    switch (type) {
        case BoosterType::sorting_guest: return go->AddComponent<BoosterSortingGuest>();
        case BoosterType::shuffle_car: return go->AddComponent<BoosterShuffleCar>();
        case BoosterType::parking_vip: return go->AddComponent<BoosterParkingVip>();
        case BoosterType::magnet: return go->AddComponent<BoosterMagnet>();
    }
    return go->AddComponent<BoosterBase>();
}

// Places an image by its centre, with pos measured from the anchor. It takes no raycasts, so a tap
// on an icon or badge reaches the button beneath.
engine::ui::Image* Decor(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                         engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    engine::ui::Image* img = engine::ui::CreateImage(name, parent, sprite);
    engine::ui::Place(img->rectTransform(), anchor, {0.5f, 0.5f}, pos, size);
    img->SetRaycastTarget(false);
    return img;
}

// Keeps a pointer to vars in the component, so vars must outlive the button.
BoosterBase* BuildButton(engine::GameObject* bar, BoosterType type, int index, GameVariables& vars) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    const float s = BoosterBarLayout::kButtonSize;
    GameObject* go = CreateUIObject(EnumName(type), bar);
    // The anchors fall at 0.125, 0.375, 0.625 and 0.875 of the bar's width, the middles of four
    // equal columns. The pivot is the bottom centre, so kBottom is the gap under the button
    // itself.
    Place(GetRect(go), {0.125f + 0.25f * index, 0}, {0.5f, 0}, {0, BoosterBarLayout::kBottom}, {s, s});
    Image* bg = go->AddComponent<Image>();
    bg->SetSprite("booster_bg");
    auto* button = go->AddComponent<Button>();
    button->colorTint = false;
    auto* feel = go->AddComponent<ClickedButton>();
    feel->key = KeySound::None;  // each use plays its own sound
    // BoosterBase drives this background through toggleBg, apart from the badge, which has its own
    // toggle for stocked or empty.
    auto* bgLook = go->AddComponent<ToggleScriptSetImage>();
    bgLook->image = bg;
    bgLook->SetSprite("booster_bg", "booster_bg_off");

    BoosterBase* b = AddBooster(go, type);
    b->type = type;
    b->vars = &vars;
    b->button = button;
    b->clickedButton = feel;
    b->toggleBg = bgLook;

    // Icon and badge share this parent, and the padlock and level text share the Lock one, so Lock
    // and Unlock can swap the whole look by switching two objects.
    GameObject* unlock = CreateUIObject("Unlock", go);
    GetRect(unlock)->Stretch();
    Image* icon = Decor("Icon", unlock, IconOf(type), {0.5f, 0.5f}, {0, 4}, {s * 0.66f, s * 0.66f});
    // The centre sits 18 units in from the top right corner; half of 76 is 38, so the badge sticks
    // out 20 units past both edges.
    Image* badge = Decor("Badge", unlock, "badge_on", {1, 1}, {-18, -18}, {76, 76});
    auto* badgeLook = badge->gameObject()->AddComponent<ToggleScriptSetImage>();
    badgeLook->image = badge;
    badgeLook->SetSprite("badge_on", "badge_off");
    Text* amount = CreateText("Amount", badge->gameObject(), "0", UiTheme::type().small + 6, pal.textLight);
    amount->rectTransform()->Stretch();
    amount->SetRaycastTarget(false);
    // Lies in the same spot as the amount text; CheckOutOfBooster shows one and hides the other.
    Image* plus = Decor("Plus", badge->gameObject(), "plus", {0.5f, 0.5f}, {0, 0}, {40, 40});

    GameObject* lock = CreateUIObject("Lock", go);
    GetRect(lock)->Stretch();
    Decor("LockIcon", lock, "lock", {0.5f, 0.5f}, {0, 22}, {s * 0.42f, s * 0.42f});
    Text* level = CreateText("Level", lock, "LEVEL", UiTheme::type().small, pal.text);
    Place(level->rectTransform(), {0.5f, 0}, {0.5f, 0}, {0, 16}, {s, 44});
    level->SetRaycastTarget(false);

    GameObject* fxObj = CreateUIObject("UnlockEffect", go);
    GetRect(fxObj)->Stretch();
    UIParticle* fx = fxObj->AddComponent<UIParticle>();
    fx->SetRaycastTarget(false);
    b->toggleState = badgeLook;
    b->amountText = amount;
    b->plusObj = plus->gameObject();
    // Navigate uses this transform as the target of its pulse, so only the icon grows, not the
    // whole button.
    b->icon = &icon->transform();
    b->lockObj = lock;
    b->unlockObj = unlock;
    b->levelUnlockText = level;
    b->unlockEffect = fx;
    // Until LoadData has run, the button shows its unlocked group.
    lock->SetActive(false);
    return b;
}

}  // namespace

void RegisterBoosterSprites() {
    using engine::ui::UiSprites;
    const engine::ui::Palette& pal = engine::ui::UiTheme::palette();
    UiSprites::Register("booster_bg", Rounded(pal.panel, pal.secondary));
    UiSprites::Register("booster_bg_off", Rounded(pal.panelShade, pal.disabled));
    UiSprites::Register("badge_on", Badge(pal.danger));
    UiSprites::Register("badge_off", Badge(pal.primary));
    // The popups' big icons: the bar icons drawn large.
    const std::pair<const char*, const char*> big[] = {{"booster_sorting_guest_big", "sort"},
                                                       {"booster_shuffle_car_big", "shuffle"},
                                                       {"booster_parking_vip_big", "vip"},
                                                       {"booster_magnet_big", "magnet"}};
    // A big icon reuses the small one's draw callback with a larger default size. A small icon
    // that isn't registered yet is skipped without a message, so the bar icons have to be
    // registered before this runs.
    for (const auto& [name, small] : big)
        if (const engine::ui::SpriteDef* def = UiSprites::Find(small)) {
            const float n = BoosterBarLayout::kBigIconSize;
            UiSprites::Register(name, {{n, n}, def->draw});
        }
}

// A null canvas gives a bar without a parent, and a null manager only skips the handover at the
// end.
engine::GameObject* BuildBoosterBar(engine::ui::Canvas* canvasIngame, GameVariables& vars, BoosterManager* manager) {
    using namespace engine::ui;
    using engine::GameObject;
    RegisterBoosterSprites();
    GameObject* bar = CreateUIObject("BoosterBar", canvasIngame ? canvasIngame->gameObject() : nullptr);
    GetRect(bar)->Stretch();
    // The position here decides both the button's column and its index in the manager's list.
    const BoosterType order[] = {BoosterType::sorting_guest, BoosterType::shuffle_car, BoosterType::parking_vip,
                                 BoosterType::magnet};
    std::vector<BoosterBase*> buttons;
    for (int i = 0; i < 4; ++i) buttons.push_back(BuildButton(bar, order[i], i, vars));
    if (manager) {
        manager->boosterBases = buttons;
        manager->vars = &vars;
        // Captures nothing, so the manager can call it at any time after this function returns. On
        // a 200-unit button the arrow spans 88 to 232 above the centre, its lower end overlapping
        // the top edge by 12.
        manager->arrowPrefab = [](GameObject* parent) {
            Image* a = CreateImage("Arrow", parent, "arrow");
            Place(a->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {96, 144});
            a->SetRaycastTarget(false);
            return a->gameObject();
        };
    }
    return bar;
}

}  // namespace game
