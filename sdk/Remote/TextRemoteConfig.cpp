/*
 * Finds its labels in Start, then after the opening seconds rewrites one of them each frame with a
 * freshly read number.
 */
#include "sdk/Remote/TextRemoteConfig.h"

#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Text.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

namespace {
std::string Number(double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is built from the range up to p.
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}
}  // namespace

void TextRemoteConfig::Start() {
    for (engine::ui::Text* t : gameObject()->GetComponents<engine::ui::Text>()) {
        // A label already assigned is kept; otherwise the first text of each kind is taken.
        if (t->richText && !Text1.get()) Text1 = t;
        if (!t->richText && !Text2.get()) Text2 = t;
    }
}

void TextRemoteConfig::Update() {
    if (engine::Time::time() > 3.0) Set(Line());
}

std::string TextRemoteConfig::Line() const {
    if (!useString) return std::string(ToString(key)) + "= " + Number(RemoteConfigHelper::GetValueDouble(key));
    return std::string(ToString(key)) + "= " + stringKey + " " + Number(RemoteConfigHelper::GetValueDouble(stringKey));
}

void TextRemoteConfig::Set(const std::string& text) {
    // The rich-text label wins when both exist, and with neither nothing is written.
    if (engine::ui::Text* t = Text1.get())
        t->SetText(text);
    else if (engine::ui::Text* t2 = Text2.get())
        t2->SetText(text);
}

}  // namespace ZorvanSdk
