#include "game/Objects/LevelData.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Log.h"

namespace game {

using nlohmann::json;

int LevelData::GuestCount() const {
    int n = 0;
    for (const auto& g : guestDatas) n += g.number;
    return n;
}

bool HasGarageTemplate(Direction d) {
    switch (d) {
        case Direction::Top:
        case Direction::TopRight:
        case Direction::Right:
        case Direction::Left:
        case Direction::TopLeft: return true;
        default: return false;
    }
}

namespace {

constexpr int kMaxGuestGroup = 100000;

class LevelReader {
public:
    explicit LevelReader(std::string source) : f_(std::move(source)) {}

    LevelData Level(const json& j) {
        LevelData out;
        f_.Enum(j, "eDifficulty", out.eDifficulty, "");
        int i = 0;
        for (const json& c : f_.List(j, "carDatas", ""))
            if (auto car = Car(c, "car " + std::to_string(i++), true)) out.carDatas.push_back(std::move(car));
        i = 0;
        for (const json& g : f_.List(j, "guestDatas", ""))
            if (auto guest = Guest(g, "guest group " + std::to_string(i++))) out.guestDatas.push_back(*guest);
        i = 0;
        for (const json& g : f_.List(j, "garageDatas", ""))
            if (auto garage = Garage(g, "garage " + std::to_string(i++))) out.garageDatas.push_back(std::move(garage));
        f_.Float(j, "scaleFactor", out.scaleFactor, "");
        f_.Enum(j, "bgTheme", out.bgTheme, "");
        f_.Enum(j, "bgThemeEvent", out.bgThemeEvent, "");
        return out;
    }

private:
    bool Position(const json& j, Vector2Serialized& out, const std::string& where) const {
        engine::Vec2 p = out.Value();
        if (!f_.Point(j, "position", p, where)) return false;
        out = {p.x, p.y};
        return true;
    }

    // A car, passenger or light of colour None has nothing to show or to match.
    bool Colour(const json& j, ObjectColor& out, const std::string& where) const {
        if (!f_.Enum(j, "eColor", out, where)) return false;
        if (out != ObjectColor::None) return true;
        f_.Error(where, "colour None cannot be used");
        return false;
    }

    bool IsObject(const json& j, const std::string& where) const {
        if (j.is_object()) return true;
        f_.Error(where, "is not an object; skipped");
        return false;
    }

    // Queued garage cars stand nowhere yet, so their position is not read.
    std::shared_ptr<CarData> Car(const json& j, const std::string& where, bool onBoard) const {
        if (!IsObject(j, where)) return nullptr;
        auto car = std::make_shared<CarData>();
        bool ok = Colour(j, car->eColor, where) && f_.Enum(j, "direction", car->direction, where) &&
                  f_.Enum(j, "size", car->size, where) && (!onBoard || Position(j, car->position, where));
        if (ok) return car;
        f_.Error(where, "skipped");
        return nullptr;
    }

    std::optional<GuestData> Guest(const json& j, const std::string& where) const {
        if (!IsObject(j, where)) return std::nullopt;
        GuestData g;
        bool ok = Colour(j, g.eColor, where) && f_.Int(j, "number", g.number, where);
        if (ok && (g.number < 0 || g.number > kMaxGuestGroup)) {
            f_.Error(where, "'number' = " + std::to_string(g.number) + " is not a passenger count");
            ok = false;
        }
        if (ok) return g;
        f_.Error(where, "skipped");
        return std::nullopt;
    }

    std::shared_ptr<GarageInfo> Garage(const json& j, const std::string& where) const {
        if (!IsObject(j, where)) return nullptr;
        auto garage = std::make_shared<GarageInfo>();
        bool ok = Position(j, garage->position, where) && f_.Enum(j, "direction", garage->direction, where);
        if (ok && !HasGarageTemplate(garage->direction)) {
            f_.Error(where, "no garage faces " + EnumName(garage->direction));
            ok = false;
        }
        if (!ok) {
            f_.Error(where, "skipped");
            return nullptr;
        }
        int i = 0;
        for (const json& c : f_.List(j, "cars", where))
            if (auto car = Car(c, where + " car " + std::to_string(i++), false)) garage->cars.push_back(std::move(car));
        return garage;
    }

    JsonFields f_;
};

nlohmann::ordered_json Point(const Vector2Serialized& p) {
    return {{"x", ShortFloat(p.x)}, {"y", ShortFloat(p.y)}};
}

nlohmann::ordered_json CarJson(const CarData& c) {
    return {{"eColor", ToInt(c.eColor)},
            {"direction", ToInt(c.direction)},
            {"size", ToInt(c.size)},
            {"position", Point(c.position)}};
}

}  // namespace

std::optional<LevelData> ParseLevelData(const std::string& text, const std::string& source) {
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        engine::Debug::LogError(source + ": not valid JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        engine::Debug::LogError(source + ": not a level record");
        return std::nullopt;
    }
    return LevelReader(source).Level(j);
}

void from_json(const json& j, LevelData& out) {
    if (!j.is_object()) throw json::type_error::create(302, "a level record must be a JSON object", &j);
    out = LevelReader("Level record").Level(j);
}

std::string LevelDataToJson(const LevelData& level, bool pretty) {
    using ojson = nlohmann::ordered_json;
    ojson cars = ojson::array(), guests = ojson::array(), garages = ojson::array();
    for (const auto& c : level.carDatas) cars.push_back(CarJson(*c));
    for (const auto& g : level.guestDatas) guests.push_back({{"eColor", ToInt(g.eColor)}, {"number", g.number}});
    for (const auto& g : level.garageDatas) {
        ojson queue = ojson::array();
        for (const auto& c : g->cars) queue.push_back(CarJson(*c));
        garages.push_back({{"position", Point(g->position)}, {"direction", ToInt(g->direction)}, {"cars", queue}});
    }
    ojson j;
    j["eDifficulty"] = ToInt(level.eDifficulty);
    j["carDatas"] = cars;
    j["guestDatas"] = guests;
    j["garageDatas"] = garages;
    j["scaleFactor"] = ShortFloat(level.scaleFactor);
    j["bgTheme"] = ToInt(level.bgTheme);
    j["bgThemeEvent"] = ToInt(level.bgThemeEvent);
    return pretty ? j.dump(2) : j.dump();
}

}  // namespace game
