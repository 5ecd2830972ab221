/*
 * Turns slash-separated paths into live UI objects, then reads their text or presses their centre.
 * The path-taking calls all resolve through Find, and the pointer work is left to UiSystem. Click
 * lays out, hit-tests and sends the whole press before it returns, while InjectClick only queues
 * one on Input, without a layout or hit test of its own.
 */
#include "platform/engine/ui/UiTest.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Depth-first, parent before children. A destroyed object ends the search of its branch; an
// inactive one is only passed over as a match.
GameObject* FindNamed(GameObject* go, const std::string& name) {
    if (go->IsDestroyed()) return nullptr;
    if (go->name() == name && go->activeInHierarchy()) return go;
    for (const auto& ch : go->children())
        if (GameObject* g = FindNamed(ch.get(), name)) return g;
    return nullptr;
}

// Walks up the parents from inner, so an object counts as within itself.
bool IsWithin(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* g = inner; g; g = g->parent())
        if (g == outer) return true;
    return false;
}

}  // namespace

GameObject* UiTest::Find(const std::string& path) {
    Engine& e = Engine::Get();
    // The engine's own lookup wins; the search by name below runs only when it finds nothing.
    if (GameObject* g = e.FindObject(path)) return g;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (Scene* s : {e.activeScene(), e.persistentScene()}) {
        if (!s) continue;
        for (const auto& r : s->roots()) {
            GameObject* start = FindNamed(r.get(), first);
            if (!start) continue;
            if (rest.empty()) return start;
            // When the rest of the path is missing under this match, the search moves on to the
            // next root. Only the first match under each root is tried.
            if (GameObject* g = start->Find(rest)) return g;
        }
    }
    return nullptr;
}

std::string UiTest::PathOf(const GameObject* go) {
    std::string p;
    for (const GameObject* g = go; g; g = g->parent()) p = p.empty() ? g->name() : g->name() + "/" + p;
    return p;
}

bool UiTest::ScreenCenter(const std::string& path, Vec2& out) {
    GameObject* go = Find(path);
    RectTransform* rt = GetRect(go);
    if (!rt) return false;
    out = UiSystem::Get().ScreenCenter(*rt);
    return true;
}

GameObject* UiTest::TopAt(const std::string& path) {
    Vec2 c;
    if (!ScreenCenter(path, c)) return nullptr;
    return UiSystem::Get().RaycastTop(c);
}

bool UiTest::Click(const std::string& path) {
    GameObject* go = Find(path);
    if (!go) {
        Debug::LogWarning("UI click: no element " + path);
        return false;
    }
    return Click(go, path);
}

bool UiTest::Click(GameObject* go, const std::string& label) {
    // Worked out before the null check so that the warning has a name; PathOf gives an empty
    // string for null.
    std::string name = label.empty() ? PathOf(go) : label;
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) {
        Debug::LogWarning("UI click: " + name + " is not shown");
        return false;
    }
    RectTransform* rt = GetRect(go);
    if (!rt) {
        Debug::LogWarning("UI click: " + name + " has no rectangle");
        return false;
    }
    UiSystem& ui = UiSystem::Get();
    // The centre and the hit test both read the last layout, so objects moved or shown since then
    // need a new pass first.
    ui.Layout();
    Vec2 c = ui.ScreenCenter(*rt);
    GameObject* top = ui.RaycastTop(c);
    // The press reaches the element when it (or a child of it) is on top, or when
    // it has no graphic there and its parent's is hit.
    if (!top || !(IsWithin(top, go) || IsWithin(go, top))) {
        Debug::LogWarning("UI click: " + name + " is covered by " + (top ? PathOf(top) : std::string("nothing")));
        return false;
    }
    // Move comes first so that the pointer is already over the element when the press arrives. All
    // three events share one point, so the press cannot turn into a drag.
    ui.DispatchPointer({PointerEventKind::Move, c});
    ui.DispatchPointer({PointerEventKind::Down, c});
    ui.DispatchPointer({PointerEventKind::Up, c});
    return true;
}

bool UiTest::InjectClick(const std::string& path) {
    Vec2 c;
    if (!ScreenCenter(path, c)) {
        Debug::LogWarning("UI click: no element " + path);
        return false;
    }
    Input::InjectClick(c);
    return true;
}

std::string UiTest::TextOf(const std::string& path) {
    GameObject* go = Find(path);
    if (!go) return {};
    Text* t = go->GetComponent<Text>();
    if (!t) t = go->GetComponentInChildren<Text>(true);
    return t ? t->GetParsedText() : std::string();
}

}  // namespace engine::ui
