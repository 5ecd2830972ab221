#pragma once
// The level record: one JSON text per level, keys are the field names below.
//
// Ownership: the loaded record is held in a shared_ptr and replaced whole at each
// level start. Cars and garages keep the shared_ptr of their own CarData / GarageInfo
// node: a garage pops entries off its queue while the released car still writes its
// facing into that entry, and a full car still leaving outlives the record it came
// from. Never keep a raw pointer or reference into these vectors.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Math.h"

namespace game {

struct Vector2Serialized {
    float x = 0;
    float y = 0;
    Vector2Serialized() = default;
    Vector2Serialized(float x_, float y_) : x(x_), y(y_) {}
    engine::Vec2 Value() const { return {x, y}; }
    bool operator==(const Vector2Serialized&) const = default;
};

struct CarData {
    ObjectColor eColor = ObjectColor::Blue;
    Direction direction = Direction::Top;  // the way it faces and drives off
    CarSize size = CarSize::Small4Slots;
    Vector2Serialized position;            // its place on the board
};

struct GuestData {
    ObjectColor eColor = ObjectColor::Blue;
    int number = 0;  // passengers of that colour standing one after another
};

struct GarageInfo {
    Vector2Serialized position;
    Direction direction = Direction::Top;  // the side it releases its cars to
    std::vector<std::shared_ptr<CarData>> cars;  // released front first; never null
};

struct LevelData {
    Difficulty eDifficulty = Difficulty::Normal;
    std::vector<std::shared_ptr<CarData>> carDatas;       // never null
    std::vector<GuestData> guestDatas;                    // front group first
    std::vector<std::shared_ptr<GarageInfo>> garageDatas; // never null
    float scaleFactor = 0;  // above 0 scales the car layer
    BgTheme bgTheme = BgTheme::Restaurant;
    BgThemeEvent bgThemeEvent = BgThemeEvent::Day;

    // All passengers; a record built in code that holds more than an int counts as INT_MAX.
    int GuestCount() const;
};

// Sizes past which a level is refused whole: far beyond any level we ship, low enough
// that a board built from it still plays and ends.
struct LevelLimits {
    static constexpr int kMaxCars = 500;          // board and garage cars together
    static constexpr int kMaxGarages = 50;
    static constexpr int kMaxPassengers = 10000;  // all groups together
    static constexpr int kMaxGuestGroups = 10000;
    // Places are world points; the view reaches about 10 units from the board's centre.
    static constexpr float kMaxCoordinate = 20;
    // A scale factor above 0 must lie in this range (0 or less plays at scale 1).
    static constexpr float kMinScaleFactor = 0.1f;
    static constexpr float kMaxScaleFactor = 3.0f;
};

// Every limit the record breaks, one text each ("612 cars; a level holds at most 500");
// empty when it keeps them. The loader and the level tool both refuse on these.
std::vector<std::string> LevelLimitFaults(const LevelData& level);

// Garage art exists only for these facings; a garage facing downwards cannot be built.
bool HasGarageTemplate(Direction d);

// Reads a level text. nullopt (with an error line naming `source`) when the text is
// not a JSON object or the level breaks LevelLimits. A missing key keeps its default;
// a car, guest group or garage with a value out of range is left out with an error
// line and the rest is kept. With `lines`, the error lines ("<source>: <what>") go
// there instead of the log.
std::optional<LevelData> ParseLevelData(const std::string& text, const std::string& source,
                                        std::vector<std::string>* lines = nullptr);

// The same reader for generic JSON code (the level-pack service). Throws
// nlohmann::json::type_error when `j` is not an object or breaks LevelLimits.
void from_json(const nlohmann::json& j, LevelData& out);

// Field order as declared, enums as integers (for level authoring).
std::string LevelDataToJson(const LevelData& level, bool pretty = false);

}  // namespace game
