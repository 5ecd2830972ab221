#pragma once
// The frame loop. One engine exists at a time (Engine::Get()); tests make their own
// with a FakeClock and step frames by hand.
//
// Frame order:
//   1. platform events and the main-thread queue   (systems: OnFrameBegin)
//   2. fixed steps: FixedUpdate, then systems OnFixedStep (trigger contacts)
//   3. Start of components not yet started, Update, LateUpdate
//   4. routines, delayed calls, then systems OnAfterUpdate (tweens)
//   5. systems OnLayout (UI layout)
//   6. GUI pass: systems OnGuiBegin, OnGUI hooks, systems OnGuiEnd
//   7. end-of-frame routine waits
//   8. deferred destroys, pending scene switch
//   9. systems OnDraw
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name, int index) : name_(std::move(name)), index_(index) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return index_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int index_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    std::string scene;
    int framesLoading = 0;
};

// Engine modules (tweens, physics, UI, renderer) hook into the frame here.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep() {}
    virtual void OnAfterUpdate() {}
    virtual void OnLayout() {}
    virtual void OnGuiBegin() {}
    virtual void OnGuiEnd() {}
    virtual void OnDraw() {}
    // An object tree is being despawned or destroyed: drop whatever targets it.
    virtual void OnCancelObject(GameObject* /*root*/) {}
};

class DelayHandle {
public:
    DelayHandle() = default;
    explicit DelayHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool Valid() const { return id_ != 0; }
    void Cancel();
    bool Pending() const;

private:
    uint64_t id_ = 0;
};

// Read-only view of the frame clocks plus the time scale.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();           // scaled seconds since start
    static double unscaledTime();   // unscaled seconds since start (frame based)
    static double fixedTime();
    static double realtimeSinceStartup();  // read from the clock now
    static float timeScale();
    static void SetTimeScale(float s);
    static int64_t frameCount();
    static int64_t UtcNowMs();
};

struct AppSettings {
    int targetFrameRate = -1;  // -1: platform default (60 on desktop)
    int vSyncCount = 0;        // 0..3; anything above 0 means on
    bool runInBackground = true;
    bool multiTouchEnabled = false;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<IClock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();

    IClock& clock() { return *clock_; }
    FakeClock* fakeClock() { return dynamic_cast<FakeClock*>(clock_.get()); }

    // One frame.
    void Step();
    // Fake clock only: advance by dt and step, n times.
    void StepFrames(int n, double dt = 1.0 / 60.0);
    // Fake clock only: step frames of dt until `seconds` have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);

    // Scenes: a scene is code that builds its objects.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    void LoadScene(const std::string& name);  // switches at the end of this frame
    void LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene* activeScene() { return active_.get(); }
    Scene* persistentScene() { return persistent_.get(); }
    int SceneIndex(const std::string& name) const;
    // The name registered at a build index; empty when there is none.
    std::string SceneNameAt(int index) const;

    // Systems run in registration order; not owned.
    void AddSystem(EngineSystem* s);
    void RemoveSystem(EngineSystem* s);
    template <typename T>
    T* GetSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Owned system, created on first use.
    template <typename T>
    T& System() {
        if (T* t = GetSystem<T>()) return *t;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        owned_.push_back(std::move(owned));
        AddSystem(raw);
        return *raw;
    }

    // Delayed calls. owner (optional) cancels the call when it is destroyed or despawned.
    DelayHandle Delay(double seconds, std::function<void()> fn, bool unscaled = false, GameObject* owner = nullptr);
    void CancelDelay(uint64_t id);
    bool DelayPending(uint64_t id) const;

    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    // Tell every system and delayed call that this tree is going away or back to a pool.
    void CancelObject(GameObject* root);

    // Application events, delivered to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void Quit();  // calls OnApplicationQuit and marks quitRequested
    bool quitRequested() const { return quitRequested_; }

    AppSettings& settings() { return settings_; }

    // Held while a full-screen ad card is up, as a phone is under an ad: platform
    // events, the main-thread queue, UI routing and layout, GUI systems and drawing go
    // on; component hooks, fixed steps, routines, delayed calls and tweens stop, and
    // the scaled and unscaled clocks stand still. Real time runs on.
    void SetHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Scene* s : {active_.get(), persistent_.get()}) {
            if (!s) continue;
            for (const auto& r : s->roots_)
                if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Scene* s : {active_.get(), persistent_.get()}) {
            if (!s) continue;
            for (const auto& r : s->roots_) {
                auto v = r->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), v.begin(), v.end());
            }
        }
        return out;
    }
    GameObject* FindObject(const std::string& path) const;  // "Root/Child/..."

    // Internal plumbing used by GameObject / Component.
    void ScheduleStart(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    RoutineHandle StartRoutine(Component* owner, Routine r, const std::string& name);
    void StopRoutine(const std::shared_ptr<RoutineState>& s);
    void StopRoutinesOf(Component* owner, const std::string* name = nullptr);

    // Time state, read through Time::.
    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0, unscaledTime = 0, fixedTime = 0, startReal = 0;
        int64_t frameCount = 0;
        double fixedAccumulator = 0;
        double lastReal = 0;
        bool first = true;
    } timeState;

private:
    void RunRoutines(bool endOfFrame);
    bool ResumeRoutine(const std::shared_ptr<RoutineState>& s);
    void RunDelays();
    void FlushDestroys();
    void SwitchScene(const std::string& name);
    void CollectBehaviours(std::vector<Component*>& out);
    void DestroyTree(GameObject* go);
    void DisableForDestroy(Component* c);
    void EndComponent(Component* c);

    std::unique_ptr<IClock> clock_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<std::string, std::function<void()>> sceneBuilders_;
    std::vector<std::string> sceneOrder_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> owned_;

    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::shared_ptr<RoutineState>> routines_;

    struct DelayEntry {
        uint64_t id;
        double fireAt;
        bool unscaled;
        GameObject* owner;
        std::weak_ptr<void> ownerLife;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<DelayEntry> delays_;
    uint64_t nextDelayId_ = 0;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    AppSettings settings_;
    bool quitRequested_ = false;
    bool held_ = false;
    std::vector<Component*> scratch_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
