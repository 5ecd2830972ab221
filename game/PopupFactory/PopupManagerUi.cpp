#include "game/PopupFactory/PopupManager.h"

namespace game {

void PopupManager::ShowNotiAlert(const std::string&) {}
void PopupManager::SetVisibility(bool) {}
bool PopupManager::IsVisible() const { return true; }

}  // namespace game
