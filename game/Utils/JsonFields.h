#pragma once
// Tolerant field reads for the game's data files: a missing or null key keeps the
// default, a value of the wrong kind is reported with where it is and keeps the
// default too; the caller decides whether the entry is still usable.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Math.h"

namespace game {

class JsonFields {
public:
    using json = nlohmann::json;

    explicit JsonFields(std::string source) : source_(std::move(source)) {}
    // Error lines are appended to `lines` instead of being logged.
    JsonFields(std::string source, std::vector<std::string>* lines) : source_(std::move(source)), lines_(lines) {}

    // "<source>: <where>: <what>" as an error line.
    void Error(const std::string& where, const std::string& what) const;

    // A list field itself (no copy); missing or null is an empty list, anything else
    // is reported and read as an empty list.
    const json& List(const json& j, const char* key, const std::string& where) const;
    bool Float(const json& j, const char* key, float& out, const std::string& where) const;
    bool Point(const json& j, const char* key, engine::Vec2& out, const std::string& where) const;
    // {"x", "y"} itself, e.g. an element of a list of points.
    bool PointValue(const json& v, engine::Vec2& out, const std::string& where) const;
    bool String(const json& j, const char* key, std::string& out, const std::string& where) const;
    bool Int(const json& j, const char* key, int& out, const std::string& where) const;

    // false when the key holds no member of E.
    template <typename E>
    bool Enum(const json& j, const char* key, E& out, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        std::optional<long long> n = Integer(*it);
        std::optional<E> e = n ? EnumFromInt<E>(*n) : std::nullopt;
        if (!e) {
            Error(where, std::string("'") + key + "' = " + Quote(*it) + " is out of range");
            return false;
        }
        out = *e;
        return true;
    }

    // A value as a log line shows it: at most about 100 characters.
    static std::string Quote(const json& v);

    // A whole number, also when written as 2.0.
    static std::optional<long long> Integer(const json& v);

private:
    std::string source_;
    std::vector<std::string>* lines_ = nullptr;
};

// Shortest decimal that reads back as the same float (0.1f is written 0.1).
double ShortFloat(float f);

}  // namespace game
