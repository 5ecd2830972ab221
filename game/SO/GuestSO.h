#pragma once
// The passenger table: per colour the animation set the figure plays. Read-only in
// play; stored as JSON (assets/SO/GuestSO.json). The file names each set; the art
// (GuestArt::Bind) builds the sets under those names and hangs them on the rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"

namespace engine {
struct SpriteAnimSet;
}

namespace game {

struct GuestInfo {
    ObjectColor color = ObjectColor::None;
    std::string guestAnimation;  // name of the animation set
    std::shared_ptr<const engine::SpriteAnimSet> controller;  // built from the name, null until bound
};

class GuestSO {
public:
    std::vector<GuestInfo> guestInfos;

    // The set of the first row of that colour; null when there is no row or it was never bound.
    std::shared_ptr<const engine::SpriteAnimSet> GetGuestAnimation(ObjectColor color) const;

    // nullopt (logged) when the text is not a JSON object; rows that do not read are
    // left out with an error line.
    static std::optional<GuestSO> Parse(const std::string& text, const std::string& source);
    // From a resource path; an empty table (logged) when it cannot be read.
    static GuestSO Load(const std::string& path = "SO/GuestSO");
    std::string ToJson(bool pretty = true) const;
};

}  // namespace game
