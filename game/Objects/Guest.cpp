#include "game/Objects/Guest.h"

#include "platform/engine/Pool.h"

namespace game {

void Guest::Destroy() { engine::ObjectPool::Get().Despawn(gameObject()); }

}  // namespace game
