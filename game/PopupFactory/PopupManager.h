#pragma once
// The queued screen stack. Push and pop requests wait first-in-first-out while one is
// being carried out; popups finish their push and pop inside OnPush / OnPop, so a
// request made from a popup's handler or from a push callback runs before the outer
// request's remaining steps. The top of the stack is index 0.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/PopupFactory/CoinFocus.h"
#include "game/PopupFactory/View.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Events.h"

namespace engine {
class Templates;
class Tween;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupManager : public engine::Component {
public:
    enum class State { Ready = 0, Push = 1, Pop = 2 };

    using PushedDelegate = std::function<void(View*)>;
    using PoppedDelegate = std::function<void(const View::Id&)>;

    class QueuedScreen {
    public:
        explicit QueuedScreen(View::Id id) : id(std::move(id)) {}
        virtual ~QueuedScreen() = default;
        virtual std::string ToString() const = 0;
        View::Id id;
    };
    class QueuedScreenPush : public QueuedScreen {
    public:
        QueuedScreenPush(View::Id id, std::optional<View::Data> data, std::string prefabName, PushedDelegate callback)
            : QueuedScreen(std::move(id)), data(std::move(data)), prefabName(std::move(prefabName)),
              callback(std::move(callback)) {}
        std::string ToString() const override { return "[Push] " + id.ToString(); }
        std::optional<View::Data> data;
        std::string prefabName;
        PushedDelegate callback;
    };
    class QueuedScreenPop : public QueuedScreen {
    public:
        QueuedScreenPop(View::Id id, PoppedDelegate callback) : QueuedScreen(std::move(id)), callback(std::move(callback)) {}
        std::string ToString() const override { return "[Pop] " + id.ToString(); }
        PoppedDelegate callback;
    };

    // The manager of the loaded scenes (cached); null, logged, when there is none.
    static PopupManager* Instance();

    // ---- Settings, set when the scene is built ----
    std::string resourcePrefabDirectory = "Popups";
    // Template registry the screens are built from; null: engine::Templates::Global().
    const engine::Templates* templates = nullptr;
    engine::GameObject* black_mask = nullptr;        // dim overlay while a VIP or magnet booster is aimed
    engine::GameObject* interactableMask = nullptr;  // input-blocking overlay while isBlockInteract is set
    CoinCounterFocus* uiCoin = nullptr;
    // Shared state (the game's variables); each starts on a private stand-in until the scene wires it.
    engine::BoolVar* isSelectingVipCar = &ownVipFlag_;
    engine::BoolVar* isUsingMagnet = &ownMagnetFlag_;
    engine::BoolVar* isPauseGame = &ownPauseFlag_;
    engine::BoolVar* isBlockInteract = &ownBlockFlag_;
    engine::Event<const std::string&>* OnShowNotiAlert = &ownNotiEvent_;
    // The toast: a canvas group holding the notice text.
    engine::ui::CanvasGroup* notiAlert = nullptr;
    engine::ui::Text* notiText = nullptr;

    // Wires the shared flags and the toast event to the game's variables (before Start);
    // the screens built here read currentLevel from them too.
    void UseVariables(GameVariables& v);
    GameVariables* vars() const { return vars_; }

    // Builds the dim mask, the input mask (both hidden) and the hidden toast under parent (a
    // canvas drawn above the popups) and wires them into the fields above.
    void BuildOverlays(engine::GameObject* parent);

    // Screens are instantiated under this object. Adopting a root destroys screens left under it.
    void SetRootCanvas(engine::GameObject* root);
    engine::GameObject* rootCanvas() const { return rootCanvas_.get(); }
    CoinCounterFocus* UICoin() const { return uiCoin; }
    engine::BoolVar& PauseFlag() { return *isPauseGame; }

    void Awake() override;
    void Start() override;

    // ---- Requests ----
    // An empty prefabName means the id's default template.
    void QueuePush(const View::Id& id, std::optional<View::Data> data = std::nullopt, const std::string& prefabName = "",
                   PushedDelegate callback = nullptr);
    void QueuePush(const View::Id& id, PushedDelegate callback) { QueuePush(id, std::nullopt, "", std::move(callback)); }
    void QueuePop(PoppedDelegate callback = nullptr);
    void QueuePopAll();
    // Pops every screen above the first one with this id, and that one too when include is set.
    // The callback runs once with that screen's id: when its own pop finishes (include), else once
    // the screens above it are gone.
    void QueuePopTo(const View::Id& id, bool include, PoppedDelegate callback);

    // ---- Queries ----
    View* GetScreen(const View::Id& id) const;
    // Throws std::bad_cast when the screen is of another type.
    template <typename T>
    T* GetScreen(const View::Id& id) const {
        View* v = GetScreen(id);
        if (!v) return nullptr;
        T* t = dynamic_cast<T*>(v);
        if (!t) throw std::bad_cast();
        return t;
    }
    View* GetTopScreen() const;
    View* GetPreScreen() const;  // the one below the top
    std::vector<View*> Stack() const;
    bool InStack(const View* screen) const;
    State state() const { return state_; }
    std::size_t QueueCount() const { return queue_.size(); }
    // The cached instance kept under a template name, or null.
    View* Cached(const std::string& prefabName) const;
    // Whether a push of id can be built: its screen is cached or its default template is
    // registered. Screens of later work are not there yet, and a push of one would be dropped.
    bool HasTemplate(const View::Id& id) const;

    // Carries out the next request when idle (nothing calls it each frame).
    void OnUpdate();

    // ---- Screens and overlays ----
    void SetVisibility(bool visible);
    bool IsVisible() const;
    void SetBlackMask(bool on);
    void SetInteractableMask(bool on);
    // Disposes of a screen that has left the stack: kept in the cache (keepCached) or destroyed.
    // A screen still in the stack is disposed of once it leaves it.
    void Despawn(View* screen);

    // The toast: fades in, holds, fades out on unscaled time; dropped while one is showing.
    void ShowNotiAlert(const std::string& text);
    static constexpr float kNotiFadeIn = 0.4f;
    static constexpr float kNotiFadeOutDelay = 1.2f;
    static constexpr float kNotiFadeOut = 0.25f;

    void DebugPrintStack(const std::string& eventMessage = "") const;
    void DebugPrintQueue(const std::string& eventMessage = "") const;
    void DebugPrintCache(const std::string& eventMessage = "") const;

private:
    class QueuedPopAll;

    void CarryOutNext();
    void CarryOutPush(QueuedScreenPush& entry);
    void CarryOutPop(QueuedScreenPop& entry);
    void HandlePushFinished(View* screen);
    void HandlePopFinished(View* screen);
    View* LoadScreen(const View::Id& id, const std::string& prefabName);
    const engine::Templates& Registry() const;
    std::string TemplatePath(const std::string& prefabName) const;
    void PruneDead();
    void DisposeNow(View* screen);
    void EnqueuePopsOfStack();

    GameVariables* vars_ = nullptr;
    engine::WeakRef<engine::GameObject> rootCanvas_;
    std::map<std::string, engine::WeakRef<View>> cache_;
    std::deque<std::unique_ptr<QueuedScreen>> queue_;
    std::vector<engine::WeakRef<View>> stack_;
    std::vector<engine::WeakRef<View>> despawnOnLeave_;
    State state_ = State::Ready;
    PushedDelegate activePushCallback_;
    PoppedDelegate activePopCallback_;

    engine::BoolVar ownVipFlag_, ownMagnetFlag_, ownPauseFlag_, ownBlockFlag_;
    engine::Event<const std::string&> ownNotiEvent_;
};

}  // namespace game
