/*
 * Builds the band as an inactive image along the canvas's bottom edge and hands its rectangle to a
 * new SyncToBanner, which is returned, or null without a canvas.
 */
#include "game/UI/BannerStrip.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Services/Ads/SyncToBanner.h"

namespace game {

ZorvanSdk::SyncToBanner* BuildBannerStrip(engine::ui::Canvas* canvasIngame) {
    using namespace engine::ui;
    if (!canvasIngame) return nullptr;
    engine::GameObject* parent = canvasIngame->gameObject();
    Image* strip = CreateImage("BannerBackground", parent, "", UiTheme::palette().backdrop);
    strip->SetRaycastTarget(false);
    RectTransform* rt = GetRect(strip->gameObject());
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    // The anchors span the parent's full width, so a zero delta means full width and no height
    // yet.
    rt->SetSizeDelta({0, 0});
    strip->gameObject()->SetActive(false);  // until a banner shows
    // Sits on its own object, since the strip itself starts inactive.
    auto* sync = CreateUIObject("SyncToBanner", parent)->AddComponent<ZorvanSdk::SyncToBanner>();
    sync->bannerUiBackground = rt;
    sync->addHeight = 20;
    return sync;
}

}  // namespace game
