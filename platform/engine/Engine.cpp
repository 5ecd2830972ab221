/*
 * Drives the game frame by frame: Step reads the clock, runs component hooks, routines and delayed
 * calls, and then destroys, switches scene and draws. Hooks and callbacks can change almost
 * anything while a list is being walked, so the code works on copies or swapped-out batches and
 * puts off frees and LoadScene switches to late in the frame. Objects are first marked destroyed
 * and freed afterwards, and life tokens let routines and delays notice that their owner has gone.
 * The static Time functions and the handles reach the engine through g_current, which each engine
 * sets while it steps.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Engines nest: the constructor saves the engine that was current and the destructor puts it back.
Engine* g_current = nullptr;
}

// ---- Time ----

float Time::deltaTime() {
    auto& t = Engine::Get().timeState;
    return t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Get().timeState.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Get().timeState.fixedDeltaTime; }
double Time::time() { return Engine::Get().timeState.time; }
double Time::unscaledTime() { return Engine::Get().timeState.unscaledTime; }
double Time::fixedTime() { return Engine::Get().timeState.fixedTime; }
double Time::realtimeSinceStartup() {
    Engine& e = Engine::Get();
    // Reads the clock directly, so unlike the frame times it moves within a frame and goes on
    // during a hold.
    return e.clock().Now() - e.timeState.startReal;
}
float Time::timeScale() { return Engine::Get().timeState.timeScale; }
// A scale of 0 makes deltaTime 0, which stops scaled waits, scaled delays and the build-up of
// fixed steps.
void Time::SetTimeScale(float s) { Engine::Get().timeState.timeScale = s < 0 ? 0 : s; }
int64_t Time::frameCount() { return Engine::Get().timeState.frameCount; }
int64_t Time::UtcNowMs() { return Engine::Get().clock().UtcNowMs(); }

// ---- awaitables needing the clocks ----

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::ScaledUntil;
    // The deadline is fixed here, from the scaled time of the current frame; RunRoutines compares
    // it once per frame.
    h.promise().until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealUntil;
    h.promise().until = Time::realtimeSinceStartup() + seconds;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled to learn its type. Nothing leaves this function, so
        // a throwing routine ends without stopping the frame.
        throw;
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("routine stopped by exception: ") + ex.what());
    } catch (...) {
        Debug::LogError("routine stopped by an unknown exception");
    }
}

// ---- DelayHandle ----

void DelayHandle::Cancel() {
    // Id 0 means there is no call to cancel. The handle may outlive the engine, hence the check
    // for a current one.
    if (id_ && Engine::Current()) Engine::Current()->CancelDelay(id_);
    id_ = 0;
}
bool DelayHandle::Pending() const { return id_ && Engine::Current() && Engine::Current()->DelayPending(id_); }

// ---- Engine ----

namespace {
// Hooks run while a scene is torn down may add or re-parent roots (a pool parking a
// despawned object), so walk a copy.
std::vector<GameObject*> RootSnapshot(const Scene& s) {
    std::vector<GameObject*> out;
    for (const auto& r : s.roots()) out.push_back(r.get());
    return out;
}
}  // namespace

// A null clock selects the real one. The engine becomes current before its scenes are built, and
// the start time is read last.
Engine::Engine(std::unique_ptr<IClock> clock) : clock_(clock ? std::move(clock) : std::make_unique<RealClock>()) {
    Input::Reset();
    previous_ = g_current;
    g_current = this;
    active_ = std::make_unique<Scene>("Main", 0);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    timeState.startReal = clock_->Now();
    timeState.lastReal = timeState.startReal;
}

Engine::~Engine() {
    // Teardown hooks may use Time or Engine::Get, so this engine must be the current one even if
    // another was.
    g_current = this;
    // Hooks run for both scenes before either is freed, so a hook can still reach objects in the
    // other scene.
    for (GameObject* r : RootSnapshot(*active_)) DestroyTree(r);
    for (GameObject* r : RootSnapshot(*persistent_)) DestroyTree(r);
    FlushDestroys();
    active_->roots_.clear();
    persistent_->roots_.clear();
    for (auto& s : routines_)
        if (s->handle) {
            s->handle.destroy();
            s->handle = nullptr;
        }
    routines_.clear();
    systems_.clear();
    owned_.clear();
    g_current = previous_;
}

Engine& Engine::Get() {
    assert(g_current && "no engine");
    return *g_current;
}
Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(EngineSystem* s) {
    // A system is added once, and the order of registration is the order of calls in each phase.
    // The engine holds a bare pointer, so a system must be removed before it is deleted.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::RemoveSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

void Engine::CollectBehaviours(std::vector<Component*>& out) {
    // Lists components depth first, parents before children, with the active scene ahead of the
    // persistent one. An inactive or destroyed object hides its whole subtree. The pointers stay
    // valid only until the components are freed, which is one reason destroys are queued.
    out.clear();
    std::vector<GameObject*> stack;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Pushed in reverse because the stack pops the last entry first: roots A (children A1, A2)
        // and B come out as A, A1, A2, B.
        for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeSelf_ || g->destroyed_) continue;
            for (auto& c : g->components_)
                if (c->enabled_ && !c->destroyed_ && c->awoken_) out.push_back(c.get());
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
}

void Engine::ScheduleStart(Component* c) {
    if (std::find(pendingStart_.begin(), pendingStart_.end(), c) == pendingStart_.end()) pendingStart_.push_back(c);
}

void Engine::Step() {
    Engine* prev = g_current;
    g_current = this;
    auto& ts = timeState;

    // 1. time and platform events
    double now = clock_->Now();
    double real = now - ts.lastReal;
    // A clock that steps back gives a frame of zero length, so the frame times don't run
    // backwards.
    if (real < 0) real = 0;
    ts.lastReal = now;
    // Read once, so a hold that begins or ends in a callback takes effect from the next frame.
    const bool held = held_;
    if (held) real = 0;  // the frame clocks stand still under a hold
    ts.unscaledDeltaTime = static_cast<float>(real);
    // The cap is applied before the scale. With a maximum of 0.1 and a scale of 2, a 3 second
    // stall gives a deltaTime of 0.2, while unscaledDeltaTime stays 3.
    ts.deltaTime = static_cast<float>(std::min<double>(real, ts.maximumDeltaTime)) * ts.timeScale;
    ts.unscaledTime += real;
    ts.time += ts.deltaTime;
    ++ts.frameCount;

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Swapped out under the lock and run after it is released, so a posted function can itself
        // call Post without deadlock; what it posts runs next frame.
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
    Input::BeginFrame();
    // Walked by index, here and in the other phases, because a system may add another and make the
    // vector reallocate.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();

    // Async scene loads advance here.
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        auto op = *it;
        op->framesLoading++;
        // From a count of 0 the progress goes 0.3, 0.6, 0.9, then waits at 0.9 until activation is
        // allowed. The switch itself comes late in the frame, after done_ is set, and during a
        // hold it waits for the first frame without one.
        op->progress_ = std::min(0.9f, 0.3f * op->framesLoading);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            pendingScene_ = op->scene;
            op->progress_ = 1.0f;
            op->done_ = true;
            it = asyncLoads_.erase(it);
        } else {
            ++it;
        }
    }

    auto runStarts = [this] {
        // A Start may schedule further components, so batches repeat until none is left or none
        // could start; the limit of 64 ends a chain that keeps feeding itself.
        for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
            std::vector<Component*> batch;
            batch.swap(pendingStart_);
            bool ran = false;
            for (Component* c : batch) {
                if (c->destroyed_ || c->started_) continue;
                if (!c->isActiveAndEnabled()) {
                    // Inactive components go back to wait for a later call. Without the ran check
                    // below they would be tried again in every round.
                    pendingStart_.push_back(c);
                    continue;
                }
                // Set before the call, so scheduling the component again from its own Start has no
                // effect.
                c->started_ = true;
                ran = true;
                c->Start();
            }
            if (!ran) break;
        }
    };

    // A held frame still lays out, handles GUI, frees queued objects and draws, but runs no
    // component hooks, routines, delays or scene switch.
    if (held) {
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLayout();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnGuiBegin();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnGuiEnd();
        FlushDestroys();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnDraw();
        // Gives control back to an outer engine if there was one; otherwise this engine stays
        // current between frames.
        g_current = prev ? prev : this;
        return;
    }

    // 2. fixed steps
    runStarts();
    ts.fixedAccumulator += ts.deltaTime;
    int fixedGuard = 0;
    // The small tolerance keeps rounding from putting off a step that is due. With a step of 0.02,
    // a frame of 0.05 runs two steps and carries 0.01 over.
    while (ts.fixedDeltaTime > 0 && ts.fixedAccumulator + 1e-7 >= ts.fixedDeltaTime && fixedGuard++ < 32) {
        ts.fixedAccumulator -= ts.fixedDeltaTime;
        ts.fixedTime += ts.fixedDeltaTime;
        float saved = ts.deltaTime;
        // Time::deltaTime must read as the fixed step inside FixedUpdate; the frame's value is
        // restored below.
        ts.deltaTime = ts.fixedDeltaTime;
        // Collected again for each step, since the hooks of the last one may have changed the
        // tree.
        CollectBehaviours(scratch_);
        for (Component* c : scratch_)
            if (c->isActiveAndEnabled() && c->started_) c->FixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep();
        ts.deltaTime = saved;
    }
    // After 32 steps the remaining backlog is dropped, so a slow frame doesn't make the following
    // ones slower still.
    if (fixedGuard >= 32) ts.fixedAccumulator = 0;

    // 3. frame hooks
    runStarts();
    CollectBehaviours(scratch_);
    for (Component* c : scratch_)
        if (c->isActiveAndEnabled() && c->started_) c->Update();
    // Collected afresh because Update may have added or disabled components. One added there is
    // skipped until its Start has run in the next frame.
    CollectBehaviours(scratch_);
    for (Component* c : scratch_)
        if (c->isActiveAndEnabled() && c->started_) c->LateUpdate();

    // 4. routines, delayed calls, tweens
    RunRoutines(false);
    RunDelays();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();

    // 5. layout
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLayout();

    // 6. GUI pass
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnGuiBegin();
    CollectBehaviours(scratch_);
    for (Component* c : scratch_)
        if (c->isActiveAndEnabled() && c->started_) c->OnGUI();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnGuiEnd();

    // 7. end of frame
    RunRoutines(true);

    // 8. destroys and scene switch
    FlushDestroys();
    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before the switch, so a LoadScene call made by the new scene's builder is kept
        // for the next frame.
        name.swap(pendingScene_);
        SwitchScene(name);
    }

    // 9. draw
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnDraw();
    g_current = prev ? prev : this;
}

void Engine::StepFrames(int n, double dt) {
    FakeClock* fc = fakeClock();
    assert(fc && "StepFrames needs a FakeClock");
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so each frame sees a real delta of dt.
        fc->Advance(dt);
        Step();
    }
}

void Engine::StepSeconds(double seconds, double dt) {
    // Rounds up to whole frames but forgives rounding error: a quotient of 3.0000000001 gives 3
    // frames, 3.1 gives 4.
    int n = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    StepFrames(n, dt);
}

// ---- scenes ----

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    // Registering a name again replaces its builder and keeps its index.
    if (!sceneBuilders_.count(name)) sceneOrder_.push_back(name);
    sceneBuilders_[name] = std::move(builder);
}

int Engine::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < sceneOrder_.size(); ++i)
        if (sceneOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Engine::SceneNameAt(int index) const {
    if (index < 0 || index >= static_cast<int>(sceneOrder_.size())) return {};
    return sceneOrder_[static_cast<size_t>(index)];
}

// Just records the name; the switch comes late in a Step, and the last request before it wins.
void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

// Switches inside the call: once the scene is found, the old one's objects are freed before this
// returns, so pointers to them must not be used afterwards.
void Engine::LoadSceneNow(const std::string& name) { SwitchScene(name); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    asyncLoads_.push_back(op);
    return op;
}

void Engine::SwitchScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    // An unknown name is logged and leaves the current scene untouched.
    if (it == sceneBuilders_.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // Again for roots that teardown hooks made, so they get their hooks too; skip what
    // a hook moved to the persistent scene.
    for (int pass = 0; pass < 16; ++pass) {
        bool any = false;
        for (GameObject* r : RootSnapshot(*active_))
            if (!r->IsDestroyed() && r->scene() == active_.get()) {
                any = true;
                DestroyTree(r);
            }
        if (!any) break;
    }
    FlushDestroys();
    active_->roots_.clear();
    // The new scene is in place before the builder runs, so the builder finds it as the active
    // one.
    active_ = std::make_unique<Scene>(name, SceneIndex(name));
    it->second();
}

// ---- destroy ----

void Engine::QueueDestroy(GameObject* go) {
    if (go->destroyed_) return;
    // Destruction waits for FlushDestroys, so pointers collected in this frame stay usable; a
    // second request is ignored.
    if (std::find(destroyObjects_.begin(), destroyObjects_.end(), go) == destroyObjects_.end())
        destroyObjects_.push_back(go);
}

void Engine::QueueDestroy(Component* c) {
    if (c->destroyed_) return;
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), c) == destroyComponents_.end())
        destroyComponents_.push_back(c);
}

// The disable hook of a component about to go (when it was enabled), and its routines stopped.
void Engine::DisableForDestroy(Component* c) {
    if (c->enabledCalled_) {
        // Cleared before the hook, so a nested call can't deliver OnDisable twice.
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    StopRoutinesOf(c);
}

// The destroy hook (when it was awoken), its subscriptions ended, and the mark.
void Engine::EndComponent(Component* c) {
    if (c->awoken_) c->OnDestroy();
    c->EndSubscriptions();
    c->destroyed_ = true;
    // Dropping the life token makes the weak copies held by routines expire.
    c->life_.reset();
}

// Delivers disable/destroy hooks and marks the whole tree; memory is freed by the owner.
void Engine::DestroyTree(GameObject* go) {
    if (go->destroyed_) return;
    // Delays and systems tied to the tree are cancelled before any of its hooks run.
    CancelObject(go);
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (auto& c : g->children_) stack.push_back(c.get());
    }
    // Two passes: the whole tree is disabled before the first OnDestroy, so that hook doesn't meet
    // components of the tree that are still enabled.
    for (GameObject* g : order) {
        // Hooks may add components, which would upset a walk over the live list.
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->destroyed_) DisableForDestroy(c);
        }
    }
    for (GameObject* g : order) {
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->destroyed_) EndComponent(c);
        }
        g->destroyed_ = true;
        g->life_.reset();
    }
}

void Engine::FlushDestroys() {
    // Hooks may queue more destroys, so rounds repeat until both queues are empty, up to 64 times.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            DisableForDestroy(c);
            EndComponent(c);
            GameObject* g = c->go_;
            auto& v = g->components_;
            // The pending entry has to go first, because the next line frees the component.
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
            v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        // Skip objects whose ancestor is also being destroyed: the tree goes with it.
        for (GameObject* go : objs) {
            if (go->destroyed_) continue;
            DestroyTree(go);
        }
        // Decide what to free before freeing anything: freeing a parent frees its children.
        std::vector<GameObject*> tops;
        for (GameObject* go : objs) {
            bool ancestorQueued = false;
            // Parent pointers can still be followed here, since DestroyTree marks objects without
            // freeing them.
            for (GameObject* p = go->parent_; p; p = p->parent_)
                if (std::find(objs.begin(), objs.end(), p) != objs.end()) ancestorQueued = true;
            if (!ancestorQueued) tops.push_back(go);
        }
        for (GameObject* go : tops) {
            // Free: detach from the owner list.
            // Drop pending starts inside the tree.
            pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                               [](Component* c) { return c->destroyed_; }),
                                pendingStart_.end());
            auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
            // Erasing the owning pointer frees the object together with its children and
            // components.
            list.erase(std::remove_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; }),
                       list.end());
        }
        ChangeStamp::Bump();
    }
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Component* owner, Routine r, const std::string& name) {
    // A refused start yields an empty handle and the routine's body is not resumed.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->IsDestroyed()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                          "' is inactive!");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = r.Release();
    s->owner = owner;
    s->ownerLife = owner->LifeToken();
    s->name = name;
    // Listed before the first resume, so a stop by owner called from the body finds it. The body
    // then runs to its first suspension before StartRoutine returns.
    routines_.push_back(s);
    ResumeRoutine(s);
    return RoutineHandle(s);
}

bool Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || !s->handle) return false;
    // The old wait is cleared so the routine can't be judged by a stale condition when it next
    // suspends.
    s->handle.promise().wait = WaitKind::None;
    s->handle.promise().predicate = nullptr;
    s->handle.promise().waitFor.reset();
    // While this is set, StopRoutine only leaves a request, because destroying a coroutine that is
    // executing is undefined. The request is honoured below.
    s->running = true;
    s->handle.resume();
    s->running = false;
    // Keeps a routine that suspends now from being resumed by the regular pass of the same frame.
    s->suspendedFrame = timeState.frameCount;
    if (s->handle.done() || s->stopRequested) {
        s->finished = true;
        s->handle.destroy();
        s->handle = nullptr;
        return false;
    }
    return true;
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    s->stopRequested = true;
    if (s->running) return;  // destroyed when its resume returns
    s->finished = true;
    if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void Engine::StopRoutinesOf(Component* owner, const std::string* name) {
    // Without a name, stops every unfinished routine of the owner. Entries stay listed until
    // RunRoutines prunes them, so the walk is not disturbed.
    for (auto& s : routines_)
        if (s->owner == owner && !s->finished && (!name || s->name == *name)) StopRoutine(s);
}

void Engine::RunRoutines(bool endOfFrame) {
    static uint64_t passCounter = 0;
    uint64_t pass = ++passCounter;
    // Routines started during this pass are not in the copy and wait for a later one.
    std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->finished || !s->handle) continue;
        // The token is tested first because the owner pointer may already be dead. An inactive
        // object ends its routines for good rather than pausing them.
        if (s->ownerLife.expired() || s->owner->IsDestroyed() || !s->owner->gameObject()->activeInHierarchy()) {
            StopRoutine(s);
            continue;
        }
        auto& p = s->handle.promise();
        bool ready = false;
        if (endOfFrame) {
            // Has no frame check, so a routine started in Update that waits for the end of the
            // frame resumes in that same frame.
            ready = p.wait == WaitKind::EndOfFrame && s->suspendedPass < pass;
        } else if (p.wait != WaitKind::EndOfFrame && s->suspendedFrame < timeState.frameCount) {
            switch (p.wait) {
                case WaitKind::None:
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::ScaledUntil: ready = timeState.time + 1e-9 >= p.until; break;
                case WaitKind::RealUntil: ready = Time::realtimeSinceStartup() + 1e-9 >= p.until; break;
                case WaitKind::Predicate: ready = !p.predicate || p.predicate(); break;
                // A routine that was stopped also counts as finished and releases its waiter.
                case WaitKind::Routine: ready = !p.waitFor || p.waitFor->finished; break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (ready) {
            ResumeRoutine(s);
            s->suspendedPass = pass;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());
}

// ---- delayed calls ----

DelayHandle Engine::Delay(double seconds, std::function<void()> fn, bool unscaled, GameObject* owner) {
    DelayEntry e;
    e.id = ++nextDelayId_;
    e.unscaled = unscaled;
    // Counts from the frame's time, not the clock. A delay of 0 runs at the next RunDelays, which
    // may be in this frame.
    e.fireAt = (unscaled ? timeState.unscaledTime : timeState.time) + seconds;
    e.owner = owner;
    if (owner) e.ownerLife = owner->LifeToken();
    e.fn = std::move(fn);
    delays_.push_back(std::move(e));
    return DelayHandle(delays_.back().id);
}

void Engine::CancelDelay(uint64_t id) {
    for (auto& d : delays_)
        if (d.id == id) d.cancelled = true;
}

bool Engine::DelayPending(uint64_t id) const {
    for (const auto& d : delays_)
        if (d.id == id) return !d.cancelled;
    return false;
}

void Engine::RunDelays() {
    // Due calls are moved out before any runs, since a callback may add delays and reallocate the
    // list. A call is therefore no longer pending while it runs, and a delay added by it waits for
    // the next pass.
    std::vector<DelayEntry> due;
    for (auto it = delays_.begin(); it != delays_.end();) {
        bool ownerGone = it->owner && (it->ownerLife.expired() || it->owner->IsDestroyed());
        double t = it->unscaled ? timeState.unscaledTime : timeState.time;
        if (it->cancelled || ownerGone) {
            it = delays_.erase(it);
        } else if (t + 1e-9 >= it->fireAt) {
            due.push_back(std::move(*it));
            it = delays_.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest deadline first; equal deadlines keep the order they were requested in.
    std::stable_sort(due.begin(), due.end(), [](const DelayEntry& a, const DelayEntry& b) { return a.fireAt < b.fireAt; });
    for (auto& d : due) d.fn();
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::CancelObject(GameObject* root) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnCancelObject(root);
    for (auto& d : delays_) {
        // An expired token means the owner pointer can't be followed; RunDelays drops such
        // entries.
        if (!d.owner || d.cancelled || d.ownerLife.expired()) continue;
        // Walks up from the owner, so delays of objects below root are cancelled too.
        for (GameObject* g = d.owner; g; g = g->parent())
            if (g == root) {
                d.cancelled = true;
                break;
            }
    }
}

// ---- application events ----

void Engine::SendApplicationPause(bool paused) {
    CollectBehaviours(scratch_);
    // A hook may trigger another collection into scratch_, so the walk uses its own copy. Started
    // is not tested, so components still waiting for Start are told as well.
    auto list = scratch_;
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    CollectBehaviours(scratch_);
    auto list = scratch_;
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the hooks, so a Quit call from one of them returns at once.
    quitRequested_ = true;
    CollectBehaviours(scratch_);
    auto list = scratch_;
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationQuit();
}

GameObject* Engine::FindObject(const std::string& path) const {
    size_t slash = path.find('/');
    // "UI/Panel/Button" looks for a root named "UI", then asks it for "Panel/Button". The active
    // scene is searched first, and the first living root with that name decides the result, even
    // if the rest isn't found under it.
    std::string root = path.substr(0, slash);
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (const auto& r : s->roots_)
            if (r->name() == root && !r->IsDestroyed())
                return slash == std::string::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace engine
