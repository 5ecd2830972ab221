/*
 * Reads, checks, queries and writes the table of car shapes, sprites, seats, arrows and garage
 * lights. Load fetches the text and hands it to Parse, which lets CarSOReader build the rows; Load
 * then logs what Faults finds but still returns the table. Sprites and collision shapes are stored
 * for fewer facings than exist: ShapeFacing folds a facing onto the one that holds its data.
 * Arrows are not folded and need a row per facing. Pointers returned by the lookups lead into the
 * table's vectors and last only while those stay unchanged.
 */
#include "game/SO/CarSO.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace game {

using nlohmann::json;
using ojson = nlohmann::ordered_json;

// Facings 1, 2 and 3 become 7, 6 and 5 (8 - v); the rest stay as they are. Folding twice is
// harmless, since 5 to 7 are outside the range that changes.
Direction ShapeFacing(Direction d) {
    const int v = ToInt(d);
    return (v >= 1 && v <= 3) ? static_cast<Direction>(8 - v) : d;
}

const std::string* CarAnimation::SpriteFor(Direction d) const {
    // A request for facing 2 searches for 6. An entry stored under 1, 2 or 3 is thus never found.
    const Direction drawn = ShapeFacing(d);
    for (const auto& f : facings)
        if (f.direction == drawn) return &f.sprite;
    return nullptr;
}

const CarInfoConfig* CarSO::GetCarConfig(ObjectColor color, CarSize size) const {
    for (const auto& c : carConfigs)
        if (c.color == color && c.size == size) return &c;
    return nullptr;
}

// Takes the facing as given, without folding. GetColliderConfig folds before calling this, while
// GetOffsetArrow does not, so the arrow data of facing 2 comes from row 2 and its shapes from row
// 6.
const CarDirection* CarSO::GetCarDirection(Direction direction) const {
    for (const auto& d : carDirections)
        if (d.direction == direction) return &d;
    return nullptr;
}

const ColliderConfig* CarSO::GetColliderConfig(Direction direction, CarSize size) const {
    const CarDirection* row = GetCarDirection(ShapeFacing(direction));
    if (!row) return nullptr;
    for (const auto& c : row->colliderConfigs)
        if (c.size == size) return &c;
    return nullptr;
}

const std::vector<engine::Vec2>* CarSO::GetCarCollider(Direction direction, CarSize size) const {
    const ColliderConfig* c = GetColliderConfig(direction, size);
    // Null means there is no shape entry at all; an entry without points gives a pointer to an
    // empty vector.
    return c ? &c->colliderPoints : nullptr;
}

const CarSizeConfig* CarSO::GetCarSlot(CarSize size) const {
    for (const auto& s : carSlots)
        if (s.size == size) return &s;
    return nullptr;
}

engine::Vec2 CarSO::GetOffsetArrow(Direction direction, CarSize size) const {
    // A missing row and a row without this size both fall through to the error below, and the
    // caller gets a default offset to carry on with.
    if (const CarDirection* row = GetCarDirection(direction))
        for (const auto& o : row->offsetArrows)
            if (o.size == size) return o.offset;
    engine::Debug::LogError("CarSO: no arrow offset for " + EnumName(direction) + " " + EnumName(size));
    return {};
}

const std::string* CarSO::GetGarageLightSprite(ObjectColor color) const {
    for (const auto& l : garageLights)
        if (l.color == color) return &l.lightSprite;
    return nullptr;
}

// Walks the enum members rather than the rows, so gaps in the table show up. It gathers all
// messages instead of stopping at the first; an empty result means these checks found nothing.
// Duplicate rows are not reported.
std::vector<std::string> CarSO::Faults() const {
    std::vector<std::string> out;
    const auto& sizes = EnumTable<CarSize>::Members();
    for (const auto& dm : EnumTable<Direction>::Members()) {
        const Direction d = dm.value;
        const std::string dn(dm.name);
        const CarDirection* row = GetCarDirection(d);
        if (!row) {
            out.push_back("no row for facing " + dn);
            // Without a row the arrow and shape checks have nothing to read, so a missing facing
            // gives one message instead of one per size.
            continue;
        }
        if (row->arrowSprite.empty()) out.push_back("no arrow sprite for facing " + dn);
        for (const auto& sm : sizes) {
            const std::string what = dn + " " + std::string(sm.name);
            bool hasOffset = false;
            for (const auto& o : row->offsetArrows) hasOffset = hasOffset || o.size == sm.value;
            if (!hasOffset) out.push_back("no arrow offset for " + what);
            // Facings 1 to 3 borrow their shapes from 7 to 5, where they are checked. Arrow
            // offsets are checked above this line because each facing needs its own.
            if (ShapeFacing(d) != d) continue;
            const ColliderConfig* c = GetColliderConfig(d, sm.value);
            if (!c) out.push_back("no shapes for " + what);
            else if (c->colliderPoints.size() < 3 || c->touchCollider.size() < 3)
                out.push_back("a shape of " + what + " has fewer than 3 points");
        }
    }
    // Indexed by the integer value of CarSize, so the sizes must be numbered 0, 1, 2 in this
    // order. A new size needs an entry here, or the read below runs past the end.
    static constexpr int kSeats[] = {4, 6, 10};
    for (const auto& sm : sizes) {
        const CarSizeConfig* slot = GetCarSlot(sm.value);
        const int want = kSeats[ToInt(sm.value)];
        if (!slot) out.push_back("no seats for " + std::string(sm.name));
        else if (slot->SlotCount() != want)
            out.push_back(std::string(sm.name) + " has " + std::to_string(slot->SlotCount()) + " seats, not " +
                          std::to_string(want));
    }
    for (const auto& cm : EnumTable<ObjectColor>::Members()) {
        if (cm.value == ObjectColor::None) continue;
        for (const auto& sm : sizes) {
            const std::string what = std::string(cm.name) + " " + std::string(sm.name);
            const CarInfoConfig* c = GetCarConfig(cm.value, sm.value);
            if (!c) {
                out.push_back("no sprites for " + what);
                continue;
            }
            // SpriteFor folds the facing, so one missing sprite can be reported twice: without an
            // entry for 6, both facing 6 and facing 2 are listed.
            for (const auto& dm : EnumTable<Direction>::Members()) {
                const std::string* sprite = c->carAnimation.SpriteFor(dm.value);
                if (!sprite || sprite->empty()) out.push_back("no " + std::string(dm.name) + " sprite for " + what);
            }
            if (c->carAnimation.phase2Sprite.empty()) out.push_back("no parked sprite for " + what);
        }
    }
    return out;
}

namespace {

// Builds a CarSO from parsed JSON. Rows drives each list and calls one reader method per element;
// a reader returns false to have its row left out. Readers of nested lists call Rows again with
// their own location as parent, so messages carry the full path.
class CarSOReader {
public:
    explicit CarSOReader(std::string source) : f_(std::move(source)) {}

    CarSO Table(const json& j) const {
        CarSO so;
        // The trailing underscore matters: a method named plain Direction would hide the enum of
        // that name inside this class.
        Rows(j, "carDirections", so.carDirections, &CarSOReader::Direction_);
        Rows(j, "carConfigs", so.carConfigs, &CarSOReader::Config);
        Rows(j, "carSlots", so.carSlots, &CarSOReader::Slots);
        Rows(j, "garageLights", so.garageLights, &CarSOReader::Light);
        return so;
    }

private:
    template <typename Row>
    using RowFn = bool (CarSOReader::*)(const json&, Row&, const std::string&) const;

    // A row that does not read is left out; the others stay in file order.
    template <typename Row>
    void Rows(const json& j, const char* key, std::vector<Row>& out, RowFn<Row> read,
              const std::string& parent = "") const {
        int i = 0;
        for (const json& r : f_.List(j, key, parent)) {
            // The counter also advances for skipped rows, so the number is the position in the
            // file. A nested row reads like "carDirections[2] colliderConfigs[0]".
            std::string where = (parent.empty() ? "" : parent + " ") + key + "[" + std::to_string(i++) + "]";
            // A fresh row each time, so values from a half-read row cannot leak into the next one.
            Row row;
            if (!r.is_object()) {
                f_.Error(where, "is not an object; skipped");
            } else if ((this->*read)(r, row, where)) {
                out.push_back(std::move(row));
            } else {
                f_.Error(where, "skipped");
            }
        }
    }

    bool Points(const json& j, const char* key, std::vector<engine::Vec2>& out, const std::string& where) const {
        int i = 0;
        for (const json& p : f_.List(j, key, where)) {
            engine::Vec2 v;
            // One bad point fails the whole list. Leaving it out would change an outline, or shift
            // the seats after it to a lower index. The points already added go away with the
            // rejected row.
            if (!f_.PointValue(p, v, where + " " + key + "[" + std::to_string(i++) + "]")) return false;
            out.push_back(v);
        }
        return true;
    }

    bool Collider(const json& j, ColliderConfig& c, const std::string& where) const {
        return f_.Enum(j, "size", c.size, where) && Points(j, "colliderPoints", c.colliderPoints, where) &&
               Points(j, "touchCollider", c.touchCollider, where);
    }

    bool Offset(const json& j, OffsetArrow& o, const std::string& where) const {
        return f_.Enum(j, "size", o.size, where) && f_.Point(j, "offset", o.offset, where);
    }

    bool Direction_(const json& j, CarDirection& d, const std::string& where) const {
        if (!f_.Enum(j, "direction", d.direction, where) || !f_.String(j, "arrowSprite", d.arrowSprite, where))
            return false;
        // Bad entries in these two lists are dropped on their own and the facing is kept; Faults
        // can then name the size that has none.
        Rows(j, "colliderConfigs", d.colliderConfigs, &CarSOReader::Collider, where);
        Rows(j, "offsetArrows", d.offsetArrows, &CarSOReader::Offset, where);
        return true;
    }

    bool Facing(const json& j, FacingSprite& f, const std::string& where) const {
        return f_.Enum(j, "direction", f.direction, where) && f_.String(j, "sprite", f.sprite, where);
    }

    bool Config(const json& j, CarInfoConfig& c, const std::string& where) const {
        if (!f_.Enum(j, "color", c.color, where) || !f_.Enum(j, "size", c.size, where)) return false;
        auto it = j.find("carAnimation");
        // The type is checked before the fields are read, because the calls below treat the value
        // as an object. A config without this block is dropped whole, while a bad facing inside it
        // costs only that facing.
        if (it == j.end() || !it->is_object()) {
            f_.Error(where, "has no carAnimation");
            return false;
        }
        const std::string animWhere = where + " carAnimation";
        if (!f_.String(*it, "name", c.carAnimation.name, animWhere) ||
            !f_.String(*it, "phase2Sprite", c.carAnimation.phase2Sprite, animWhere))
            return false;
        Rows(*it, "facings", c.carAnimation.facings, &CarSOReader::Facing, animWhere);
        return true;
    }

    bool Slots(const json& j, CarSizeConfig& s, const std::string& where) const {
        return f_.Enum(j, "size", s.size, where) && Points(j, "slotPositions", s.slotPositions, where);
    }

    bool Light(const json& j, GarageLight& l, const std::string& where) const {
        return f_.Enum(j, "color", l.color, where) && f_.String(j, "lightSprite", l.lightSprite, where);
    }

    JsonFields f_;
};

ojson PointJson(engine::Vec2 p) { return {{"x", ShortFloat(p.x)}, {"y", ShortFloat(p.y)}}; }

ojson PointsJson(const std::vector<engine::Vec2>& ps) {
    // Made an array explicitly, since a default ojson is null and an empty list would be written
    // as null.
    ojson a = ojson::array();
    for (auto p : ps) a.push_back(PointJson(p));
    return a;
}

}  // namespace

std::optional<CarSO> CarSO::Parse(const std::string& text, const std::string& source) {
    json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError(source + ": not a car table (JSON object expected)");
        return std::nullopt;
    }
    // Only the form is checked here. Callers that use Parse directly must call Faults themselves
    // to learn of gaps.
    return CarSOReader(source).Table(j);
}

// Does not report failure to the caller: missing or unreadable text is logged and gives an empty
// table, in which the pointer lookups return null.
CarSO CarSO::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Car table " + path + " is missing; no cars can be shown");
        return {};
    }
    std::optional<CarSO> so = Parse(*text, "Car table " + path);
    if (!so) return {};
    for (const std::string& fault : so->Faults()) engine::Debug::LogError("Car table " + path + ": " + fault);
    // The move hands over the vectors; returning *so plainly would copy them, as it is not a local
    // variable itself.
    return std::move(*so);
}

// Writes the keys that CarSOReader looks for, with enums as integers, so a key renamed here must
// be renamed there too. Rows are written as stored, without folding facings or removing
// duplicates.
std::string CarSO::ToJson(bool pretty) const {
    ojson dirs = ojson::array(), configs = ojson::array(), slots = ojson::array(), lights = ojson::array();
    for (const auto& d : carDirections) {
        ojson colliders = ojson::array(), offsets = ojson::array();
        for (const auto& c : d.colliderConfigs)
            colliders.push_back({{"size", ToInt(c.size)},
                                 {"colliderPoints", PointsJson(c.colliderPoints)},
                                 {"touchCollider", PointsJson(c.touchCollider)}});
        for (const auto& o : d.offsetArrows) offsets.push_back({{"size", ToInt(o.size)}, {"offset", PointJson(o.offset)}});
        dirs.push_back({{"direction", ToInt(d.direction)},
                        {"arrowSprite", d.arrowSprite},
                        {"colliderConfigs", colliders},
                        {"offsetArrows", offsets}});
    }
    for (const auto& c : carConfigs) {
        ojson facings = ojson::array();
        for (const auto& f : c.carAnimation.facings) facings.push_back({{"direction", ToInt(f.direction)}, {"sprite", f.sprite}});
        configs.push_back({{"color", ToInt(c.color)},
                           {"size", ToInt(c.size)},
                           {"carAnimation",
                            {{"name", c.carAnimation.name}, {"facings", facings}, {"phase2Sprite", c.carAnimation.phase2Sprite}}}});
    }
    for (const auto& s : carSlots) slots.push_back({{"size", ToInt(s.size)}, {"slotPositions", PointsJson(s.slotPositions)}});
    for (const auto& l : garageLights) lights.push_back({{"color", ToInt(l.color)}, {"lightSprite", l.lightSprite}});
    ojson j;
    j["carDirections"] = dirs;
    j["carConfigs"] = configs;
    j["carSlots"] = slots;
    j["garageLights"] = lights;
    // Pretty output is indented by two spaces; otherwise everything goes on one line.
    return pretty ? j.dump(2) : j.dump();
}

}  // namespace game
