#include "game/Managers/ZorvanTracking.h"

#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Log.h"

namespace game {

void ZorvanTracking::PlayVideoAds(const std::string& itemId, std::function<void()> /*reward*/,
                                  const std::string& /*itemType*/, const std::string& /*screen*/,
                                  const std::string& /*placement*/) {
    engine::Debug::Log("ZorvanTracking: no rewarded video for " + itemId);
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowNotiAlert("No videos available!");
}

}  // namespace game
