/*
 * Converts a level between JSON text and a LevelData record and holds it to the size limits.
 * ParseLevelData and from_json both hand a parsed object to LevelReader, which checks the raw list
 * lengths, reads the entries, and then runs LevelLimitFaults on the finished record. A bad car,
 * passenger group or garage is reported and left out, while a broken limit rejects the whole
 * level. ParseLevelData answers failure with nullopt, from_json with an exception. LevelDataToJson
 * writes the record back under the same keys.
 */
#include "game/Objects/LevelData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace game {

using nlohmann::json;

int LevelData::GuestCount() const {
    // The sum runs in 64 bits and is clamped at the end, so two groups of 2,000,000,000 give
    // 2,147,483,647 instead of overflowing.
    long long n = 0;
    for (const auto& g : guestDatas) n += g.number;
    return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The level reader skips a garage whose direction is not listed here, so supporting a new
// direction needs a case in this switch.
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

std::string Num(float f) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, such as 0.1, whatever the
    // locale. There is no terminating zero, so the string ends at r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string CountFault(long long n, int max, const char* what) {
    return std::to_string(n) + " " + what + "; a level holds at most " + std::to_string(max);
}

// Only the first place out of reach is named; the rest of a broken list adds nothing.
void PlaceFault(const Vector2Serialized& p, const std::string& who, std::vector<std::string>& faults, bool& named) {
    const float m = LevelLimits::kMaxCoordinate;
    // A coordinate exactly at the limit still passes. NaN and infinity fail the finite test and
    // are reported like a place too far out.
    if (named || (std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= m && std::fabs(p.y) <= m)) return;
    named = true;
    faults.push_back(who + " stands at (" + Num(p.x) + ", " + Num(p.y) + "), more than " + Num(m) +
                     " units from the board's centre");
}

}  // namespace

// Collects the faults of every check instead of stopping at the first; an empty result means the
// level is within its limits. The car and garage pointers are followed without a test, so the
// lists must not hold null.
std::vector<std::string> LevelLimitFaults(const LevelData& level) {
    using L = LevelLimits;
    std::vector<std::string> faults;
    long long cars = static_cast<long long>(level.carDatas.size());
    // Cars waiting in garages count against the same limit as those on the board: 10 on the board
    // and two garages of 5 make 20.
    for (const auto& g : level.garageDatas) cars += static_cast<long long>(g->cars.size());
    if (cars > L::kMaxCars) faults.push_back(CountFault(cars, L::kMaxCars, "cars"));
    if (level.garageDatas.size() > static_cast<size_t>(L::kMaxGarages))
        faults.push_back(CountFault(static_cast<long long>(level.garageDatas.size()), L::kMaxGarages, "garages"));
    if (level.guestDatas.size() > static_cast<size_t>(L::kMaxGuestGroups))
        faults.push_back(
            CountFault(static_cast<long long>(level.guestDatas.size()), L::kMaxGuestGroups, "passenger groups"));
    long long passengers = 0;
    for (const auto& g : level.guestDatas) passengers += g.number;
    if (passengers > L::kMaxPassengers) faults.push_back(CountFault(passengers, L::kMaxPassengers, "passengers"));
    const float s = level.scaleFactor;
    // Only a positive factor is held to the range. Zero and negative values pass, while NaN and
    // infinity are always a fault.
    if (!std::isfinite(s) || (s > 0 && (s < L::kMinScaleFactor || s > L::kMaxScaleFactor)))
        faults.push_back("scale factor " + Num(s) + " is outside " + Num(L::kMinScaleFactor) + " .. " +
                         Num(L::kMaxScaleFactor));
    bool named = false;
    for (size_t i = 0; i < level.carDatas.size(); ++i)
        PlaceFault(level.carDatas[i]->position, "car " + std::to_string(i), faults, named);
    // Reset so that cars and garages each get to name their first misplaced entry.
    named = false;
    for (size_t i = 0; i < level.garageDatas.size(); ++i)
        PlaceFault(level.garageDatas[i]->position, "garage " + std::to_string(i), faults, named);
    return faults;
}

namespace {

// Builds one LevelData from parsed JSON. The entry readers return null or nullopt for an entry to
// leave out, after writing the reason through the shared f_, so callers only have to test the
// result.
class LevelReader {
public:
    LevelReader(std::string source, std::vector<std::string>* lines) : f_(std::move(source), lines) {}

    // nullopt (with the reason) when the level breaks a limit.
    std::optional<LevelData> Level(const json& j) {
        // Counted on the text first, so an oversized file builds nothing.
        if (std::string fault = OversizedLists(j); !fault.empty()) {
            f_.Error("", fault);
            return std::nullopt;
        }
        LevelData out;
        // The result is not tested, here or for the scale and theme fields below, so a failed read
        // of one of these does not by itself reject the level.
        f_.Enum(j, "eDifficulty", out.eDifficulty, "");
        // The counter advances for skipped entries too, so messages keep the position in the list:
        // when car 1 is dropped, the next one is still called car 2.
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
        // The early count covered only list lengths. Passenger totals, positions and the scale
        // factor can be judged only now that they have been read.
        std::vector<std::string> faults = LevelLimitFaults(out);
        if (faults.empty()) return out;
        for (const std::string& f : faults) f_.Error("", f);
        return std::nullopt;
    }

private:
    // Returns the first excess found, or an empty string. Raw array lengths are counted, so
    // entries that would later be skipped count as well.
    std::string OversizedLists(const json& j) const {
        using L = LevelLimits;
        auto size = [&](const json& v, const char* key) -> long long {
            auto it = v.find(key);
            // A missing key or a value that is not an array counts as 0 here; it is no reason to
            // refuse the level at this point.
            return it != v.end() && it->is_array() ? static_cast<long long>(it->size()) : 0;
        };
        long long cars = size(j, "carDatas");
        auto garages = j.find("garageDatas");
        if (garages != j.end() && garages->is_array()) {
            // Tested before the loop, which therefore visits at most kMaxGarages entries.
            if (garages->size() > static_cast<size_t>(L::kMaxGarages))
                return CountFault(static_cast<long long>(garages->size()), L::kMaxGarages, "garages");
            for (const json& g : *garages)
                if (g.is_object()) cars += size(g, "cars");
        }
        if (cars > L::kMaxCars) return CountFault(cars, L::kMaxCars, "cars");
        if (size(j, "guestDatas") > L::kMaxGuestGroups)
            return CountFault(size(j, "guestDatas"), L::kMaxGuestGroups, "passenger groups");
        return {};
    }

    bool Position(const json& j, Vector2Serialized& out, const std::string& where) const {
        // Works on a copy, so the caller's position changes only when the read succeeds.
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
        // The chain stops at the first field that fails, so later fields of that car are not read.
        // For a queued car the last term is true without calling Position, which leaves the
        // default position.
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
        // Checked only after a successful read. A count of 0 is accepted; only negative numbers
        // drop the group.
        if (ok && g.number < 0) {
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
        // The direction is tested only if it was read, so a failed read does not also produce a
        // message about its leftover value.
        if (ok && !HasGarageTemplate(garage->direction)) {
            f_.Error(where, "no garage faces " + EnumName(garage->direction));
            ok = false;
        }
        if (!ok) {
            f_.Error(where, "skipped");
            return nullptr;
        }
        int i = 0;
        // A bad queued car drops out alone: the garage stays and the remaining cars keep their
        // order, which is the order of release.
        for (const json& c : f_.List(j, "cars", where))
            if (auto car = Car(c, where + " car " + std::to_string(i++), false)) garage->cars.push_back(std::move(car));
        return garage;
    }

    JsonFields f_;
};

nlohmann::ordered_json Point(const Vector2Serialized& p) {
    return {{"x", ShortFloat(p.x)}, {"y", ShortFloat(p.y)}};
}

// Enums are written as their integer values. The ordered JSON type keeps the keys in the order
// given here.
nlohmann::ordered_json CarJson(const CarData& c) {
    return {{"eColor", ToInt(c.eColor)},
            {"direction", ToInt(c.direction)},
            {"size", ToInt(c.size)},
            {"position", Point(c.position)}};
}

}  // namespace

// Returns nullopt for text that does not parse, a root that is not an object, or a broken limit. A
// level with skipped entries is still returned, so a caller who cares about those has to look at
// the reported lines.
std::optional<LevelData> ParseLevelData(const std::string& text, const std::string& source,
                                        std::vector<std::string>* lines) {
    const JsonFields f(source, lines);
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) {
        f.Error("", parsed.error);
        return std::nullopt;
    }
    if (!parsed.value.is_object()) {
        f.Error("", "not a level record");
        return std::nullopt;
    }
    return LevelReader(source, lines).Level(parsed.value);
}

// The hook nlohmann calls for get<LevelData>(). The output is assigned only after everything
// succeeded, so an exception leaves the caller's record as it was.
void from_json(const json& j, LevelData& out) {
    if (!j.is_object()) throw json::type_error::create(302, "a level record must be a JSON object", &j);
    std::vector<std::string> lines;
    std::optional<LevelData> level = LevelReader("Level record", &lines).Level(j);
    // Logged before the throw below, since the exception text does not carry the individual
    // reasons.
    for (const std::string& l : lines) engine::Debug::LogError(l);
    if (!level) throw json::other_error::create(501, "the level breaks the size limits", &j);
    out = std::move(*level);
}

std::string LevelDataToJson(const LevelData& level, bool pretty) {
    using ojson = nlohmann::ordered_json;
    // Created as arrays explicitly: a default JSON value is null, and an empty list would then be
    // written as null instead of [].
    ojson cars = ojson::array(), guests = ojson::array(), garages = ojson::array();
    for (const auto& c : level.carDatas) cars.push_back(CarJson(*c));
    for (const auto& g : level.guestDatas) guests.push_back({{"eColor", ToInt(g.eColor)}, {"number", g.number}});
    for (const auto& g : level.garageDatas) {
        ojson queue = ojson::array();
        // The position is written for queued cars too, although the reader does not read it back
        // for them.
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
    // Pretty output is indented by two spaces; otherwise the whole level goes on one line.
    return pretty ? j.dump(2) : j.dump();
}

}  // namespace game
