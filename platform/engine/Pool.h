#pragma once
// Templates: named factories that build an object tree in code, with a few settings
// per template. ObjectPool: spawns objects from templates and takes them back, reusing
// inactive instances.
//
// Parking: a despawned object is deactivated and moved under "ObjectPool", an inactive
// root of the active scene, keeping its local pose and scale. A scene change destroys
// that root with everything parked there; the pool builds new instances afterwards.
// Fresh instances are built under the same inactive root, so their Awake and OnEnable
// run only once they stand where they were asked to, as on reuse.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

// Per-template settings, read by whoever uses the template ("keepCached", "showEffect",
// "showCoin", "duration" ...). A read through another type gives the default.
class TemplateSettings {
public:
    using Value = std::variant<bool, double, std::string>;

    TemplateSettings& Set(const std::string& key, bool v) { return Put(key, v); }
    TemplateSettings& Set(const std::string& key, double v) { return Put(key, v); }
    TemplateSettings& Set(const std::string& key, int v) { return Put(key, static_cast<double>(v)); }
    TemplateSettings& Set(const std::string& key, const std::string& v) { return Put(key, v); }
    TemplateSettings& Set(const std::string& key, const char* v) { return Put(key, std::string(v ? v : "")); }

    bool Has(const std::string& key) const { return values_.count(key) > 0; }
    bool GetBool(const std::string& key, bool def = false) const { return Get<bool>(key, def); }
    double GetNumber(const std::string& key, double def = 0.0) const { return Get<double>(key, def); }
    std::string GetString(const std::string& key, const std::string& def = "") const {
        return Get<std::string>(key, def);
    }

private:
    TemplateSettings& Put(const std::string& key, Value v) {
        values_[key] = std::move(v);
        return *this;
    }
    template <typename T>
    T Get(const std::string& key, const T& def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    std::map<std::string, Value> values_;
};

// Builds the template's root object under `parent` (null: a root of the active scene)
// and returns it.
using TemplateFactory = std::function<GameObject*(GameObject* parent)>;

class Templates {
public:
    // The process-wide registry the game fills at start-up.
    static Templates& Global();

    // Names are "folder/name"; a '\' is taken as '/'. Registering a name again
    // replaces the earlier factory (logged).
    void Register(const std::string& name, TemplateFactory build, TemplateSettings settings = {});
    bool Has(const std::string& name) const;
    // Empty settings for an unknown name.
    const TemplateSettings& Settings(const std::string& name) const;
    // A new tree under parent, or null (logged) for an unknown name or a factory that built nothing.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr) const;
    std::vector<std::string> Names() const;
    void Clear() { entries_.clear(); }

    static std::string Normalize(std::string name);

private:
    struct Entry {
        TemplateFactory build;
        TemplateSettings settings;
    };
    std::map<std::string, Entry> entries_;
};

// Optional hooks for components of pooled objects; called on every component of the
// tree (inactive ones too) after activation on spawn, and before deactivation on despawn.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

enum class SpawnRotation {
    Identity,  // no rotation: world identity for Spawn, local identity for SpawnLocal
    Template,  // the template's own local rotation
};

class ObjectPool : public EngineSystem {
public:
    // The pool of the current engine (made on first use) over Templates::Global().
    static ObjectPool& Get();

    explicit ObjectPool(const Templates* templates = nullptr);
    void UseTemplates(const Templates* templates) { templates_ = templates ? templates : &Templates::Global(); }

    // Takes an inactive instance of the template (the last one despawned) or builds one,
    // puts it under parent (null: a scene root) at the world position with the asked
    // rotation, keeping the scale it had, and activates it. Null (logged) for an unknown
    // template. A reused object keeps the rest of its state from its last life.
    GameObject* Spawn(const std::string& templateName, Vec3 worldPos, SpawnRotation rotation = SpawnRotation::Identity,
                      GameObject* parent = nullptr, bool firstSibling = false);
    // The same at the parent's local origin with unit scale.
    GameObject* SpawnLocal(const std::string& templateName, GameObject* parent,
                           SpawnRotation rotation = SpawnRotation::Identity, bool firstSibling = false);

    // Returns a spawned object: OnDespawned hooks, deactivation (OnDisable, routines
    // stop), then its tweens and bound delayed calls are cancelled and it is parked.
    // Despawning an object that is already back (or destroyed) does nothing; an object
    // the pool never made is destroyed with a warning.
    void Despawn(GameObject* obj);
    // Despawns every spawned pooled object directly under parent.
    void DespawnAll(GameObject* parent);

    bool IsPooled(const GameObject* obj) const;   // made by this pool and still alive
    bool IsSpawned(const GameObject* obj) const;  // pooled and out in play
    int ParkedCount(const std::string& templateName) const;
    GameObject* ParkingRoot();  // made on demand

private:
    struct Entry {
        std::string templ;
        WeakRef<GameObject> ref;
        bool spawned = false;
    };
    struct TemplateState {
        std::vector<WeakRef<GameObject>> parked;  // last despawned at the back
        Vec3 ownEuler{};
        bool ownEulerKnown = false;
    };
    GameObject* Take(const std::string& name);
    Entry* Find(const GameObject* obj);
    const Entry* Find(const GameObject* obj) const;
    void Activate(GameObject* obj, bool firstSibling);
    void PruneDead();

    const Templates* templates_;
    WeakRef<GameObject> root_;
    std::unordered_map<const GameObject*, Entry> entries_;
    std::map<std::string, TemplateState> states_;
};

}  // namespace engine
