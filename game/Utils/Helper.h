#pragma once
// Small operations shared by the game code.
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class Helper {
public:
    // Saved dates: "MM/dd/yyyy hh:mm:ss tt", invariant markers, UTC. Empty text is
    // the minimum date; text that does not parse is logged and reads as now.
    static engine::DateTime StringToDate(const std::string& date);
    static std::string DateTimeToString(const engine::DateTime& dateTime);
    static engine::DateTime AddDuration(const engine::DateTime& time, int duration);
    static engine::DateTime AddDuration(const engine::DateTime& time, float duration);

    static void SetLocalPosZ(engine::Transform& t, float z);
    static void SetPosY(engine::Transform& t, float y);  // world
    static void SetPosZ(engine::Transform& t, float z);  // world
    static void SetScaleX(engine::Transform& t, float x);

    // Uniform over the list, from the engine's random source unless one is given.
    // An empty list is a caller fault: logged, T{} returned.
    template <typename T>
    static T GetRandomElementInList(const std::vector<T>& list, engine::Random& rng = engine::Random::Global()) {
        if (list.empty()) {
            engine::Debug::LogError("GetRandomElementInList: the list is empty");
            return T{};
        }
        return list[static_cast<size_t>(rng.Range(0, static_cast<int>(list.size())))];
    }

    // In list order; null entries are passed over.
    static void SetActiveAll(const std::vector<engine::GameObject*>& list, bool value);
    template <typename C>
        requires std::derived_from<C, engine::Component>
    static void SetActiveAll(const std::vector<C*>& list, bool value) {
        for (C* c : list)
            if (c && c->gameObject()) c->gameObject()->SetActive(value);
    }

    // Calls LoadData on each booster button; a missing one is logged and the rest still load.
    template <typename B>
    static void LoadData(const std::vector<B*>& scripts) {
        for (B* s : scripts) {
            if (!s) {
                engine::Debug::LogError("BoosterBase is null");
                continue;
            }
            s->LoadData();
        }
    }

    // Calls OnChanged(value) on each on/off visual; a missing one is logged and the rest still change.
    template <typename T>
    static void OnChanged(const std::vector<T*>& scripts, bool value) {
        for (T* s : scripts) {
            if (!s) {
                engine::Debug::LogError("ToggleScript is null");
                continue;
            }
            s->OnChanged(value);
        }
    }

    // The two points of a car collider's point list that form its front edge for the
    // facing, in the collider's own space: the points ordered by the facing's key (the
    // list order kept among equal keys), the first two taken (fewer when the list is
    // shorter). A facing outside the eight gives an empty list.
    static std::vector<engine::Vec2> GetFrontPointsCollider(const engine::PolygonCollider2D& collider,
                                                            Direction direction);
    static std::vector<engine::Vec2> GetFrontPointsCollider(const std::vector<engine::Vec2>& points,
                                                            Direction direction);
};

}  // namespace game
