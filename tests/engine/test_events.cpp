/*
 * Checks who hears an event and for how long, across the three ways to end a listener: an id, an
 * owner and a Subscription handle. The first fixture ties listeners to components, whose
 * destruction must end them; the Subscriptions tests do the same with bare owners and handles,
 * including ones freed in the middle of a raise or after their event. The last test fixes how an
 * Observable orders changes that its own listeners make. Each listener writes to a log, so both
 * missing and extra calls show up in the comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Events.h"

using namespace engine;

namespace {

// Listens the way the game's managers do: owner-bound, from Start, no unsubscribe of its own.
struct Listener : Component {
    // These have to be set before the component's first frame, since Start uses them unchecked.
    Event<int>* event = nullptr;
    Observable<int>* var = nullptr;
    std::vector<std::string>* heard = nullptr;
    void Start() override {
        event->Subscribe([this](int x) { heard->push_back(name() + ":e" + std::to_string(x)); }, this);
        var->Subscribe([this](const int& x) { heard->push_back(name() + ":v" + std::to_string(x)); }, this);
    }
};

class OwnedListeners : public ::testing::Test {
protected:
    // The log, event and variable are declared before the engine and so destroyed after it;
    // components still point at them while the engine is torn down.
    std::vector<std::string> heard;
    Event<int> event;
    Observable<int> var{0};
    Engine engine{std::make_unique<FakeClock>()};

    // Filling in the pointers after AddComponent works because Start waits for the next frame.
    // Nothing is subscribed until the test steps one.
    Listener* AddListener(const std::string& name, GameObject* parent = nullptr) {
        Listener* l = GameObject::Create(name, parent)->AddComponent<Listener>();
        l->event = &event;
        l->var = &var;
        l->heard = &heard;
        return l;
    }
};

TEST_F(OwnedListeners, ADestroyedComponentIsNeverCalledAgain) {
    Listener* a = AddListener("a");
    AddListener("b");
    engine.StepFrames(1);
    event.Raise(1);
    var.Set(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:e1", "b:e1", "a:v1", "b:v1"}));

    heard.clear();
    GameObject::Destroy(a->gameObject());
    event.Raise(2);  // destroy waits for the frame's end: a still hears this one
    engine.StepFrames(1);
    event.Raise(3);
    var.Set(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:e2", "b:e2", "b:e3", "b:v3"}));
    // The entry is really removed, not just skipped when raising.
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_EQ(var.Changed().Count(), 1u);
}

TEST_F(OwnedListeners, ComponentsOfADestroyedTreeAndARemovedComponentEndTheirListeners) {
    Listener* parent = AddListener("p");
    AddListener("c", parent->gameObject());
    Listener* alone = AddListener("x");
    engine.StepFrames(1);
    // One listener each for the parent, its child and the lone component. Destroying the parent
    // must end the child's as well.
    ASSERT_EQ(event.Count(), 3u);
    GameObject::Destroy(parent->gameObject());
    GameObject::Destroy(alone);  // the component only; its object stays
    engine.StepFrames(1);
    event.Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(event.Empty());
}

TEST(Subscriptions, AnOwnerFreedMidRaiseIsSkipped) {
    Event<> e;
    std::vector<std::string> heard;
    auto owner = std::make_unique<SubscriptionOwner>();
    e.Subscribe([&] {
        heard.push_back("first");
        // Frees the second listener's owner while the raise is on its way to that listener. On the
        // second raise the pointer is already null and reset does nothing.
        owner.reset();
    });
    e.Subscribe([&] { heard.push_back("owned"); }, owner.get());
    e.Raise();
    e.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Subscriptions, HandlesEndTheirListenerAndOutliveTheirEvent) {
    auto e = std::make_unique<Event<int>>();
    std::vector<int> heard;
    Subscription kept = e->Listen([&](int x) { heard.push_back(x); });
    {
        Subscription scoped = e->Listen([&](int x) { heard.push_back(-x); });
        e->Raise(1);
    }
    e->Raise(2);
    // The listener now belongs to moved. The emptied kept must not end it, now or when it is
    // destroyed.
    Subscription moved = std::move(kept);
    e->Raise(3);  // the move keeps one listener, not two and not none
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 2, 3}));

    SubscriptionOwner owner;
    e->Subscribe([&](int x) { heard.push_back(x * 100); }, &owner);
    e.reset();      // handle and owner now point at nothing
    moved.Reset();  // ASan checks that neither touches the freed event
    owner.EndSubscriptions();
    EXPECT_EQ(heard.size(), 4u);
}

TEST(Subscriptions, AListenerMayDestroyItsOwnEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    e->Subscribe([&] {
        ++calls;
        // Destroys the event from inside its own Raise. The second listener is still called, so
        // the raise has to finish without using the event object again.
        e.reset();
    });
    e->Subscribe([&] { ++calls; });
    e->Raise();
    EXPECT_EQ(calls, 2);
}

TEST(Subscriptions, AMemberOwnerEndsItsListenersEarly) {
    Observable<bool> flag(false);
    int heard = 0;
    SubscriptionOwner whileEnabled;
    flag.Subscribe([&](const bool&) { ++heard; }, &whileEnabled);
    flag.Set(true);
    // Ends the listeners but leaves the owner usable, so the change to false goes unheard and a
    // later Subscribe can use the same owner. The final count of 1 leaves out the ended listener.
    whileEnabled.EndSubscriptions();
    flag.Set(false);
    flag.Subscribe([&](const bool&) { ++heard; }, &whileEnabled);  // enabled again
    flag.Set(true);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(whileEnabled.SubscriptionCount(), 1u);
}

TEST(Subscriptions, ACopyTakesOnlyTheListenersAnIdEnds) {
    Event<> original;
    std::vector<std::string> heard;
    original.Subscribe([&] { heard.push_back("plain"); });
    {
        SubscriptionOwner owner;
        original.Subscribe([&] { heard.push_back("owned"); }, &owner);
        // An owner or handle is linked to one listener in one event and could not end a duplicate,
        // so the copy leaves those listeners behind. Moving takes them along, links included.
        Event<> copy = original;
        copy.Raise();
        EXPECT_EQ(heard, (std::vector<std::string>{"plain"}));
    }
    heard.clear();
    Event<> moved = std::move(original);
    Subscription h = moved.Listen([&] { heard.push_back("handle"); });
    Event<> target;
    target = std::move(moved);  // the handle follows the listeners
    // Has to end the listener in target, two steps on from where Listen was called: only "plain"
    // is left to hear the raise.
    h.Reset();
    target.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"plain"}));
}

// A listener that writes the variable it listens to: the first listener writes, two
// later ones log "previous>argument=Value()" for each delivery. Every change reaches
// every listener once, in the order the writes were made.
TEST(Observables, AChangeMadeByAListenerIsDeliveredAfterTheRaiseInOrder) {
    struct Case {
        const char* name;
        std::map<int, std::vector<int>> writes;  // by the writer's n-th delivery
        std::vector<std::string> heard;
        int value, previous;
    };
    // Value() changes at the moment of the write, but the delivery waits its turn. In the first
    // case the writer sets 2 while 1 is being delivered, so b logs 0>1=2 and only then 1>2=2.
    // Writing the value already held queues nothing, while 2 followed by 1 queues both changes.
    const Case cases[] = {
        {"a new value", {{0, {2}}}, {"b:0>1=2", "c:0>1=2", "b:1>2=2", "c:1>2=2"}, 2, 1},
        {"back to the old value", {{0, {0}}}, {"b:0>1=0", "c:0>1=0", "b:1>0=0", "c:1>0=0"}, 0, 1},
        {"the value being delivered", {{0, {1}}}, {"b:0>1=1", "c:0>1=1"}, 1, 0},
        {"a chain", {{0, {2}}, {1, {3}}},
         {"b:0>1=2", "c:0>1=2", "b:1>2=3", "c:1>2=3", "b:2>3=3", "c:2>3=3"}, 3, 2},
        {"two writes", {{0, {2, 3}}},
         {"b:0>1=3", "c:0>1=3", "b:1>2=3", "c:1>2=3", "b:2>3=3", "c:2>3=3"}, 3, 2},
        {"a write undone", {{0, {2, 1}}},
         {"b:0>1=1", "c:0>1=1", "b:1>2=1", "c:1>2=1", "b:2>1=1", "c:2>1=1"}, 1, 2},
    };
    for (const Case& k : cases) {
        Observable<int> v(0);
        std::vector<std::string> heard;
        int deliveries = 0;
        // Subscribed first, so its writes are made before b and c log the same delivery.
        // Deliveries without an entry in the map write nothing, which ends the chain.
        v.Subscribe([&](const int&) {
            auto it = k.writes.find(deliveries++);
            if (it != k.writes.end())
                for (int w : it->second) v.Set(w);
        });
        // who is captured by value because the listeners outlive the loop variable.
        for (const char* who : {"b", "c"})
            v.Subscribe([&, who](const int& x) {
                heard.push_back(std::string(who) + ":" + std::to_string(v.Previous()) + ">" + std::to_string(x) + "=" +
                                std::to_string(v.Value()));
            });
        v.Set(1);
        EXPECT_EQ(heard, k.heard) << k.name;
        EXPECT_EQ(v.Value(), k.value) << k.name;
        EXPECT_EQ(v.Previous(), k.previous) << k.name;
        heard.clear();
        // Differs from the current value in every case, so it counts as a change. The writer has
        // no entries left for it, which leaves one line each from b and c.
        v.Set(k.value + 10);  // the queue is empty again: an ordinary change after
        EXPECT_EQ(heard.size(), 2u) << k.name;
    }
}

}  // namespace
