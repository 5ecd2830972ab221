#pragma once
// The UI layer's engine system: canvases, the screen mapping, layout, drawing
// and pointer and keyboard routing.
//
// Coordinates. Canvas units are scaled to window pixels by each root canvas's
// scale factor. UI objects live in the same world space as the board: an
// injected mapping takes world points to window pixels (the board camera) and
// back; by default world units are window pixels with y up from the bottom
// edge. The mapping must be affine (an orthographic camera): root canvases are
// placed with it so that each covers the whole window.
//
// Frame. Pointer events of engine::Input and injected keys are routed at the
// start of the frame (OnFrameBegin) against the last layout; layout runs in
// OnLayout; canvases draw through DrawLayers at 100 + their sort order.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Mesh.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/RichText.h"

namespace engine::ui {

class Canvas;
class Graphic;
class Mask;
class RectTransform;
class LayoutGroup;
class ContentSizeFitter;
class AspectRatioFitter;
class ScrollRect;
class Selectable;
class InputField;
enum class Key;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The current engine's UI system (made on first use) / or none.
    static UiSystem& Get();
    static UiSystem* Current();

    // ---- screen and mapping ----
    void SetScreenSize(int width, int height);
    Vec2 screenSize() const { return screen_; }
    // The part of the window free of notches and bars: the whole window here.
    PixelRect SafeArea() const { return {0, 0, screen_.x, screen_.y}; }
    // Either may be empty to restore the default.
    void SetWorldScreenMapping(std::function<Vec2(Vec2)> worldToScreen, std::function<Vec2(Vec2)> screenToWorld);
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ScreenToLocal(const RectTransform& rt, Vec2 screen) const;
    Vec2 LocalToScreen(const RectTransform& rt, Vec2 local) const;
    // Bounding box of the rectangle on the window.
    PixelRect ScreenRect(const RectTransform& rt) const;
    Vec2 ScreenCenter(const RectTransform& rt) const;

    // ---- text metrics ----
    // The same metrics serve layout and drawing; the default is FixedMetrics.
    void SetTextMeasure(MeasureFn fn);
    Vec2 MeasureText(const std::string& text, float size, bool bold);
    uint64_t metricsVersion() const { return metricsVersion_; }

    // ---- pointer ----
    // Topmost element that takes raycasts at a window point, or none.
    GameObject* RaycastTop(Vec2 screen);
    // Every element under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 screen);
    // Whether the primary pointer is over an element that blocks raycasts.
    bool IsPointerOverUI();
    // Routes one pointer event now, exactly as the frame's events are routed.
    void DispatchPointer(const PointerEvent& e);
    GameObject* hovered() const;
    float dragThreshold = 10;  // window pixels before a press becomes a drag

    // ---- keyboard (text entry) ----
    // Queued; routed to the focused input field at the start of the next frame.
    static void InjectText(const std::string& utf8);
    static void InjectKey(Key k);
    InputField* focused() const;
    void SetFocus(InputField* f);
    void ClearFocus(InputField* f);

    // ---- frame ----
    // Places root canvases and runs the layout pass now.
    void Layout();
    // Draws every canvas in sort order (what the draw layers do one order at a time).
    void Draw(IDrawTarget& target);
    // One sort order; a target of another size than the screen resizes it.
    void DrawOrder(IDrawTarget& target, int order);
    std::vector<int> sortOrders();

    // ---- bookkeeping used by the components ----
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    uint64_t NextSequence() { return ++sequence_; }
    void MarkDirty() { dirty_ = true; }

    void OnFrameBegin() override;
    void OnLayout() override;
    void OnCancelObject(GameObject* root) override;

private:
    struct Item {
        Graphic* graphic;
        int mask;        // index into the unit's masks, -1 none
        Mask* ownMask;   // a mask on the same object may hide this graphic
        bool modified;   // a mesh modifier sits on the object
    };
    struct MaskNode {
        Component* mask;  // Mask or RectMask2D
        RectTransform* rect;
        int parent;
    };
    struct Unit {
        Canvas* canvas;
        int order;
        uint64_t seq;
        std::vector<Item> items;
        std::vector<MaskNode> masks;
    };
    struct LayoutNode {
        GameObject* go;
        ContentSizeFitter* fitter;
        AspectRatioFitter* aspect;
        LayoutGroup* group;
    };

    void EnsureLists();
    void Rebuild();
    void Visit(GameObject* go, Canvas* root, int unit, int mask);
    int NewUnit(Canvas* c);
    void PlaceRootCanvas(Canvas* c);
    void RefreshMapping();
    void SyncDrawLayers();
    void DrawUnit(IDrawTarget& target, Unit& u);
    bool RaycasterAllows(const Unit& u) const;
    bool HitItem(const Unit& u, const Item& it, Vec2 screen) const;
    int LiveMask(const Unit& u, int idx) const;
    void UpdateHover(Vec2 pos, GameObject* hit);
    void ProcessKeyboard();

    Vec2 screen_{540, 960};
    std::function<Vec2(Vec2)> worldToScreen_, screenToWorld_;
    Affine2 w2s_{};  // sampled from the mapping once per layout

    std::vector<Canvas*> canvases_;
    std::vector<Unit> units_;
    std::vector<LayoutNode> layoutNodes_;
    std::vector<ScrollRect*> scrollRects_;
    std::vector<Selectable*> selectables_;
    uint64_t builtStamp_ = 0;
    bool dirty_ = true;
    uint64_t sequence_ = 0;
    std::vector<int> registeredOrders_;

    MeasureFn measure_;
    std::unordered_map<std::string, Vec2> measureCache_;
    uint64_t metricsVersion_ = 1;

    struct PressState {
        bool active = false;
        WeakRef<GameObject> press, click, drag;
        Vec2 pressPos{}, lastPos{};
        bool eligibleForClick = false, dragging = false;
    } press_;
    std::vector<WeakRef<GameObject>> hoverChain_;
    Vec2 lastPointer_{};

    struct KeyEvent {
        bool isText;
        std::string text;
        Key key;
    };
    std::deque<KeyEvent> keys_;
    WeakRef<Component> focus_;

    std::vector<UIVertex> meshScratch_;
    std::vector<DrawVertex> pixelScratch_;
};

}  // namespace engine::ui
