#pragma once
// The primary pointer (mouse, or injected events in tests). Positions are window
// pixels, origin top-left, y down. State changes only at the start of a frame.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class PointerEventKind { Down, Move, Up, Wheel };

// The keys the program acts on outside text fields (testers' tools).
enum class KeyCode { F1, F2, F3, F4 };

struct PointerEvent {
    PointerEventKind kind;
    Vec2 position;
    float wheel = 0;  // Wheel: positive away from the user
};

class Input {
public:
    // Queue a pointer event; it takes effect at the start of the next frame.
    static void Inject(const PointerEvent& e);
    static void InjectClick(Vec2 pos);  // down this frame, up the next

    static bool GetMouseButtonDown(int button = 0);  // pressed this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static Vec2 mousePosition();
    static Vec2 mouseDelta();         // movement this frame
    static float mouseScrollDelta();  // wheel this frame
    static int touchCount();          // 1 while held, else 0
    static bool multiTouchEnabled;

    // Keys: a key-down queued now is seen by GetKeyDown during the next frame.
    static void InjectKeyDown(KeyCode k);
    static bool GetKeyDown(KeyCode k);

    // Answered by the UI layer; false when no UI is present.
    static bool IsPointerOverUI();
    static void SetPointerOverUIQuery(std::function<bool()> q);

    // Called by the frame loop (or the window backend) at the start of each frame.
    static void BeginFrame();
    static void Reset();

    // The UI layer reads the events applied this frame in order.
    static const std::vector<PointerEvent>& FrameEvents();
};

}  // namespace engine
