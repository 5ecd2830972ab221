#pragma once
// Multicast events and observable variables. Listeners may subscribe, unsubscribe
// or raise again while a raise is walking the list. A listener that belongs to
// something ends with it: Subscribe(fn, owner) or a Subscription handle, so no
// listener outlives the object it calls into.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

namespace detail {

// What a handle needs of an event, whatever the event's arguments.
struct ListenerListBase {
    virtual ~ListenerListBase() = default;
    virtual void Remove(SubscriptionId id) = 0;
};

template <typename... Args>
class ListenerList final : public ListenerListBase {
public:
    using Handler = std::function<void(Args...)>;

    ListenerList() = default;
    // Only the listeners an id ends: the others end with an owner or handle of the original.
    ListenerList CopyUnowned() const {
        ListenerList copy;
        copy.nextId_ = nextId_;
        for (const auto& e : entries_)
            if (e.live && !e.owned) copy.entries_.push_back(e);
        return copy;
    }
    SubscriptionId Add(Handler h, bool owned) {
        SubscriptionId id = ++nextId_;
        entries_.push_back({id, std::make_shared<Handler>(std::move(h)), true, owned});
        return id;
    }
    void Remove(SubscriptionId id) override {
        for (auto& e : entries_)
            if (e.id == id) e.live = false;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.live = false;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.live ? 1 : 0;
        return n;
    }
    // Handlers added during the raise are not called by it; removed ones are skipped.
    void Raise(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (!entries_[i].live) continue;
            std::shared_ptr<Handler> h = entries_[i].fn;  // survives removal mid-call
            (*h)(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> fn;
        bool live;
        bool owned;  // ended by an owner or a handle
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }
    std::vector<Entry> entries_;
    SubscriptionId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace detail

// One listener, ended when the handle is reset or destroyed. Outliving the event is
// harmless: the handle then ends nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerListBase> list, SubscriptionId id)
        : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            list_ = std::move(o.list_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    SubscriptionId id() const { return id_; }

private:
    std::weak_ptr<detail::ListenerListBase> list_;
    SubscriptionId id_ = 0;
};

// Listeners that end together: when the owner is destroyed or calls EndSubscriptions.
// Every component is one (the engine ends them right after OnDestroy); a member one
// holds listeners for a shorter span, such as while enabled.
class SubscriptionOwner {
public:
    SubscriptionOwner() = default;
    SubscriptionOwner(const SubscriptionOwner&) = delete;
    SubscriptionOwner& operator=(const SubscriptionOwner&) = delete;
    ~SubscriptionOwner() { EndSubscriptions(); }

    void AddSubscription(Subscription s) { owned_.push_back(std::move(s)); }
    void EndSubscriptions() {
        std::vector<Subscription> ending;
        ending.swap(owned_);  // a listener ended here may not re-enter this list mid-clear
    }
    size_t SubscriptionCount() const { return owned_.size(); }

private:
    std::vector<Subscription> owned_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy takes the listeners that only an id ends; owned ones stay with their owner's event.
    Event(const Event& o) : list_(std::make_shared<List>(o.list_->CopyUnowned())) {}
    Event& operator=(const Event& o) {
        if (this != &o) list_ = std::make_shared<List>(o.list_->CopyUnowned());
        return *this;
    }
    // A move takes every listener, owned ones too: their handles follow the list.
    Event(Event&& o) : list_(std::exchange(o.list_, std::make_shared<List>())) {}
    Event& operator=(Event&& o) {
        if (this != &o) list_ = std::exchange(o.list_, std::make_shared<List>());
        return *this;
    }

    // A listener only the returned id (Unsubscribe) or Clear ends.
    SubscriptionId Subscribe(Handler h) { return list_->Add(std::move(h), false); }
    // A listener that ends with its owner.
    SubscriptionId Subscribe(Handler h, SubscriptionOwner* owner) {
        SubscriptionId id = list_->Add(std::move(h), owner != nullptr);
        if (owner) owner->AddSubscription(Subscription(list_, id));
        return id;
    }
    // A listener held by the returned handle.
    Subscription Listen(Handler h) {
        SubscriptionId id = list_->Add(std::move(h), true);
        return Subscription(list_, id);
    }
    SubscriptionId operator+=(Handler h) { return Subscribe(std::move(h)); }

    void Unsubscribe(SubscriptionId id) { list_->Remove(id); }
    void Clear() { list_->Clear(); }
    bool Empty() const { return list_->Count() == 0; }
    size_t Count() const { return list_->Count(); }

    void Raise(Args... args) {
        std::shared_ptr<List> keep = list_;  // a listener may destroy the event itself
        keep->Raise(args...);
    }
    void operator()(Args... args) { Raise(args...); }

private:
    using List = detail::ListenerList<Args...>;
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

// A value whose listeners hear only real changes, in the order they were made.
// A change made while listeners are running is delivered after them, so every
// listener hears every value once. Value() is always the latest write; during a
// delivery the listener's argument and Previous() describe the change delivered.
template <typename T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)), previous_(value_) {}
    // Shared by reference: a copy would split the value from its listeners.
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return value_; }
    const T& Previous() const { return previous_; }
    operator const T&() const { return value_; }

    void Set(const T& v) {
        if (v == value_) return;
        pending_.push_back({value_, v});
        value_ = v;
        if (delivering_) return;
        delivering_ = true;
        struct Done {
            Observable& o;
            ~Done() {
                o.pending_.clear();
                o.delivering_ = false;
            }
        } done{*this};
        for (size_t i = 0; i < pending_.size(); ++i) {  // listeners may append
            Change c = pending_[i];
            previous_ = std::move(c.from);
            changed_.Raise(c.to);
        }
    }
    Observable& operator=(const T& v) {
        Set(v);
        return *this;
    }
    // Writes without notifying (initial values from saved data).
    void SetSilently(const T& v) {
        if (!delivering_) previous_ = value_;
        value_ = v;
    }

    SubscriptionId Subscribe(std::function<void(const T&)> h) { return changed_.Subscribe(std::move(h)); }
    SubscriptionId Subscribe(std::function<void(const T&)> h, SubscriptionOwner* owner) {
        return changed_.Subscribe(std::move(h), owner);
    }
    Subscription Listen(std::function<void(const T&)> h) { return changed_.Listen(std::move(h)); }
    void Unsubscribe(SubscriptionId id) { changed_.Unsubscribe(id); }
    Event<const T&>& Changed() { return changed_; }

private:
    struct Change {
        T from;
        T to;
    };
    T value_{};
    T previous_{};
    std::vector<Change> pending_;
    bool delivering_ = false;
    Event<const T&> changed_;
};

using BoolVar = Observable<bool>;
using IntVar = Observable<int>;
using FloatVar = Observable<float>;

}  // namespace engine
