/*
 * Turns the board's JSON text into a BoardLayout by starting from the struct's defaults and
 * overwriting the fields whose keys are present and well formed. Load fetches the text and hands
 * it to Parse, which turns away anything but a JSON object and gives the rest to a Reader.
 * Reader::Layout walks the sections one by one; its small typed helpers each check a value before
 * writing it. An absent key passes silently, a value of the wrong kind is logged under the source
 * name, and a bad list entry is dropped without losing its neighbours.
 */
#include "game/Board/BoardLayout.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace game {

using nlohmann::json;

namespace {

// Holds nothing but the source name used as a log prefix. The results go through out parameters,
// so one Reader carries no state from one key to the next.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    void Error(const std::string& key, const std::string& what) const {
        engine::Debug::LogError(source_ + ": '" + key + "' " + what);
    }

    // The kind is tested first because get<double>() throws on a value that is not a number.
    static bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

    // The pattern the other keyed readers follow: out already holds the default when the call is
    // made, and it is assigned only after the check has passed, so an early return is what keeps
    // the default.
    void Number(const json& j, const char* key, float& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!Finite(*it)) return Error(key, "is not a number; default kept");
        out = it->get<float>();
    }
    void Int(const json& j, const char* key, int& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        // A number written with a fraction is refused even when it is whole: 8 is accepted, 8.0 is
        // logged and the default stays.
        if (!it->is_number_integer()) return Error(key, "is not an integer; default kept");
        out = it->get<int>();
    }
    void Bool(const json& j, const char* key, bool& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_boolean()) return Error(key, "is not true or false; default kept");
        out = it->get<bool>();
    }

    // [x, y]
    bool Point(const json& v, engine::Vec2& out) const {
        // The size is tested before v[0] and v[1] are touched, and both numbers before out is
        // written, so a half-valid pair such as [1, "a"] leaves out as it was.
        if (!v.is_array() || v.size() != 2 || !Finite(v[0]) || !Finite(v[1])) return false;
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    void Point(const json& j, const char* key, engine::Vec2& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!Point(*it, out)) Error(key, "is not a point [x, y]; default kept");
    }
    // [x0, y0, x1, y1]: two opposite corners.
    bool Area(const json& v, engine::Rect& out) const {
        if (!v.is_array() || v.size() != 4) return false;
        for (const json& n : v)
            if (!Finite(n)) return false;
        float x0 = v[0].get<float>(), y0 = v[1].get<float>(), x1 = v[2].get<float>(), y1 = v[3].get<float>();
        // The corners may come in either order; the result has its origin at the smaller x and y
        // and no negative size. [3, 5, 1, 2] becomes x 1, y 2, width 2, height 3.
        out = {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        return true;
    }
    void Area(const json& j, const char* key, engine::Rect& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!Area(*it, out)) Error(key, "is not an area [x0, y0, x1, y1]; default kept");
    }
    // Null stands for both a missing key and a value that is not a list, and only the second is
    // logged. An empty list gives a valid pointer, so callers simply loop zero times. The pointer
    // looks into j and must not outlive it.
    const json* List(const json& j, const char* key) const {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (!it->is_array()) {
            Error(key, "is not a list; left empty");
            return nullptr;
        }
        return &*it;
    }
    void Areas(const json& j, const char* key, std::vector<engine::Rect>& out) const {
        if (const json* list = List(j, key))
            for (const json& v : *list) {
                // A fresh rectangle for each entry, so nothing carries over from the one before.
                engine::Rect r;
                if (Area(v, r))
                    out.push_back(r);
                else
                    Error(key, "holds an entry that is not an area; entry left out");
            }
    }
    void Color(const json& j, const char* key, engine::Color& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string()) {
            const std::string s = it->get<std::string>();
            // Exactly '#' and six characters; short forms such as "#FFF" drop through to the error
            // at the end.
            if (s.size() == 7 && s[0] == '#') {
                try {
                    size_t used = 0;
                    // stoul stops at the first character that is not a hex digit and reports how
                    // far it got. For "#12G456" it reads two digits, so used is 2 and the colour
                    // is refused. With no digit at all, as in "#GGGGGG", it throws, and the empty
                    // handler lets control reach the same error.
                    unsigned long v = std::stoul(s.substr(1), &used, 16);
                    if (used == 6) {
                        out = engine::Color::Hex(static_cast<uint32_t>(v));
                        return;
                    }
                } catch (const std::exception&) {
                }
            }
        }
        // Reached by every failure above: not a string, wrong length, bad digits. out has not been
        // touched on any of these paths.
        Error(key, "is not a colour \"#RRGGBB\"; default kept");
    }

    void Road(const json& v, BoardLayout& out) const {
        RoadStripLayout strip;
        // The area is the one thing a strip cannot do without. is_object comes first so that the
        // key lookups that follow are made on an object.
        if (!v.is_object() || !v.contains("area") || !Area(v["area"], strip.area))
            return Error("roads", "holds a strip without an area; strip left out");
        // A missing name, or one that is not a string, is not logged; the strip keeps an empty
        // name, which then shows in the node errors below.
        if (auto it = v.find("name"); it != v.end() && it->is_string()) strip.name = it->get<std::string>();
        if (const json* nodes = List(v, "nodes"))
            for (const json& n : *nodes) {
                // [x, y] or [x, y, facing]
                RoadNodeLayout node;
                // The length test guards the indexing, and a node without a facing is valid: it
                // keeps the -1 of RoadNodeLayout.
                bool ok = n.is_array() && (n.size() == 2 || n.size() == 3) && Finite(n[0]) && Finite(n[1]);
                if (ok && n.size() == 3) {
                    // The facing is read as long long and checked against Direction at that width
                    // before it is narrowed to int, so an oversized number cannot wrap round into
                    // a valid facing.
                    ok = n[2].is_number_integer() && EnumFromInt<Direction>(n[2].get<long long>()).has_value();
                    if (ok) node.direction = n[2].get<int>();
                }
                if (!ok) {
                    Error("nodes", "of strip '" + strip.name + "' holds a bad node; node left out");
                    continue;
                }
                node.position = {n[0].get<float>(), n[1].get<float>()};
                strip.nodes.push_back(node);
            }
        // A strip with no nodes, or with all its nodes refused, is still added, because its area
        // was valid.
        out.roads.push_back(std::move(strip));
    }

    void Garage(const json& v, BoardLayout& out) const {
        GarageTemplateLayout g;
        std::optional<Direction> d;
        if (v.is_object())
            if (auto it = v.find("direction"); it != v.end() && it->is_number_integer())
                d = EnumFromInt<Direction>(it->get<long long>());
        // The direction is required because GarageFor finds a template by it; the remaining fields
        // fall back one by one to the defaults of GarageTemplateLayout.
        if (!d) return Error("garages", "holds a template without a valid direction; template left out");
        g.direction = *d;
        Number(v, "rotation", g.rotation);
        Point(v, "bodySize", g.bodySize);
        Point(v, "spawnPoint", g.spawnPoint);
        Point(v, "exit4", g.exit4);
        Point(v, "exit4Size", g.exit4Size);
        Point(v, "exit10", g.exit10);
        Point(v, "exit10Size", g.exit10Size);
        Point(v, "light", g.light);
        Point(v, "count", g.count);
        out.garages.push_back(g);
    }

    BoardLayout Layout(const json& j) const {
        BoardLayout out;
        // A section that is missing or not an object is passed over without a log entry, and its
        // fields keep their defaults. The other object sections below work the same way.
        if (auto it = j.find("camera"); it != j.end() && it->is_object()) {
            Number(*it, "orthographicSize", out.orthographicSize);
            Point(*it, "position", out.cameraPosition);
            Color(*it, "background", out.background);
        }
        if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
            Int(*it, "car", out.layers.car);
            Int(*it, "carMove", out.layers.carMove);
            Int(*it, "touch", out.layers.touch);
            Int(*it, "obstacle", out.layers.obstacle);
            Int(*it, "road", out.layers.road);
            Int(*it, "inert", out.layers.inert);
            // The range matches the 32 bits of the masks built by BoardLayers::Bit, which gives 0
            // for anything outside it. One bad number resets all six layers, not just its own, so
            // a file never ends up with a mix of its own numbers and default ones that might
            // coincide.
            for (int* l : {&out.layers.car, &out.layers.carMove, &out.layers.touch, &out.layers.obstacle,
                           &out.layers.road, &out.layers.inert})
                if (*l < 0 || *l > 31) {
                    Error("layers", "holds a layer outside 0..31; default layers used");
                    out.layers = BoardLayers{};
                    break;
                }
        }
        Number(j, "carSpeed", out.carSpeed);
        // Catches a number that was read correctly but cannot drive a car, such as 0 or -3. A
        // value of the wrong kind was already logged by Number and left the default in place.
        if (out.carSpeed <= 0) {
            Error("carSpeed", "must be above 0; 14 used");
            out.carSpeed = 14.0f;
        }
        if (auto it = j.find("carCurve"); it != j.end()) out.carCurve = engine::AnimationCurve::FromJson(*it);
        Int(j, "liftSortingOrder", out.liftSortingOrder);

        if (auto it = j.find("bays"); it != j.end() && it->is_object()) {
            const json& b = *it;
            Point(b, "size", out.baySize);
            Number(b, "entranceY", out.bayEntranceY);
            // Positions are appended in file order, which is the hand-out order. A refused entry
            // leaves no gap: if the second of five is bad, the third becomes the second.
            if (const json* list = List(b, "positions"))
                for (const json& p : *list) {
                    engine::Vec2 v;
                    if (Point(p, v))
                        out.bays.push_back(v);
                    else
                        Error("positions", "holds an entry that is not a point; bay left out");
                }
            // A lot without the "vip" key has no VIP bay and logs nothing. Once the key is
            // present, even as null, it must be a point, and the result of Point decides
            // hasVipBay.
            if (b.contains("vip")) {
                out.hasVipBay = Point(b["vip"], out.vipBay);
                if (!out.hasVipBay) Error("vip", "is not a point; the lot has no VIP bay");
            }
            Bool(b, "vipListed", out.vipListed);
        }
        Point(j, "parkingEntrance", out.parkingEntrance);
        if (const json* list = List(j, "roads"))
            for (const json& r : *list) Road(r, out);
        Areas(j, "obstacles", out.obstacles);
        if (const json* list = List(j, "garages"))
            for (const json& g : *list) Garage(g, out);

        if (auto it = j.find("art"); it != j.end() && it->is_object()) {
            Area(*it, "boardArea", out.boardArea);
            Areas(*it, "roadLanes", out.roadLanes);
            Area(*it, "queueArea", out.queueArea);
        }
        if (auto it = j.find("warning"); it != j.end() && it->is_object()) {
            Number(*it, "duration", out.warningDuration);
            Point(*it, "initPos", out.warningInitPos);
        }
        return out;
    }

private:
    std::string source_;
};

}  // namespace

// The first match wins if two templates share a direction. The result points into garages, so it
// lasts as long as this layout lives and that vector is not changed; null means there is no
// template for the facing.
const GarageTemplateLayout* BoardLayout::GarageFor(Direction d) const {
    for (const auto& g : garages)
        if (g.direction == d) return &g;
    return nullptr;
}

BoardLayout BoardLayout::Parse(const std::string& text, const std::string& source) {
    json j = engine::ParseJson(text).value;
    // A discarded value is the JSON library's mark for text that failed to parse. It is handled
    // like a valid array or number at the top level: logged, with a default layout returned.
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError(source + ": board layout is not a JSON object; the lot is left empty");
        return BoardLayout{};
    }
    return Reader(source).Layout(j);
}

BoardLayout BoardLayout::Load(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Board layout not found: " + path + "; the lot is left empty");
        return BoardLayout{};
    }
    // The path doubles as the source name, so each error from the Reader says which resource it
    // came from.
    return Parse(*text, path);
}

}  // namespace game
