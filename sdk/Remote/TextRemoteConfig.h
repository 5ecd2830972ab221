#pragma once
// Debug label: once the game has run 3 s it shows one remote number every frame,
// "<key>= <value>" (or "<key>= <stringKey> <value>" for a key by text).
#include <string>

#include "platform/engine/Object.h"
#include "sdk/Services/RemoteConfigKey.h"

namespace engine::ui {
class Text;
}

namespace ZorvanSdk {

class TextRemoteConfig : public engine::Component {
public:
    RemoteConfigKey key = RemoteConfigKey::start_level_show_interstitial;
    bool useString = false;
    std::string stringKey;
    engine::WeakRef<engine::ui::Text> Text1;  // the rich-text label
    engine::WeakRef<engine::ui::Text> Text2;  // the plain label

    void Start() override;
    void Update() override;
    // Writes to whichever label exists.
    void Set(const std::string& text);
    // What the label shows now.
    std::string Line() const;
};

}  // namespace ZorvanSdk
