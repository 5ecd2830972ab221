/*
 * Implements the object tree: placement, ownership and component life cycle. A parent's child list
 * or a scene's root list owns each object, while parent and scene links are raw pointers, so
 * moving an object means moving its owner and mending the links. Transforms hold local values and
 * derive world values by walking up the parents. SetEnabled, AttachComponent and PropagateActive
 * run the hooks, with flags on the component so that Awake is not repeated. Destruction, starts
 * and coroutines are handed to Engine.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty segments are skipped, so "/a//b/" gives "a" and "b". The last segment sets start to
    // size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* go, Scene* scene);
}  // namespace

// ---- Transform ----

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }

Vec3 Transform::localEulerAngles() const {
    // Taking the arcsine of the sine folds x into -90 to 90 before wrapping: 120 reads back as 60,
    // and -30 as 330. The y and z angles are only wrapped.
    float x = std::asin(std::sin(localEuler_.x * kDeg2Rad)) * kRad2Deg;
    return {mathf::Wrap360(x), mathf::Wrap360(localEuler_.y), mathf::Wrap360(localEuler_.z)};
}

Affine2 Transform::LocalToWorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Ancestors are multiplied on the left, so a point passes through its own local map first and
    // the root's last.
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
    return m;
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with unequal
// scales it does not describe the true world shape.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) {
        Vec3 ps = p->transform().localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

namespace {
// World depth of a parent chain: depth adds, scaled by the parents' z scale.
void ParentDepth(const GameObject* parent, float& z, float& scaleZ) {
    // Walk up: each ancestor adds its own depth and scales what lies below it.
    z = 0;
    scaleZ = 1;
    for (const GameObject* p = parent; p; p = p->parent()) {
        const Transform& t = p->transform();
        // Here z is still the depth relative to p. With a parent at depth 3, scale 4, and a
        // grandparent at depth 10, scale 2, z goes 3, then 10 + 2 * 3 = 16, and scaleZ ends at 8.
        z = t.localPosition().z + t.localScale().z * z;
        scaleZ *= t.localScale().z;
    }
}
}  // namespace

Vec3 Transform::position() const {
    Affine2 m = LocalToWorldMatrix();
    float pz, psz;
    ParentDepth(owner_->parent(), pz, psz);
    // Only the ancestors' scale applies to the object's own depth; its own z scale affects what
    // lies below it.
    return {m.tx, m.ty, pz + localPos_.z * psz};
}

void Transform::SetPosition(Vec3 world) {
    float pz, psz;
    ParentDepth(owner_->parent(), pz, psz);
    Vec2 local{world.x, world.y};
    // Under a parent with a zero x or y scale the inverse is all zeros, so the local x and y
    // become 0.
    if (owner_->parent()) local = owner_->parent()->transform().LocalToWorldMatrix().Inverse().Apply(local);
    // When the ancestors flatten depth, no local value could reach the requested one, so the
    // present local depth is kept.
    float lz = std::fabs(psz) > 1e-12f ? (world.z - pz) / psz : localPos_.z;
    SetLocalPosition({local.x, local.y, lz});
}

float Transform::rotation() const {
    float r = localEuler_.z;
    // The sum is not wrapped, so 200 under 200 gives 400. Scale plays no part, not even a negative
    // one.
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().localEuler_.z;
    return r;
}

void Transform::SetRotation(float worldZDeg) {
    float pr = owner_->parent() ? owner_->parent()->transform().rotation() : 0.0f;
    SetLocalRotation(worldZDeg - pr);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = LocalToWorldMatrix().Apply({local.x, local.y});
    Vec3 wp = position();
    float sz = lossyScale().z;
    return {p.x, p.y, wp.z + local.z * sz};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = LocalToWorldMatrix().Inverse().Apply({world.x, world.y});
    Vec3 wp = position();
    float sz = lossyScale().z;
    // A flattened depth cannot be undone, so the local depth is reported as 0.
    return {p.x, p.y, std::fabs(sz) > 1e-12f ? (world.z - wp.z) / sz : 0.0f};
}

// Applies only the summed z rotation, so the length of d is kept whatever the scales are.
Vec2 Transform::TransformDirection(Vec2 d) const {
    float r = rotation() * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int i) const {
    const auto& ch = owner_->children();
    if (i < 0 || i >= static_cast<int>(ch.size())) return nullptr;
    return &ch[i]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = owner_->Find(path);
    return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(owner_, owner_->scene());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(owner_, owner_->scene());
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index means the final position, so one past the end is pulled back to the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    auto item = std::move(list[cur]);
    // Only the owning pointer moves, so raw pointers to the object stay valid. Moving A from 0 to
    // 2 in A B C D leaves B C D here, and the insert gives B C A D.
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(item));
    ChangeStamp::Bump();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(owner_, owner_->scene()).size()) - 1); }

bool Transform::IsChildOf(const Transform* t) const {
    // The walk starts at the object itself, so a transform counts as a child of itself.
    for (const GameObject* g = owner_; g; g = g->parent())
        if (&g->transform() == t) return true;
    return false;
}

// ---- Component ----

Component::~Component() = default;

// go_ is not checked, so the component must already have been attached to an object.
Transform& Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && go_ && go_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The new flag is kept even while the object is inactive; PropagateActive reads it when the
    // object comes alive.
    if (!go_ || !go_->activeInHierarchy() || destroyed_) return;
    if (e) {
        if (!awoken_) {
            // Set before the hook runs, so that a hook which toggles the component cannot trigger
            // Awake a second time.
            awoken_ = true;
            Awake();
        }
        if (!enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
        }
        if (!started_) Engine::Get().ScheduleStart(this);
    } else if (enabledCalled_) {
        // OnDisable runs only to match an earlier OnEnable.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine r) { return Engine::Get().StartRoutine(this, std::move(r), ""); }
RoutineHandle Component::StartCoroutine(const std::string& name, Routine r) {
    return Engine::Get().StartRoutine(this, std::move(r), name);
}
void Component::StopCoroutine(const RoutineHandle& h) {
    if (h.state()) Engine::Get().StopRoutine(h.state());
}
void Component::StopCoroutine(const std::string& name) { Engine::Get().StopRoutinesOf(this, &name); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

// ---- GameObject ----

GameObject::GameObject(const std::string& name) : name_(name), transform_(this) {}

// Destroys the children before this object's own components, while its other members still exist.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

namespace {
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* go, Scene* scene) {
    // The owning lists are exposed as const, hence the cast. An object without a parent needs a
    // valid scene.
    if (go->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->parent()->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->roots());
}
}  // namespace

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine& e = Engine::Get();
    std::unique_ptr<GameObject> go(new GameObject(name));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        // A child takes its parent's scene, even when another scene is active.
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(go));
    } else {
        raw->scene_ = e.activeScene();
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(raw->scene_->roots()).push_back(std::move(go));
    }
    ChangeStamp::Bump();
    return raw;
}

void GameObject::Destroy(GameObject* go) {
    if (go) Engine::Get().QueueDestroy(go);
}
void GameObject::Destroy(Component* c) {
    if (c) Engine::Get().QueueDestroy(c);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Engine& e = Engine::Get();
    while (go->parent_) go = go->parent_;  // the whole root moves
    if (go->scene_ == e.persistentScene()) return;
    auto& from = const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->scene_->roots());
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object along with
    // its entry.
    auto owned = std::move(*it);
    from.erase(it);
    Scene* ps = e.persistentScene();
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Every descendant carries its own scene pointer, so the whole subtree is walked to keep
        // them in step.
        g->scene_ = ps;
        for (auto& c : g->children_) stack.push_back(c.get());
    }
    const_cast<std::vector<std::unique_ptr<GameObject>>&>(ps->roots()).push_back(std::move(owned));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Compared before and after the flip, since an object under an inactive ancestor can change
    // its own flag without any effect that hooks should see.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    ChangeStamp::Bump();
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    Engine& e = Engine::Get();
    // Snapshot: hooks may add components or children.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // A hook run earlier in this loop may have marked this component as destroyed.
        if (c->destroyed_) continue;
        if (nowActive) {
            // Awake runs on first activation even for a disabled component; OnEnable below waits
            // for the enabled flag.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Activity is tested again because Awake may have switched the object off.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (!c->started_) e.ScheduleStart(c);
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Deactivating the object stops its coroutines; SetEnabled(false) makes no such call.
            e.StopRoutinesOf(c);
        }
    }
    // Taken after the component hooks, so children they added are included, and parents' hooks run
    // before their children's.
    std::vector<GameObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    // A child that is switched off itself was inactive before and remains so, so its whole subtree
    // is skipped.
    for (GameObject* ch : kids)
        if (ch->activeSelf_) ch->PropagateActive(nowActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Linked and stored before the hooks run, so Awake can already use the object.
    raw->go_ = this;
    components_.push_back(std::move(c));
    // Under an inactive object nothing runs yet; PropagateActive calls Awake later.
    if (!activeInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component or deactivated the object, so all three
    // are tested again.
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy()) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
    Engine::Get().ScheduleStart(raw);
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    // Each step takes the first child with that name that is not destroyed, inactive ones
    // included. An empty path returns this object.
    for (const auto& part : SplitPath(path)) {
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroyed_) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Climbs from the new parent to its root; meeting this object there would close a loop and
    // make every upward walk endless.
    for (GameObject* g = p; g; g = g->parent_)
        if (g == this) {
            Debug::LogError("SetParent: cannot parent an object under itself");
            return;
        }
    // World values must be read while the old parent chain is still in place.
    Vec3 wp = transform_.position();
    float wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();
    bool was = activeInHierarchy();

    // SiblingList picks the list through parent_, so this has to come before parent_ is changed.
    auto& from = SiblingList(this, scene_);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& q) { return q.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    parent_ = p;
    Scene* newScene = p ? p->scene_ : (scene_ ? scene_ : Engine::Get().activeScene());
    if (newScene != scene_) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = newScene;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
    }
    if (p)
        p->children_.push_back(std::move(owned));
    else
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene_->roots()).push_back(std::move(owned));

    if (worldPositionStays) {
        // These setters work against the new chain, so parent_ must already be set. Without this
        // block the local values stay and the object shifts with its new parent.
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vec3 ps = p ? p->transform_.lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3; for a parent scale near
        // zero the old local value is kept.
        auto div = [](float w, float s, float keep) { return std::fabs(s) > 1e-12f ? w / s : keep; };
        Vec3 ls = transform_.localScale();
        transform_.SetLocalScale({div(ws.x, ps.x, ls.x), div(ws.y, ps.y, ls.y), div(ws.z, ps.z, ls.z)});
    }
    transform_.Touch();  // a new parent chain
    // Hooks run last, once links, lists and placement agree, because they may read or change the
    // tree.
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

}  // namespace engine
