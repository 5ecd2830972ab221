#pragma once
// The strip behind the bottom banner on the in-game canvas: a HUD-coloured band
// across the bottom that the kit's SyncToBanner sizes and shows with the banner.
namespace engine::ui {
class Canvas;
}
namespace ZorvanSdk {
class SyncToBanner;
}

namespace game {

ZorvanSdk::SyncToBanner* BuildBannerStrip(engine::ui::Canvas* canvasIngame);

}  // namespace game
