/*
 * Carries out popup requests one at a time against a stack of weakly held screens. A request joins
 * the queue, and CarryOutNext takes the front entry only while state_ is Ready; the push or pop
 * then holds state_ until the screen reports that it has finished. The finish handler frees the
 * state, runs the caller's callback and starts the next entry, so control can nest several
 * requests deep. The pause flag follows the stack: raised for pushes, lowered when the last screen
 * leaves. Kept screens go to a cache by template name and are reused by a later push.
 */
#include "game/PopupFactory/PopupManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"

namespace game {

using engine::Debug;
using engine::WeakRef;

// Pops everything that is in the stack when its turn comes; queued when "pop all" is asked
// for while a request is being carried out.
class PopupManager::QueuedPopAll : public QueuedScreen {
public:
    // The id stays empty because this entry concerns no single screen; CarryOutNext recognises it
    // by being neither a push nor a pop.
    QueuedPopAll() : QueuedScreen(View::Id{}) {}
    std::string ToString() const override { return "[PopAll]"; }
};

// The cache is weak, so a destroyed manager reads as null and the search runs again. A failed
// search is not remembered, and each further call logs again until a manager exists.
PopupManager* PopupManager::Instance() {
    static WeakRef<PopupManager> cache;
    if (PopupManager* m = cache.get()) return m;
    if (engine::Engine* e = engine::Engine::Current())
        if (PopupManager* m = e->FindObjectOfType<PopupManager>(true)) {
            cache = m;
            return m;
        }
    Debug::LogError("SingletoneBase<T>: Could not found GameObject of type PopupManager");
    return nullptr;
}

// Must come before Start, which subscribes to whatever these pointers name at that moment; a later
// call would leave the subscriptions on the former variables. Only addresses are kept, so v has to
// outlive their use.
void PopupManager::UseVariables(GameVariables& v) {
    vars_ = &v;
    isSelectingVipCar = &v.isSelectingVipCar;
    isUsingMagnet = &v.isUsingMagnet;
    isPauseGame = &v.isPauseGame;
    isBlockInteract = &v.isBlockInteract;
    OnShowNotiAlert = &v.OnShowNotiAlert;
}

void PopupManager::Awake() { state_ = State::Ready; }

void PopupManager::SetRootCanvas(engine::GameObject* root) {
    rootCanvas_ = root;
    if (!root) return;
    // Screens left under the root by whoever built the scene are not ours to track.
    for (const auto& child : root->children()) engine::GameObject::Destroy(child.get());
}

void PopupManager::Start() {
    isSelectingVipCar->Subscribe([this](const bool& on) { SetBlackMask(on); }, this);
    isUsingMagnet->Subscribe([this](const bool& on) { SetBlackMask(on); }, this);
    isBlockInteract->Subscribe([this](const bool& on) { SetInteractableMask(on); }, this);
    OnShowNotiAlert->Subscribe([this](const std::string& text) { ShowNotiAlert(text); }, this);
}

// ---- Requests ----

void PopupManager::QueuePush(const View::Id& id, std::optional<View::Data> data, const std::string& prefabName,
                             PushedDelegate callback) {
    // Pruning first keeps a destroyed screen with this id from counting as present.
    PruneDead();
    if (GetScreen(id)) {
        Debug::LogWarning("Screen " + id.ToString() + " already exists in the stack. Ignoring push request.");
        return;
    }
    std::string name = prefabName.empty() ? id.defaultPrefabName() : prefabName;
    queue_.push_back(std::make_unique<QueuedScreenPush>(id, std::move(data), std::move(name), std::move(callback)));
    // The pause goes up at request time, even if the push has to wait its turn. If the screen
    // cannot be built, CarryOutPush lowers it again once the stack is empty.
    isPauseGame->Set(true);
    CarryOutNext();
}

void PopupManager::QueuePop(PoppedDelegate callback) {
    PruneDead();
    View* top = GetTopScreen();
    if (!top) return;
    // The entry names the screen on top now, and CarryOutPop insists that the same screen is on
    // top when its turn comes.
    queue_.push_back(std::make_unique<QueuedScreenPop>(top->id(), std::move(callback)));
    CarryOutNext();
}

void PopupManager::QueuePopAll() {
    PruneDead();
    // Each pop runs at once only while nothing else is being carried out; otherwise the
    // stack would not shrink here, so the whole pop is left to its turn in the queue.
    while (GetTopScreen()) {
        // A screen whose OnPop finishes later leaves state_ at Pop, so the next pass of the loop
        // ends here and one queued entry takes care of the rest.
        if (state_ != State::Ready || !queue_.empty()) {
            queue_.push_back(std::make_unique<QueuedPopAll>());
            CarryOutNext();
            return;
        }
        QueuePop();
    }
}

// With Shop, Setting and Win in the stack, top first, popping to Win queues pops of Shop and
// Setting. With include a third pop, of Win, carries the callback; without it the callback rides
// on Setting's pop but still receives Win's id.
void PopupManager::QueuePopTo(const View::Id& id, bool include, PoppedDelegate callback) {
    PruneDead();
    std::vector<View*> screens = Stack();
    auto target = std::find_if(screens.begin(), screens.end(), [&](View* v) { return v->id() == id; });
    if (target == screens.end()) {
        for (View* v : screens) queue_.push_back(std::make_unique<QueuedScreenPop>(v->id(), nullptr));
        Debug::LogWarning("[UIManager] " + id.ToString() + " was not in the stack. All screens have been popped.");
        CarryOutNext();
        return;
    }
    QueuedScreenPop* lastAbove = nullptr;
    for (auto it = screens.begin(); it != target; ++it) {
        queue_.push_back(std::make_unique<QueuedScreenPop>((*it)->id(), nullptr));
        // The deque owns the entry through a unique_ptr, so this pointer survives further
        // push_backs. It must not be used after CarryOutNext, which may have destroyed the entry.
        lastAbove = static_cast<QueuedScreenPop*>(queue_.back().get());
    }
    // Copied because the callback may need the id after the screen itself has gone.
    const View::Id targetId = (*target)->id();
    bool callNow = false;
    if (include) {
        queue_.push_back(std::make_unique<QueuedScreenPop>(targetId, std::move(callback)));
    } else if (lastAbove) {
        lastAbove->callback = [callback, targetId](const View::Id&) {
            if (callback) callback(targetId);
        };
    } else {
        // The target is already on top and stays, so there is no pop to carry the callback.
        callNow = true;
    }
    CarryOutNext();
    if (callNow && callback) callback(targetId);
}

// ---- Queries ----

View* PopupManager::GetScreen(const View::Id& id) const {
    for (const auto& ref : stack_)
        if (View* v = ref.get(); v && v->id() == id) return v;
    return nullptr;
}

// Can be null with a non-empty stack when the screen at index 0 was destroyed from outside; the
// request methods prune such entries first.
View* PopupManager::GetTopScreen() const { return stack_.empty() ? nullptr : stack_[0].get(); }

View* PopupManager::GetPreScreen() const { return stack_.size() < 2 ? nullptr : stack_[1].get(); }

std::vector<View*> PopupManager::Stack() const {
    std::vector<View*> out;
    for (const auto& ref : stack_)
        if (View* v = ref.get()) out.push_back(v);
    return out;
}

bool PopupManager::InStack(const View* screen) const {
    return screen && std::any_of(stack_.begin(), stack_.end(), [&](const WeakRef<View>& r) { return r.get() == screen; });
}

View* PopupManager::Cached(const std::string& prefabName) const {
    auto it = cache_.find(prefabName);
    return it == cache_.end() ? nullptr : it->second.get();
}

bool PopupManager::HasTemplate(const View::Id& id) const {
    return Cached(id.defaultPrefabName()) || Registry().Has(TemplatePath(id.defaultPrefabName()));
}

const engine::Templates& PopupManager::Registry() const { return templates ? *templates : engine::Templates::Global(); }

// Template names always join with '/', whatever the platform.
std::string PopupManager::TemplatePath(const std::string& prefabName) const {
    return resourcePrefabDirectory.empty() ? prefabName : resourcePrefabDirectory + "/" + prefabName;
}

void PopupManager::OnUpdate() {
    // Requests and finish handlers normally drive the queue. This can resume entries left waiting
    // after a screen threw, since the catch blocks free the state without starting the next entry.
    if (state_ == State::Ready && !queue_.empty()) CarryOutNext();
}

// ---- Carrying out ----

void PopupManager::CarryOutNext() {
    if (state_ != State::Ready || queue_.empty()) return;
    // The entry leaves the queue before it runs, so screens may queue more from inside and queue_
    // holds only what still waits. The local keeps the entry, and the data handed to OnPush, alive
    // until the call returns.
    std::unique_ptr<QueuedScreen> entry = std::move(queue_.front());
    queue_.pop_front();
    if (auto* push = dynamic_cast<QueuedScreenPush*>(entry.get())) {
        CarryOutPush(*push);
    } else if (auto* pop = dynamic_cast<QueuedScreenPop*>(entry.get())) {
        CarryOutPop(*pop);
    } else {
        // Pop all: one pop per screen now in the stack, ahead of whatever was queued after it.
        EnqueuePopsOfStack();
        CarryOutNext();
    }
}

void PopupManager::EnqueuePopsOfStack() {
    std::vector<View*> screens = Stack();
    // Walks from the bottom up because push_front reverses the order: for three screens the bottom
    // one goes in first and the top one last, which leaves the top one at the front, where its pop
    // must be.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        queue_.push_front(std::make_unique<QueuedScreenPop>((*it)->id(), nullptr));
}

// Returns null when the push has to be dropped; the caller then restores the state and the pause.
// The manager, settings and id are in place before the screen sees OnPush.
View* PopupManager::LoadScreen(const View::Id& id, const std::string& prefabName) {
    const engine::Templates& reg = Registry();
    const std::string path = TemplatePath(prefabName);
    if (!reg.Has(path)) {
        Debug::LogError("[PopupManager] No screen template '" + path + "'; push of " + id.ToString() + " dropped");
        return nullptr;
    }
    engine::GameObject* go = reg.Instantiate(path, rootCanvas_.get());
    if (!go) return nullptr;
    View* view = go->GetComponent<View>();
    if (!view) {
        Debug::LogError("[PopupManager] Template '" + path + "' has no screen on its root; push of " + id.ToString() +
                        " dropped");
        // Without this the useless instance would stay under the root canvas.
        engine::GameObject::Destroy(go);
        return nullptr;
    }
    view->SetManager(this);
    view->ApplySettings(reg.Settings(path));
    view->Setup(id, prefabName);
    return view;
}

void PopupManager::CarryOutPush(QueuedScreenPush& entry) {
    // Busy from here on: a request made while the screen is set up or while the old top
    // loses focus waits for this push to finish.
    state_ = State::Push;
    View* screen = nullptr;
    auto cached = cache_.find(entry.prefabName);
    if (cached != cache_.end()) {
        screen = cached->second.get();
        // A shown screen must not stay in the cache, so the entry goes even when its screen turns
        // out to be dead; a fresh one is then built below.
        cache_.erase(cached);
        if (screen) {
            screen->transform().SetAsLastSibling();
            screen->gameObject()->SetActive(true);
        }
    }
    if (!screen) screen = LoadScreen(entry.id, entry.prefabName);
    if (!screen) {
        state_ = State::Ready;
        // Undoes the pause raised by QueuePush, unless other screens in the stack still need it.
        if (stack_.empty()) isPauseGame->Set(false);
        CarryOutNext();
        return;
    }

    // Has to precede the insert, after which GetTopScreen would return the new screen.
    if (View* top = GetTopScreen()) top->OnFocusLost();
    // On the stack before OnPush, so a pop requested from inside OnPush finds this screen on top.
    // The callback is stored beforehand too, as OnPush may finish the push before it returns.
    stack_.insert(stack_.begin(), WeakRef<View>(screen));
    activePushCallback_ = std::move(entry.callback);

    // OnPush can run arbitrary callbacks, among them ones that destroy this manager, so it is
    // checked through a weak reference afterwards.
    WeakRef<PopupManager> self(this);
    // The handler has to unsubscribe itself, yet its id is known only once Subscribe returns; the
    // shared token lets it read the id later.
    auto token = std::make_shared<engine::SubscriptionId>(0);
    *token = screen->onPushFinished.Subscribe([self, token](View* v) {
        v->onPushFinished.Unsubscribe(*token);
        if (PopupManager* m = self.get()) m->HandlePushFinished(v);
    });
    try {
        screen->OnPush(entry.data ? &*entry.data : nullptr);
    } catch (...) {
        // A screen that threw before finishing its push must not leave the stack busy for ever.
        if (self.get() && state_ == State::Push) {
            screen->onPushFinished.Unsubscribe(*token);
            activePushCallback_ = nullptr;
            state_ = State::Ready;
        }
        throw;
    }

    // A screen that has already left the stack (it popped itself, or a callback popped it)
    // must not pause the game, take the coin counter or get the focus.
    if (!self.get() || !InStack(screen)) return;
    // Raised again because a pop ahead of this push may have emptied the stack and lowered the
    // flag since the request.
    isPauseGame->Set(true);
    if (uiCoin) {
        if (screen->IsShowCoin())
            uiCoin->Forcus();
        else
            uiCoin->UnForcus();
    }
    if (queue_.empty()) screen->OnFocus();
}

void PopupManager::HandlePushFinished(View* screen) {
    // Ready comes first, so a request made from the callback runs at once. The callback is moved
    // out and the member cleared because such a request may store its own there.
    state_ = State::Ready;
    PushedDelegate cb = std::move(activePushCallback_);
    activePushCallback_ = nullptr;
    if (cb) cb(screen);
    CarryOutNext();
}

void PopupManager::CarryOutPop(QueuedScreenPop& entry) {
    View* top = GetTopScreen();
    const View::Id topId = top ? top->id() : View::Id{};
    // Thrown before state_ changes, so the manager stays Ready and just this entry is lost. An
    // empty stack counts as a mismatch with any real id.
    if (topId != entry.id) {
        const std::string topText = top ? topId.ToString() : "null";
        throw ScreenError("The top screen does not match the queued pop. TopScreen: " + topText +
                          ", QueuedPop: " + entry.id.ToString());
    }
    state_ = State::Pop;
    top->OnFocusLost();
    // The screen leaves the stack before OnPop, so a Despawn from then on disposes of it at once
    // instead of being put off.
    stack_.erase(stack_.begin());
    if (stack_.empty()) {
        isPauseGame->Set(false);
    } else if (queue_.empty()) {
        if (View* next = GetTopScreen()) next->OnFocus();
    }

    activePopCallback_ = std::move(entry.callback);
    WeakRef<PopupManager> self(this);
    auto token = std::make_shared<engine::SubscriptionId>(0);
    *token = top->onPopFinished.Subscribe([self, token](View* v) {
        v->onPopFinished.Unsubscribe(*token);
        if (PopupManager* m = self.get()) m->HandlePopFinished(v);
    });
    try {
        top->OnPop();
    } catch (...) {
        if (self.get() && state_ == State::Pop) {
            top->onPopFinished.Unsubscribe(*token);
            activePopCallback_ = nullptr;
            state_ = State::Ready;
        }
        throw;
    }
}

void PopupManager::HandlePopFinished(View* screen) {
    // Picks up a Despawn that was put off while the screen was in the stack. A screen that
    // despawns itself is otherwise left alone.
    const bool asked = std::any_of(despawnOnLeave_.begin(), despawnOnLeave_.end(),
                                   [&](const WeakRef<View>& r) { return r.get() == screen; });
    if (!screen->DespawnsItself() || asked) Despawn(screen);
    // Follows the disposal, so a callback that pushes the same popup can already find a kept
    // instance in the cache.
    state_ = State::Ready;
    PoppedDelegate cb = std::move(activePopCallback_);
    activePopCallback_ = nullptr;
    const View::Id id = screen->id();
    if (cb) cb(id);
    CarryOutNext();
}

// ---- Screens ----

void PopupManager::Despawn(View* screen) {
    if (!screen || screen->IsDestroyed()) return;
    if (InStack(screen)) {
        // Disposing of it now would leave the stack holding a dead screen.
        if (std::none_of(despawnOnLeave_.begin(), despawnOnLeave_.end(),
                         [&](const WeakRef<View>& r) { return r.get() == screen; }))
            despawnOnLeave_.emplace_back(screen);
        return;
    }
    DisposeNow(screen);
}

void PopupManager::DisposeNow(View* screen) {
    // Forgets the fulfilled request along with dead references; otherwise a kept screen shown
    // again would still carry the old request when it next leaves.
    despawnOnLeave_.erase(std::remove_if(despawnOnLeave_.begin(), despawnOnLeave_.end(),
                                         [&](const WeakRef<View>& r) { return !r.get() || r.get() == screen; }),
                          despawnOnLeave_.end());
    if (screen->keepCached) {
        // A kept screen waits in the cache without tweens or delayed calls of its last showing.
        if (engine::Engine* e = engine::Engine::Current()) e->CancelObject(screen->gameObject());
        screen->gameObject()->SetActive(false);
        auto it = cache_.find(screen->PrefabName());
        // A living instance already cached under this name keeps its place; a dead one is
        // replaced.
        if (it == cache_.end() || !it->second.get()) cache_[screen->PrefabName()] = WeakRef<View>(screen);
    } else {
        engine::GameObject::Destroy(screen->gameObject());
    }
}

// Run at the start of each request so that index 0 is a living screen. Losing the last screen this
// way must lower the pause too, as no pop will follow to do it.
void PopupManager::PruneDead() {
    auto dead = [](const WeakRef<View>& r) { return !r.get(); };
    if (std::any_of(stack_.begin(), stack_.end(), dead)) {
        Debug::LogWarning("[PopupManager] A screen was destroyed while in the stack; dropping it");
        stack_.erase(std::remove_if(stack_.begin(), stack_.end(), dead), stack_.end());
        if (stack_.empty()) isPauseGame->Set(false);
    }
}

void PopupManager::SetBlackMask(bool on) {
    if (black_mask) black_mask->SetActive(on);
}

void PopupManager::SetInteractableMask(bool on) {
    if (interactableMask) interactableMask->SetActive(on);
}

// ---- Debug texts ----

void PopupManager::DebugPrintStack(const std::string& eventMessage) const {
    std::string text = eventMessage.empty() ? "" : eventMessage + "\n";
    text += "[UIManager Screen Stack]";
    // Listed from the top down.
    for (View* v : Stack()) text += "\n" + v->id().ToString();
    Debug::Log(text);
}

void PopupManager::DebugPrintQueue(const std::string& eventMessage) const {
    std::string text = eventMessage.empty() ? "" : eventMessage + "\n";
    text += "[UIManager Screen Queue]";
    for (const auto& e : queue_) text += "\n" + e->ToString();
    Debug::Log(text);
}

void PopupManager::DebugPrintCache(const std::string& eventMessage) const {
    std::string text = eventMessage.empty() ? "" : eventMessage + "\n";
    text += "[UIManager Screen Cache]";
    // Names come out sorted, as the map keeps them; entries whose screen was destroyed are passed
    // over.
    for (const auto& [name, ref] : cache_)
        if (ref.get()) text += "\n" + name;
    Debug::Log(text);
}

}  // namespace game
