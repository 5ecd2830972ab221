#pragma once
// The car table: per facing the arrow and the collider shapes, per colour and size
// the sprites, per size the seats, per colour the garage light. Read-only in play;
// stored as JSON (assets/SO/CarSO.json, written by the curbside-carso tool).
//
// Everything is in the car's own space, in world units. Cars facing TopRight, Right
// and DownRight are drawn with a negative x scale, so they use the shapes and sprites
// of TopLeft, Left and DownLeft; their own rows hold only the arrow and its offsets,
// given in that mirrored space (an arrow is drawn as a child of its car).
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Math.h"

namespace game {

struct ColliderConfig {
    CarSize size = CarSize::Small4Slots;
    std::vector<engine::Vec2> colliderPoints;  // move shape (the car's subCollider)
    std::vector<engine::Vec2> touchCollider;   // touch shape (polygonCollider and staticCollider)
};

struct OffsetArrow {
    CarSize size = CarSize::Small4Slots;
    engine::Vec2 offset;  // local position of the arrow
};

struct CarDirection {
    Direction direction = Direction::Top;
    std::string arrowSprite;
    std::vector<ColliderConfig> colliderConfigs;  // one per size; empty on mirrored facings
    std::vector<OffsetArrow> offsetArrows;        // one per size
};

struct FacingSprite {
    Direction direction = Direction::Top;
    std::string sprite;
};

// The sprites of one car: one per drawn facing, and the parked look.
struct CarAnimation {
    std::string name;
    std::vector<FacingSprite> facings;  // Top, DownLeft ... TopLeft; mirrored facings use their twin
    std::string phase2Sprite;           // parked (the "Phase2" state)

    // The sprite shown for a facing (TopRight shows the TopLeft sprite, mirrored); null when absent.
    const std::string* SpriteFor(Direction d) const;
};

struct CarInfoConfig {
    ObjectColor color = ObjectColor::Blue;
    CarSize size = CarSize::Small4Slots;
    CarAnimation carAnimation;
};

struct CarSizeConfig {
    CarSize size = CarSize::Small4Slots;
    // Seats in boarding order: the n-th passenger to book takes entry n.
    std::vector<engine::Vec2> slotPositions;
    int SlotCount() const { return static_cast<int>(slotPositions.size()); }
};

struct GarageLight {
    ObjectColor color = ObjectColor::Blue;
    std::string lightSprite;
};

// The facing whose shapes a car uses: TopRight, Right, DownRight borrow TopLeft, Left, DownLeft.
Direction ShapeFacing(Direction d);

class CarSO {
public:
    std::vector<CarDirection> carDirections;
    std::vector<CarInfoConfig> carConfigs;
    std::vector<CarSizeConfig> carSlots;
    std::vector<GarageLight> garageLights;

    // Each lookup gives the first matching row, or null.
    const CarInfoConfig* GetCarConfig(ObjectColor color, CarSize size) const;
    const CarDirection* GetCarDirection(Direction direction) const;
    // Shapes through the mirror: facings 1, 2, 3 read the rows of 7, 6, 5.
    const ColliderConfig* GetColliderConfig(Direction direction, CarSize size) const;
    const std::vector<engine::Vec2>* GetCarCollider(Direction direction, CarSize size) const;
    const CarSizeConfig* GetCarSlot(CarSize size) const;
    // The row of the facing itself (no mirror). A missing row or size is a
    // configuration fault: logged, and the arrow sits at the car's centre.
    engine::Vec2 GetOffsetArrow(Direction direction, CarSize size) const;
    const std::string* GetGarageLightSprite(ObjectColor color) const;

    // What a car would miss: a facing row, its arrow or an offset per size, the shapes
    // of a drawn facing, a seat row of 4 / 6 / 10 seats, a sprite set per colour and
    // size. Empty for a complete table. Load logs each one.
    std::vector<std::string> Faults() const;

    // nullopt (logged) when the text is not a JSON object; rows with values out of
    // range are left out with an error line.
    static std::optional<CarSO> Parse(const std::string& text, const std::string& source);
    // From a resource path; an empty table (logged) when it cannot be read.
    static CarSO Load(const std::string& path = "SO/CarSO");
    std::string ToJson(bool pretty = true) const;
};

}  // namespace game
