#pragma once
// Finding and pressing UI elements by path, for tests and scripted runs. Clicks
// go through the same hit test and event routing as the mouse, so an element
// covered by a popup, a mask or a non-blocking group behaves as for a player.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {

class UiTest {
public:
    // "PopupWin/Content/BtnNext": the first name is a scene root or, failing
    // that, the first active object of that name anywhere; the rest is relative.
    static GameObject* Find(const std::string& path);
    // Window pixels of the element's centre (needs a rectangle).
    static bool ScreenCenter(const std::string& path, Vec2& out);
    // Lays out, then presses and releases at the element's centre through the
    // hit test. False (with a log line naming what is in the way) when the
    // element is missing, hidden or covered.
    static bool Click(const std::string& path);
    static bool Click(GameObject* element, const std::string& label = "");
    // Queues a real mouse click at the element's centre on engine::Input: the
    // press lands on the next frame, the release on the one after.
    static bool InjectClick(const std::string& path);
    // The shown text of the element's Text, or of the first Text below it.
    static std::string TextOf(const std::string& path);
    // What the hit test finds at the element's centre (none when nothing).
    static GameObject* TopAt(const std::string& path);
    // "Canvas/Popup/Button" for an object.
    static std::string PathOf(const GameObject* go);
};

}  // namespace engine::ui
