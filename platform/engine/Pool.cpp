/*
 * Keeps the registry of template factories and a pool of objects built from them. Spawn and
 * SpawnLocal normalise the name, get an inactive object from Take, pose it under its parent and
 * finish in Activate; Despawn runs the hooks, deactivates the object and parks it for a later
 * Take. Two tables carry the state: entries_, keyed by object address, says what is pooled and
 * what is out, and states_, keyed by normalised name, holds the parked list and the template's own
 * rotation.
 */
#include "platform/engine/Pool.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {

// ---- Templates ----

Templates& Templates::Global() {
    static Templates global;
    return global;
}

std::string Templates::Normalize(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

void Templates::Register(const std::string& name, TemplateFactory build, TemplateSettings settings) {
    std::string key = Normalize(name);
    if (!build) {
        Debug::LogError("Templates: '" + key + "' registered without a factory");
        return;
    }
    if (entries_.count(key)) Debug::LogWarning("Templates: '" + key + "' registered again; the new factory replaces it");
    entries_[key] = Entry{std::move(build), std::move(settings)};
}

bool Templates::Has(const std::string& name) const { return entries_.count(Normalize(name)) > 0; }

const TemplateSettings& Templates::Settings(const std::string& name) const {
    static const TemplateSettings empty;
    auto it = entries_.find(Normalize(name));
    return it == entries_.end() ? empty : it->second.settings;
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) const {
    std::string key = Normalize(name);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Debug::LogError("Templates: no template named '" + key + "'");
        return nullptr;
    }
    GameObject* go = it->second.build(parent);
    if (!go) {
        Debug::LogError("Templates: the factory of '" + key + "' built nothing");
        return nullptr;
    }
    // A factory may have put its root somewhere other than the requested parent.
    if (go->parent() != parent) go->SetParent(parent, false);
    return go;
}

std::vector<std::string> Templates::Names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries_) out.push_back(k);
    return out;
}

// ---- ObjectPool ----

ObjectPool& ObjectPool::Get() { return Engine::Get().System<ObjectPool>(); }

ObjectPool::ObjectPool(const Templates* templates) : templates_(templates ? templates : &Templates::Global()) {}

GameObject* ObjectPool::ParkingRoot() {
    if (GameObject* r = root_.get()) return r;
    GameObject* r = GameObject::Create("ObjectPool");
    r->SetActive(false);
    root_ = r;
    return r;
}

ObjectPool::Entry* ObjectPool::Find(const GameObject* obj) {
    auto it = entries_.find(obj);
    if (it == entries_.end()) return nullptr;
    if (!it->second.ref.get()) {
        // Destroyed; the address may since belong to another object.
        entries_.erase(it);
        return nullptr;
    }
    return &it->second;
}

const ObjectPool::Entry* ObjectPool::Find(const GameObject* obj) const {
    auto it = entries_.find(obj);
    // The const form cannot erase, so it reports a dead entry as absent and leaves it for the
    // other overload or PruneDead.
    return it == entries_.end() || !it->second.ref.get() ? nullptr : &it->second;
}

bool ObjectPool::IsPooled(const GameObject* obj) const { return Find(obj) != nullptr; }

bool ObjectPool::IsSpawned(const GameObject* obj) const {
    const Entry* e = Find(obj);
    return e && e->spawned;
}

int ObjectPool::ParkedCount(const std::string& templateName) const {
    auto it = states_.find(Templates::Normalize(templateName));
    if (it == states_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.parked.begin(), it->second.parked.end(),
                                          [](const WeakRef<GameObject>& r) { return r.get() != nullptr; }));
}

void ObjectPool::PruneDead() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.ref.get() ? std::next(it) : entries_.erase(it);
}

GameObject* ObjectPool::Take(const std::string& name) {
    if (!templates_->Has(name)) {
        Debug::LogError("ObjectPool: no template named '" + name + "'");
        return nullptr;
    }
    // A std::map reference stays valid while other keys are added, so a factory that itself spawns
    // from the pool does not break it.
    TemplateState& state = states_[name];
    while (!state.parked.empty()) {
        GameObject* go = state.parked.back().get();
        state.parked.pop_back();
        if (!go) continue;  // destroyed while parked (scene change)
        // Parked references that have no live entry, or whose object is already out, are dropped
        // here, so one object is not handed to two callers.
        if (Entry* e = Find(go); e && !e->spawned) return go;
    }
    PruneDead();
    GameObject* go = templates_->Instantiate(name, ParkingRoot());
    if (!go) return nullptr;
    // Read from the first instance built, before Spawn overwrites its rotation; a reused instance
    // no longer shows what the template had.
    if (!state.ownEulerKnown) {
        state.ownEuler = go->transform().localEulerRaw();
        state.ownEulerKnown = true;
    }
    go->SetActive(false);  // no hooks: the parking root is inactive
    // Replaces any entry still filed under this address, which a destroyed object may have had
    // before.
    entries_.insert_or_assign(go, Entry{name, WeakRef<GameObject>(go), false});
    return go;
}

void ObjectPool::Activate(GameObject* obj, bool firstSibling) {
    if (firstSibling) obj->transform().SetAsFirstSibling();
    // The flag goes up before activation, so code that runs in SetActive already sees IsSpawned as
    // true and can despawn the object. Requires a live entry, which Take has just ensured.
    Find(obj)->spawned = true;
    obj->SetActive(true);
    for (IPoolable* p : obj->GetComponentsInChildren<IPoolable>(true)) p->OnSpawned();
}

GameObject* ObjectPool::Spawn(const std::string& templateName, Vec3 worldPos, SpawnRotation rotation,
                              GameObject* parent, bool firstSibling) {
    std::string name = Templates::Normalize(templateName);
    GameObject* go = Take(name);
    if (!go) return nullptr;
    Transform& t = go->transform();
    // The parent comes before the pose: a world position set earlier would shift when the object
    // moved under another parent.
    go->SetParent(parent, false);
    t.SetPosition(worldPos);
    if (rotation == SpawnRotation::Template) {
        t.SetLocalEuler(states_[name].ownEuler);
    } else {
        t.SetLocalEuler({0, 0, 0});
        t.SetRotation(0);
    }
    Activate(go, firstSibling);
    return go;
}

GameObject* ObjectPool::SpawnLocal(const std::string& templateName, GameObject* parent, SpawnRotation rotation,
                                   bool firstSibling) {
    std::string name = Templates::Normalize(templateName);
    GameObject* go = Take(name);
    if (!go) return nullptr;
    Transform& t = go->transform();
    go->SetParent(parent, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEuler(rotation == SpawnRotation::Template ? states_[name].ownEuler : Vec3{0, 0, 0});
    Activate(go, firstSibling);
    return go;
}

void ObjectPool::Despawn(GameObject* obj) {
    if (!obj) return;
    Entry* e = Find(obj);
    if (!e) {
        if (obj->IsDestroyed()) return;
        Debug::LogWarning("ObjectPool: '" + obj->name() + "' was not spawned from the pool; destroying it");
        GameObject::Destroy(obj);
        return;
    }
    if (!e->spawned) return;  // already back: objects with two owners despawn twice
    // Cleared before the hooks, so a hook that despawns the same object again returns at the check
    // above.
    e->spawned = false;
    std::string templ = e->templ;  // hooks below may spawn and rehash the table
    WeakRef<GameObject> ref(obj);
    for (IPoolable* p : obj->GetComponentsInChildren<IPoolable>(true)) p->OnDespawned();
    // A hook may have destroyed the object; deactivation and cancelling can do so too, hence the
    // second check below.
    if (!ref) return;
    obj->SetActive(false);
    Engine::Get().CancelObject(obj);
    if (!ref || obj->IsDestroyed()) return;
    obj->SetParent(ParkingRoot(), false);
    // Listed last, once the object is inactive and under the parking root, because from here on
    // Take may hand it out again.
    states_[templ].parked.push_back(ref);
}

void ObjectPool::DespawnAll(GameObject* parent) {
    if (!parent) return;
    // Collected first, since each Despawn moves a child away and changes the list being walked.
    // The references are weak because one object's hooks may destroy another target.
    std::vector<WeakRef<GameObject>> targets;
    for (const auto& ch : parent->children())
        if (IsSpawned(ch.get())) targets.emplace_back(ch.get());
    for (auto& r : targets)
        if (GameObject* g = r.get()) Despawn(g);
}

}  // namespace engine
