/*
 * Lays out the queue's scene objects from one kerb rectangle and wires them into a GuestManager.
 * Build first registers the passenger template through Prepare, so the manager can spawn figures
 * by name, then takes the sign's rectangle from CountPlaceOn and spreads the places over the kerb
 * to its left. The GuestAssets are shared: the registered template holds one reference and each
 * figure another.
 */
#include "game/Managers/GuestQueueBuilder.h"

#include "game/Board/CarArt.h"
#include "game/Managers/GuestManager.h"
#include "game/Objects/Guest.h"
#include "game/Objects/GuestArt.h"
#include "platform/engine/Object.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

GameObject* Child(const char* name, GameObject* parent, Vec3 local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(local);
    return go;
}

GameObject* BuildGuest(const std::shared_ptr<const GuestAssets>& assets, GameObject* parent) {
    GameObject* root = GameObject::Create("Guest", parent);
    Guest* g = root->AddComponent<Guest>();
    // guestSO points inside the assets, so the figure holds the shared pointer to keep that
    // address valid.
    g->keepAlive = assets;
    g->guestSO = &assets->guestSO;
    GameObject* figure = Child("Figure", root, Guest::STAND_LIFT);
    figure->transform().SetLocalScale(Guest::STAND_SCALE);
    GameObject* display = Child("Display", figure);
    g->guestDisplay = display->AddComponent<engine::SpriteRenderer>();
    // Above the cars they stand beside or sit in; seated odd and even rows still order by depth.
    g->guestDisplay->sortingOrder = 1;
    g->guestAnimator = figure->AddComponent<engine::SpriteAnimator>();
    g->guestAnimator->SetTarget(g->guestDisplay);
    // Both bubble anchors hang from the root, not from the figure, so STAND_SCALE leaves their
    // heights alone: 0.85 standing, 0.45 seated.
    g->emojiWait = &Child("EmojiWait", root, {0, 0.85f, 0})->transform();
    g->emojiSit = &Child("EmojiSit", root, {0, 0.45f, 0})->transform();
    return root;
}

}  // namespace

std::shared_ptr<const GuestAssets> GuestAssets::Make(GuestSO so) {
    auto a = std::make_shared<GuestAssets>();
    a->guestSO = std::move(so);
    GuestArt::Bind(a->guestSO, [](ObjectColor c) { return CarArt::ColorOf(c); });
    return a;
}

std::shared_ptr<const GuestAssets> GuestAssets::Load() { return Make(GuestSO::Load()); }

void GuestQueueBuilder::Prepare(const std::shared_ptr<const GuestAssets>& assets) {
    engine::Templates::Global().Register(Guest::kTemplate,
                                         [assets](GameObject* parent) { return BuildGuest(assets, parent); });
}

GuestManager* GuestQueueBuilder::Build(const std::shared_ptr<const GuestAssets>& assets, GameVariables& vars,
                                       const engine::Rect& kerb, GameObject* parent) {
    Prepare(assets);
    GameObject* root = GameObject::Create("Guests", parent);
    GameObject* places = GameObject::Create("WaitingPositions", root);
    GuestManager* queue = root->AddComponent<GuestManager>();
    // GuestManager::Start looks at vars once and subscribes only once, so this must be set before
    // Start runs.
    queue->vars = &vars;

    const float y = kerb.y + kerb.h * 0.5f - 0.2f;
    const CountPlace count = CountPlaceOn(kerb);
    const float right = count.badge.x - kPlaceMargin, left = kerb.x + kPlaceMargin;
    // Twelve places have eleven gaps, hence kPlaces - 1. With right at 2 and left at -3.5 the step
    // is 0.5: place 0 lands on 2 and place 11 on -3.5. GuestManager takes index 0 as the front, so
    // the places are pushed from right to left.
    const float step = (right - left) / (kPlaces - 1);
    for (int i = 0; i < kPlaces; ++i) {
        GameObject* p = Child(("Place " + std::to_string(i)).c_str(), places);
        p->transform().SetPosition({right - step * i, y, 0});
        queue->waitingPosition.push_back(&p->transform());
    }
    GameObject* entrance = Child("WaitEntrance", root);
    // Lies 0.55 beyond the tail end, which leaves 1.0 to the last place, at the same height so
    // that the walk-in is a straight line.
    entrance->transform().SetPosition({kerb.x - 0.55f, y, 0});
    queue->waitEntrance = &entrance->transform();
    queue->guestContainer = &Child("GuestContainer", root)->transform();

    // Its own sign beside the front of the queue, where no one walks in; a passenger
    // heading for a bay far to the right may pass in front of it.
    GuestArt::RegisterCountBadge();
    GameObject* sign = Child("GuestCount", root);
    const engine::Vec2 at = count.badge.Center();
    sign->transform().SetPosition({at.x, at.y, kCountDepth});
    sign->AddComponent<engine::SpriteRenderer>(GuestArt::kCountBadge);
    GameObject* number = Child("Number", sign, {GuestArt::kCountTextAt.x, GuestArt::kCountTextAt.y, 0});
    auto* text = number->AddComponent<engine::TextMesh>("0");
    text->characterSize = count.textHeight;
    queue->guestCount = text;
    return queue;
}

GuestQueueBuilder::CountPlace GuestQueueBuilder::CountPlaceOn(const engine::Rect& kerb) {
    const engine::Vec2 size = GuestArt::kCountBadgeSize;
    CountPlace out;
    // The badge is set against the kerb's right end and centred in height. On a kerb from 0 to 6,
    // a badge 1 wide starts at 4.88, which puts place 0 at 4.43.
    out.badge = {kerb.x + kerb.w - kCountInset - size.x, kerb.y + (kerb.h - size.y) * 0.5f, size.x, size.y};
    out.textHeight = size.y * 0.65f;
    return out;
}

}  // namespace game
