#pragma once
// Multicast events and observable variables. Listeners may subscribe, unsubscribe
// or raise again while a raise is walking the list.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // owner: optional identity for removal by owner (several handlers may share one).
    SubscriptionId Subscribe(Handler h, const void* owner = nullptr) {
        SubscriptionId id = ++nextId_;
        entries_.push_back({id, owner, std::make_shared<Handler>(std::move(h)), true});
        return id;
    }
    SubscriptionId operator+=(Handler h) { return Subscribe(std::move(h)); }

    void Unsubscribe(SubscriptionId id) {
        for (auto& e : entries_)
            if (e.id == id) e.live = false;
        Compact();
    }
    void UnsubscribeOwner(const void* owner) {
        for (auto& e : entries_)
            if (e.owner == owner) e.live = false;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.live = false;
        Compact();
    }
    bool Empty() const {
        for (const auto& e : entries_)
            if (e.live) return false;
        return true;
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
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        std::shared_ptr<Handler> fn;
        bool live;
    };
    void Compact() {
        if (depth_ > 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                       entries_.end());
    }
    std::vector<Entry> entries_;
    SubscriptionId nextId_ = 0;
    int depth_ = 0;
};

// A value whose listeners hear only real changes. The old value stays readable
// through Previous() while listeners run.
template <typename T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)), previous_(value_) {}

    const T& Value() const { return value_; }
    const T& Previous() const { return previous_; }
    operator const T&() const { return value_; }

    void Set(const T& v) {
        if (v == value_) return;
        previous_ = value_;
        value_ = v;
        changed_.Raise(value_);
    }
    Observable& operator=(const T& v) {
        Set(v);
        return *this;
    }
    // Writes without notifying (initial values from saved data).
    void SetSilently(const T& v) { previous_ = value_; value_ = v; }

    SubscriptionId Subscribe(std::function<void(const T&)> h, const void* owner = nullptr) {
        return changed_.Subscribe(std::move(h), owner);
    }
    void Unsubscribe(SubscriptionId id) { changed_.Unsubscribe(id); }
    void UnsubscribeOwner(const void* owner) { changed_.UnsubscribeOwner(owner); }
    Event<const T&>& Changed() { return changed_; }

private:
    T value_{};
    T previous_{};
    Event<const T&> changed_;
};

using BoolVar = Observable<bool>;
using IntVar = Observable<int>;
using FloatVar = Observable<float>;

}  // namespace engine
