#pragma once
// The board's scene data, read from assets/Board/Board.json: camera, physics layers,
// bays, road strips with their nodes, garage templates, speeds and curves. Everything
// is in world units (y up). A missing or broken file is logged and leaves the fields
// at their defaults (an empty lot: no bays, no road).
#include <cstdint>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Math.h"

namespace game {

struct BoardLayers {
    int car = 8;         // standing cars: polygonCollider and staticCollider
    int carMove = 9;     // a car's move shape while it runs off the board
    int touch = 10;      // tap targets of cars and locked bays
    int obstacle = 11;   // walls and garage bodies
    int road = 12;       // road strips
    int inert = 13;      // shapes that only serve queries (garage exit areas)

    uint32_t Bit(int layer) const { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    uint32_t carMask() const { return Bit(car); }
    uint32_t obstacleMask() const { return Bit(obstacle); }
    uint32_t touchMask() const { return Bit(touch); }
};

struct RoadNodeLayout {
    engine::Vec2 position;
    // Facing on the leg that leads to this node; -1: the node carries no facing.
    int direction = -1;
};

struct RoadStripLayout {
    std::string name;
    engine::Rect area;  // the trigger strip
    std::vector<RoadNodeLayout> nodes;
};

struct GarageTemplateLayout {
    Direction direction = Direction::Top;
    float rotation = 0;                  // the template's own z rotation
    engine::Vec2 bodySize{1.3f, 1.3f};   // obstacle box, centred on the garage
    engine::Vec2 spawnPoint;             // local
    engine::Vec2 exit4;                  // local centre of the exit area of 4- and 6-seat cars
    engine::Vec2 exit4Size{0.6f, 0.6f};
    engine::Vec2 exit10;                 // local centre of the exit area of 10-seat cars
    engine::Vec2 exit10Size{0.6f, 0.6f};
    engine::Vec2 light{0, 0.35f};        // local
    engine::Vec2 count{0, -0.2f};        // local
};

struct BoardLayout {
    // Camera.
    float orthographicSize = 9.6f;
    engine::Vec2 cameraPosition;
    engine::Color background = engine::Color::Hex(0x6FA86A);

    BoardLayers layers;
    float carSpeed = 14.0f;
    engine::AnimationCurve carCurve;  // the bump punch and the magnet shake
    int liftSortingOrder = 150;       // sorting order of lifted cars and bays

    // Bays in hand-out order; the VIP bay is listed among them when vipListed.
    engine::Vec2 baySize{1.1f, 1.9f};
    std::vector<engine::Vec2> bays;
    float bayEntranceY = 5.7f;
    engine::Vec2 vipBay;
    bool hasVipBay = false;
    bool vipListed = true;
    engine::Vec2 parkingEntrance;  // lot exit

    std::vector<RoadStripLayout> roads;
    std::vector<engine::Rect> obstacles;
    std::vector<GarageTemplateLayout> garages;

    // Art only.
    engine::Rect boardArea;                // the lot where cars stand
    std::vector<engine::Rect> roadLanes;   // asphalt
    engine::Rect queueArea;                // kept free for the passenger queue

    // The space warning banner.
    float warningDuration = 0.35f;
    engine::Vec2 warningInitPos{0, 190};

    const GarageTemplateLayout* GarageFor(Direction d) const;

    // An empty layout (logged) when the text is not a JSON object; fields that are
    // missing or of the wrong kind keep their defaults (wrong kinds are logged).
    static BoardLayout Parse(const std::string& text, const std::string& source);
    static BoardLayout Load(const std::string& path = "Board/Board");
};

}  // namespace game
