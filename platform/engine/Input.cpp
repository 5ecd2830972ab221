#include "platform/engine/Input.h"

#include <deque>

namespace engine {

namespace {
struct State {
    std::deque<PointerEvent> queue;
    std::vector<PointerEvent> frame;
    bool held = false, down = false, up = false;
    Vec2 pos{}, delta{};
    float wheel = 0;
    std::function<bool()> overUI;
    std::vector<KeyCode> keyQueue, keysDown;
} g;
}  // namespace

bool Input::multiTouchEnabled = false;

void Input::Inject(const PointerEvent& e) { g.queue.push_back(e); }

void Input::InjectClick(Vec2 pos) {
    g.queue.push_back({PointerEventKind::Move, pos});
    g.queue.push_back({PointerEventKind::Down, pos});
    g.queue.push_back({PointerEventKind::Up, pos});  // a frame applies one press at most, so this lands next frame
}

void Input::BeginFrame() {
    g.down = g.up = false;
    g.wheel = 0;
    Vec2 before = g.pos;
    g.frame.clear();
    // One press and one release per frame at most, so a frame never loses a click.
    while (!g.queue.empty()) {
        PointerEvent e = g.queue.front();
        // A press after this frame's release waits too, so each click gets frames of its own.
        if (e.kind == PointerEventKind::Down && (g.down || g.held || g.up)) break;
        if (e.kind == PointerEventKind::Up && g.up) break;
        g.queue.pop_front();
        g.frame.push_back(e);
        switch (e.kind) {
            case PointerEventKind::Down:
                g.pos = e.position;
                g.down = true;
                g.held = true;
                break;
            case PointerEventKind::Up:
                g.pos = e.position;
                g.up = true;
                g.held = false;
                break;
            case PointerEventKind::Move: g.pos = e.position; break;
            case PointerEventKind::Wheel: g.wheel += e.wheel; break;
        }
        if (e.kind == PointerEventKind::Down) break;  // the release waits for the next frame
    }
    g.delta = g.pos - before;
    g.keysDown.swap(g.keyQueue);
    g.keyQueue.clear();
}

void Input::InjectKeyDown(KeyCode k) { g.keyQueue.push_back(k); }
bool Input::GetKeyDown(KeyCode k) {
    for (KeyCode d : g.keysDown)
        if (d == k) return true;
    return false;
}

void Input::Reset() { g = State{}; }

bool Input::GetMouseButtonDown(int b) { return b == 0 && g.down; }
bool Input::GetMouseButton(int b) { return b == 0 && g.held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g.up; }
Vec2 Input::mousePosition() { return g.pos; }
Vec2 Input::mouseDelta() { return g.delta; }
float Input::mouseScrollDelta() { return g.wheel; }
int Input::touchCount() { return g.held ? 1 : 0; }
bool Input::IsPointerOverUI() { return g.overUI ? g.overUI() : false; }
void Input::SetPointerOverUIQuery(std::function<bool()> q) { g.overUI = std::move(q); }
const std::vector<PointerEvent>& Input::FrameEvents() { return g.frame; }

}  // namespace engine
