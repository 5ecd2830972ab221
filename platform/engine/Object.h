#pragma once
// Scene objects, their transforms and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Events.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Component;
class Scene;
struct TriggerContact;

// Bumped on every transform, hierarchy or active-flag change anywhere, so caches
// (world shapes, layout) can tell whether anything moved.
struct ChangeStamp {
    static inline uint64_t value = 1;
    static void Bump() { ++value; }
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) { localPos_ = p; Touch(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
    // z rotation in degrees.
    float localRotation() const { return localEuler_.z; }
    void SetLocalRotation(float zDeg) { localEuler_.z = zDeg; Touch(); }
    // Full Euler angles; only z takes part in 2D drawing and collision.
    void SetLocalEuler(Vec3 e) { localEuler_ = e; Touch(); }
    // The Euler angles as set, without the read-back wrap (to restore a pose exactly).
    Vec3 localEulerRaw() const { return localEuler_; }
    // Read back as the engine does from its quaternion: x in 0..360 as wrap360(asin(sin x)).
    Vec3 localEulerAngles() const;

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    float rotation() const;  // world z rotation, degrees
    void SetRotation(float worldZDeg);
    Vec3 lossyScale() const;

    Affine2 LocalMatrix() const {
        return Affine2::TRS({localPos_.x, localPos_.y}, localEuler_.z, {localScale_.x, localScale_.y});
    }
    Affine2 LocalToWorldMatrix() const;
    Affine2 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformDirection(Vec2 localDir) const;  // rotation only
    Vec2 TransformVector(Vec2 localVec) const { return LocalToWorldMatrix().ApplyVector(localVec); }

    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* t) const;

    // ChangeStamp value of this transform's own last change (local pose or parent), so a
    // cache can walk its parent chain instead of redoing everything on any change.
    uint64_t lastChange() const { return lastChange_; }
    void Touch() {
        ChangeStamp::Bump();
        lastChange_ = ChangeStamp::value;
    }

private:
    GameObject* owner_;
    uint64_t lastChange_ = 0;
    Vec3 localPos_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

// A component's owner-bound listeners (Subscribe(fn, this)) end right after its OnDestroy.
class Component : public SubscriptionOwner {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return go_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    // Weak liveness for references that may outlive the component.
    std::weak_ptr<void> LifeToken() const { return life_; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(const TriggerContact& /*contact*/) {}

    // Routines run on this component and stop when it is destroyed or its object
    // leaves the hierarchy's active state.
    RoutineHandle StartCoroutine(Routine r);
    RoutineHandle StartCoroutine(const std::string& name, Routine r);
    void StopCoroutine(const RoutineHandle& h);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class GameObject {
public:
    // Builds an object under parent, or a root of the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    static void Destroy(GameObject* go);
    static void Destroy(Component* c);
    static void DontDestroyOnLoad(GameObject* go);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    std::weak_ptr<void> LifeToken() const { return life_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* Find(const std::string& path) const;  // "a/b/c" below this object
    void SetParent(GameObject* p, bool worldPositionStays = true);
    Scene* scene() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit GameObject(const std::string& name);
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <typename T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}

// A reference that reads null once its object or component is gone.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : ptr_(p) {
        if (p) token_ = p->LifeToken();
    }
    T* get() const { return (ptr_ && !token_.expired() && !ptr_->IsDestroyed()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
