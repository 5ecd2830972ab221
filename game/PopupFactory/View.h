#pragma once
// Base of every screen on the popup stack, with its identifier and the argument bag
// handed to a pushed screen.
#include <any>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

namespace engine {
class TemplateSettings;
}

namespace game {

class PopupManager;

// The one error type of the screen stack: bad arguments and pops that miss the top.
class ScreenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Short readable name of a type for error texts ("int", "BoosterType").
std::string ShortTypeName(const std::type_info& t);

class View : public engine::Component {
public:
    // A screen's identifier. Equal when the names are equal; the default-made id is the
    // null id, equal only to another null id.
    class Id {
    public:
        Id() = default;
        explicit Id(std::string name) : name_(name), defaultPrefabName_(std::move(name)), null_(false) {}
        Id(std::string name, std::string defaultPrefabName)
            : name_(std::move(name)), defaultPrefabName_(std::move(defaultPrefabName)), null_(false) {}

        const std::string& name() const { return name_; }
        const std::string& defaultPrefabName() const { return defaultPrefabName_; }
        bool IsNull() const { return null_; }
        const std::string& ToString() const { return name_; }

        bool operator==(const Id& o) const {
            if (null_ || o.null_) return null_ == o.null_;
            return name_ == o.name_;
        }
        bool operator!=(const Id& o) const { return !(*this == o); }

    private:
        std::string name_;
        std::string defaultPrefabName_;
        bool null_ = true;
    };

    // Key-value arguments of a push.
    class Data {
    public:
        Data() = default;
        explicit Data(std::size_t capacity) { data_.reserve(capacity); }

        // A key already present is an error (ScreenError).
        template <typename T>
        Data& Add(const std::string& key, T value) {
            if (data_.count(key)) throw ScreenError("An item with the same key has already been added. Key: " + key);
            if constexpr (std::is_convertible_v<T, const char*>)
                data_.emplace(key, std::string(value));
            else
                data_.emplace(key, std::any(std::move(value)));
            return *this;
        }

        // Throws "No object found for key '<key>'" when missing.
        const std::any& Get(const std::string& key) const {
            auto it = data_.find(key);
            if (it == data_.end()) throw ScreenError("No object found for key '" + key + "'");
            return it->second;
        }
        // Throws the missing-key error, or "Could not cast data object '<key>' to type '<T>'".
        template <typename T>
        T Get(const std::string& key) const {
            return Cast<T>(key, Get(key));
        }
        bool TryGet(const std::string& key, std::any& value) const {
            auto it = data_.find(key);
            if (it == data_.end()) return false;
            value = it->second;
            return true;
        }
        // False and T{} when missing; a value of another type throws the cast error.
        template <typename T>
        bool TryGet(const std::string& key, T& value) const {
            auto it = data_.find(key);
            if (it == data_.end()) {
                value = T{};
                return false;
            }
            value = Cast<T>(key, it->second);
            return true;
        }
        bool Has(const std::string& key) const { return data_.count(key) > 0; }
        std::size_t Count() const { return data_.size(); }

    private:
        template <typename T>
        static T Cast(const std::string& key, const std::any& v) {
            if (const T* p = std::any_cast<T>(&v)) return *p;
            throw ScreenError("Could not cast data object '" + key + "' to type '" + ShortTypeName(typeid(T)) + "'");
        }
        std::unordered_map<std::string, std::any> data_;
    };

    using ScreenDelegate = std::function<void(View*)>;

    const Id& id() const { return id_; }
    void SetId(Id id) { id_ = std::move(id); }
    const std::string& PrefabName() const { return prefabName_; }
    void SetPrefabName(std::string name) { prefabName_ = std::move(name); }

    // A popped screen stays in the manager's cache instead of being destroyed.
    bool keepCached = false;

    engine::Event<View*> onPushFinished;
    engine::Event<View*> onPopFinished;

    virtual void OnSetup() = 0;
    // data is null when the push carried none.
    virtual void OnPush(const Data* data) = 0;
    virtual void OnPop() = 0;
    virtual void OnFocus() = 0;
    virtual void OnFocusLost() = 0;

    // Stack-facing settings; popups answer from their own fields.
    virtual bool IsShowEffect() const { return false; }
    virtual bool IsShowCoin() const { return false; }
    // After a pop: true when the screen disposes of itself (its exit effect is running),
    // so the stack must not.
    virtual bool DespawnsItself() const { return IsShowEffect(); }
    // Per-template settings, applied once when the stack builds the screen, before set-up.
    virtual void ApplySettings(const engine::TemplateSettings& settings);

    void Setup(Id id, std::string prefabName);
    void PushFinished() { onPushFinished.Raise(this); }
    void PopFinished() { onPopFinished.Raise(this); }

    // The stack that built this screen (null for a screen made by hand).
    PopupManager* manager() const;
    void SetManager(PopupManager* m);

private:
    Id id_;
    std::string prefabName_;
    PopupManager* manager_ = nullptr;
    std::weak_ptr<void> managerLife_;
};

}  // namespace game

template <>
struct std::hash<game::View::Id> {
    std::size_t operator()(const game::View::Id& id) const noexcept {
        return id.IsNull() ? 0 : std::hash<std::string>{}(id.name());
    }
};
