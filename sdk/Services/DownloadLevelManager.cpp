#include "sdk/Services/DownloadLevelManager.h"

namespace ZorvanSdk {

void DownloadLevelManager::UsePack(std::string id, PackLookup lookup) {
    lastId_ = std::move(id);
    pack_ = std::move(lookup);
}

}  // namespace ZorvanSdk
