// Writes the car table (assets/SO/CarSO.json) from the car geometry below, or checks
// an existing table. This stands in for editing the table by hand: change the
// numbers here and run it again.
//
//   curbside-carso write <path>   write the table
//   curbside-carso check <path>   list what a car would miss
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/SO/CarSO.h"

using namespace game;
using engine::Vec2;

namespace {

struct Body {
    CarSize size;
    const char* label;
    float width, length;  // world units; the length lies along the facing
};
constexpr Body kBodies[] = {
    {CarSize::Small4Slots, "small", 0.9f, 1.4f},
    {CarSize::Medium6Slots, "medium", 0.9f, 1.8f},
    {CarSize::Big10Slots, "big", 1.0f, 2.3f},
};
// The move shape is a little smaller, so a car leaving its spot does not scrape its neighbours.
constexpr float kMoveShapeScale = 0.9f;
// The arrow sits a little ahead of the centre.
constexpr float kArrowAhead = 0.12f;
// Seat rows cover this share of the length, two seats a row.
constexpr float kSeatSpan = 0.6f;

// Facings drawn in their own right; the others are these under a negative x scale.
constexpr Direction kDrawn[] = {Direction::Top, Direction::DownLeft, Direction::Down, Direction::Left,
                                Direction::TopLeft};

// Unit vector of a drawn facing in the car's own space. Diagonals follow (1.261686, 1), not 45 degrees.
Vec2 Forward(Direction d) {
    constexpr float kDiag = 1.261686f;
    switch (d) {
        case Direction::Top: return {0, 1};
        case Direction::Down: return {0, -1};
        case Direction::Left: return {-1, 0};
        case Direction::TopLeft: return Vec2{-kDiag, 1}.Normalized();
        case Direction::DownLeft: return Vec2{-kDiag, -1}.Normalized();
        default: return {0, 1};
    }
}

float Round4(float v) { return std::round(v * 10000.0f) / 10000.0f + 0.0f; }
Vec2 Round4(Vec2 v) { return {Round4(v.x), Round4(v.y)}; }

// Front-left, front-right, back-right, back-left (seen along the facing).
std::vector<Vec2> Rectangle(Direction d, float width, float length) {
    const Vec2 u = Forward(d), n{u.y, -u.x};
    const Vec2 f = u * (length / 2), s = n * (width / 2);
    return {Round4(f - s), Round4(f + s), Round4(s - f), Round4(-f - s)};
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

CarSO Build() {
    CarSO so;
    for (const auto& dm : EnumTable<Direction>::Members()) {
        const Direction shape = ShapeFacing(dm.value);
        CarDirection row;
        row.direction = dm.value;
        // Drawn in the car's mirrored space, so right-facing rows show their left twin's arrow.
        row.arrowSprite = "arrow_" + Lower(EnumName(shape));
        for (const Body& b : kBodies) {
            if (shape == dm.value)
                row.colliderConfigs.push_back({b.size, Rectangle(shape, b.width * kMoveShapeScale, b.length * kMoveShapeScale),
                                               Rectangle(shape, b.width, b.length)});
            row.offsetArrows.push_back({b.size, Round4(Forward(shape) * (b.length * kArrowAhead))});
        }
        so.carDirections.push_back(std::move(row));
    }
    for (const auto& cm : EnumTable<ObjectColor>::Members()) {
        if (cm.value == ObjectColor::None) continue;
        for (const Body& b : kBodies) {
            CarInfoConfig c;
            c.color = cm.value;
            c.size = b.size;
            c.carAnimation.name = "car_" + Lower(std::string(cm.name)) + "_" + b.label;
            for (Direction d : kDrawn) c.carAnimation.facings.push_back({d, c.carAnimation.name + "_" + Lower(EnumName(d))});
            c.carAnimation.phase2Sprite = c.carAnimation.name + "_parked";
            so.carConfigs.push_back(std::move(c));
        }
        so.garageLights.push_back({cm.value, "garage_light_" + Lower(std::string(cm.name))});
    }
    // Seats are taken while parked, and the parked look stands upright in its bay (nose
    // up): front row first. A diagonal car would not fit the width of a bay.
    for (const Body& b : kBodies) {
        static constexpr int kSeats[] = {4, 6, 10};
        const int rows = kSeats[ToInt(b.size)] / 2;
        const Vec2 u = Forward(Direction::Top), n{u.y, -u.x};
        CarSizeConfig slots;
        slots.size = b.size;
        for (int r = 0; r < rows; ++r) {
            const float along = b.length * kSeatSpan * (0.5f - static_cast<float>(r) / static_cast<float>(rows - 1));
            for (float side : {-0.25f, 0.25f}) slots.slotPositions.push_back(Round4(u * along + n * (b.width * side)));
        }
        so.carSlots.push_back(std::move(slots));
    }
    return so;
}

int Usage() {
    std::cerr << "usage: curbside-carso write <path> | check <path>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string cmd = argv[1], path = argv[2];
    if (cmd == "write") {
        std::ofstream out(path, std::ios::binary);
        out << Build().ToJson() << "\n";
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
        std::cout << "wrote " << path << "\n";
        return 0;
    }
    if (cmd == "check") {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "cannot read " << path << "\n";
            return 1;
        }
        auto so = CarSO::Parse(text.str(), path);
        if (!so) return 1;
        auto faults = so->Faults();
        for (const auto& f : faults) std::cout << f << "\n";
        std::cout << (faults.empty() ? "complete\n" : "") ;
        return faults.empty() ? 0 : 1;
    }
    return Usage();
}
