/*
 * Converts dates to and from text, adds durations in seconds, changes single axes of a transform
 * and switches lists of objects on or off.
 */
#include "game/Utils/Helper.h"

namespace game {

engine::DateTime Helper::StringToDate(const std::string& date) {
    if (date.empty()) return engine::DateTime::MinValue();
    if (auto d = engine::DateTime::ParseInvariant(date)) return *d;
    engine::Debug::LogError("StringToDate: '" + date + "' is not a date of the form MM/dd/yyyy hh:mm:ss tt");
    // Text that cannot be read gives the time of the call, so reading it again later gives another
    // date.
    return engine::DateTime::UtcNow();
}

std::string Helper::DateTimeToString(const engine::DateTime& dateTime) { return dateTime.ToInvariantString(); }

engine::DateTime Helper::AddDuration(const engine::DateTime& time, int duration) {
    // Widened before multiplying: 3,000,000 seconds are 3,000,000,000 milliseconds, too many for a
    // 32-bit int.
    return time.AddMilliseconds(static_cast<int64_t>(duration) * 1000);
}

engine::DateTime Helper::AddDuration(const engine::DateTime& time, float duration) {
    return time.AddSeconds(static_cast<double>(duration));
}

void Helper::SetLocalPosZ(engine::Transform& t, float z) {
    // Works on a copy of the vector and writes it back whole, so the other two axes keep their
    // values; the setters below do the same.
    engine::Vec3 p = t.localPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

void Helper::SetPosY(engine::Transform& t, float y) {
    engine::Vec3 p = t.position();
    p.y = y;
    t.SetPosition(p);
}

void Helper::SetPosZ(engine::Transform& t, float z) {
    engine::Vec3 p = t.position();
    p.z = z;
    t.SetPosition(p);
}

void Helper::SetScaleX(engine::Transform& t, float x) {
    engine::Vec3 s = t.localScale();
    s.x = x;
    t.SetLocalScale(s);
}

void Helper::SetActiveAll(const std::vector<engine::GameObject*>& list, bool value) {
    for (engine::GameObject* go : list)
        if (go) go->SetActive(value);
}

}  // namespace game
