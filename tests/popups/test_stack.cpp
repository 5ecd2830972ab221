/*
 * Pins down how the popup manager orders its work: pushes, pops, focus, pause and coin events,
 * caching, lookups and errors. Most order checks come from one table whose cases queue orders from
 * inside a running push or pop and compare the exact log. Orders queued mid-transition are held
 * until it finishes and then run before the outermost call returns, so tests can check the result
 * straight away. Frames are stepped where a destroyed screen has to be really gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/PopupFactory/PopupConfig.h"
#include "platform/engine/Log.h"
#include "tests/popups/PopupTestSupport.h"

using namespace popups_test;
using engine::GameObject;
using engine::WeakRef;
using game::ScreenError;

namespace {

// ---- Nested orders ----

struct OrderCase {
    const char* name;
    std::vector<std::string> before;  // pushed first, log cleared afterwards
    // Runs after the earlier screens are pushed, so a script set here also reaches those already
    // built, through the pointers they hold.
    std::function<void(StackFixture&)> arrange;
    std::function<void(StackFixture&)> act;
    // Compared whole and in order, so an extra event fails the case as surely as a missing one.
    Log expected;
    std::vector<std::string> stackAfter;
    bool pausedAfter;
};

class NestedOrder : public StackFixture {
public:
    void Run(const OrderCase& c) {
        SCOPED_TRACE(c.name);
        for (const auto& n : c.before) Push(n);
        // Drops the hooks of the setup pushes; the log then covers arrange and act.
        log.clear();
        if (c.arrange) c.arrange(*this);
        c.act(*this);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(StackNames(), c.stackAfter);
        EXPECT_EQ(pm->PauseFlag().Value(), c.pausedAfter);
        // Nested orders must have been worked off by the time act returns. A queue with entries
        // left, or a manager stuck in another state, would spoil the next case.
        EXPECT_EQ(pm->state(), PopupManager::State::Ready);
        EXPECT_EQ(pm->QueueCount(), 0u);
    }
};

TEST_F(NestedOrder, SequenceTable) {
    const std::vector<OrderCase> cases = {
        {"plain push onto an empty stack",
         {},
         nullptr,
         [](StackFixture& f) { f.Push("A"); },
         {"pause=1", "A:setup", "A:push", "coin-", "A:focus"},
         {"A"},
         true},
        {"push callback pushes B: B runs inside A's push, then A's tail (coin follows A, A focused too)",
         {},
         [](StackFixture& f) { f.Define("A", engine::TemplateSettings{}.Set("showCoin", true)); },
         [](StackFixture& f) {
             // The callback runs before A's own coin and focus steps, so B's whole push fits in
             // between. B hides the coin, then A's tail shows it again, and A is focused last
             // although B is on top.
             f.pm->QueuePush(StackFixture::Id("A"), [&f](View*) { f.Push("B"); });
         },
         {"pause=1", "A:setup", "A:push", "B:setup", "A:focusLost", "B:push", "coin-", "B:focus", "coin+",
          "A:focus"},
         {"B", "A"},
         true},
        {"QueuePopAll on three screens: top first, each new top focused before its own pop",
         {"A", "B", "C"},
         nullptr,
         [](StackFixture& f) { f.pm->QueuePopAll(); },
         {"C:focusLost", "B:focus", "C:pop", "B:focusLost", "A:focus", "B:pop", "A:focusLost", "pause=0",
          "A:pop"},
         {},
         false},
        {"a screen popping itself in its OnPush gets no pause, coin or focus afterwards",
         {},
         [](StackFixture& f) {
             // The push is already finished here, so the pop runs at once, inside A's OnPush. When
             // control returns, A is no longer in the stack, and the coin and focus steps are
             // skipped.
             f.scripts["A"].afterPushFinished = [&f](View&, const View::Data*) { f.pm->QueuePop(); };
         },
         [](StackFixture& f) { f.Push("A"); },
         {"pause=1", "A:setup", "A:push", "A:focusLost", "pause=0", "A:pop"},
         {},
         false},
        {"self-pop over another screen hands the focus back to it",
         {"A"},
         [](StackFixture& f) {
             // The same self-pop, now over A. The pause flag does not change, since A remains, and
             // A gets the focus before B's OnPop runs.
             f.scripts["B"].afterPushFinished = [&f](View&, const View::Data*) { f.pm->QueuePop(); };
         },
         [](StackFixture& f) { f.Push("B"); },
         {"B:setup", "A:focusLost", "B:push", "B:focusLost", "A:focus", "B:pop"},
         {"A"},
         true},
        {"a pop asked for before the push finished waits for it, then pops the new screen",
         {"A"},
         [](StackFixture& f) {
             // The manager is still busy with the push, so the pop is held back. The log ends up
             // the same as when the pop is asked for after the finish.
             f.scripts["B"].beforePushFinished = [&f](View&, const View::Data*) { f.pm->QueuePop(); };
         },
         [](StackFixture& f) { f.Push("B"); },
         {"B:setup", "A:focusLost", "B:push", "B:focusLost", "A:focus", "B:pop"},
         {"A"},
         true},
        {"push callback pops the pushed screen",
         {},
         nullptr,
         [](StackFixture& f) { f.pm->QueuePush(StackFixture::Id("A"), [&f](View*) { f.pm->QueuePop(); }); },
         {"pause=1", "A:setup", "A:push", "A:focusLost", "pause=0", "A:pop"},
         {},
         false},
        {"a push asked for during a pop waits for the pop to finish",
         {"A", "B"},
         [](StackFixture& f) { f.scripts["B"].beforePopFinished = [&f](View&) { f.Push("C"); }; },
         [](StackFixture& f) { f.pm->QueuePop(); },
         {"B:focusLost", "A:focus", "B:pop", "C:setup", "A:focusLost", "C:push", "coin-", "C:focus"},
         {"C", "A"},
         true},
        {"QueuePopAll asked for mid-pop ends, and a push queued after it lands on the empty stack",
         {"A", "B", "C"},
         [](StackFixture& f) {
             // Two orders queue up while C's pop is open. Once it ends, B and A are popped without
             // A being focused in between, unlike a QueuePopAll from idle. D then lands on an
             // empty stack, and here pause=1 follows D's OnPush instead of preceding its setup.
             f.scripts["C"].beforePopFinished = [&f](View&) {
                 // Queued before the push of D, so D is not swept away with the rest.
                 f.pm->QueuePopAll();
                 f.Push("D");
             };
         },
         [](StackFixture& f) { f.pm->QueuePop(); },
         {"C:focusLost", "B:focus", "C:pop", "B:focusLost", "B:pop", "A:focusLost", "pause=0", "A:pop",
          "D:setup", "D:push", "pause=1", "coin-", "D:focus"},
         {"D"},
         true},
        {"QueuePopAll asked for before a push finished pops that screen too",
         {"A"},
         [](StackFixture& f) {
             // QueuePopAll waits for B to finish and then counts it in. A is popped without having
             // regained the focus.
             f.scripts["B"].beforePushFinished = [&f](View&, const View::Data*) { f.pm->QueuePopAll(); };
         },
         [](StackFixture& f) { f.Push("B"); },
         {"B:setup", "A:focusLost", "B:push", "B:focusLost", "B:pop", "A:focusLost", "pause=0", "A:pop"},
         {},
         false},
    };
    for (const auto& c : cases) {
        // Each case on a fresh stack and fresh scripts (screens hold pointers into the map).
        for (auto& entry : scripts) entry.second = Script{};
        // Removes what the last case left behind; the frame step lets destroyed screens go before
        // the templates are defined again.
        pm->QueuePopAll();
        engine.StepFrames(1);
        // Puts back default settings, because a case may have changed them, as the one that sets
        // showCoin on A does.
        for (const char* name : {"A", "B", "C", "D"}) Define(name);
        Run(c);
    }
}

// ---- Pause flag ----

TEST_F(StackFixture, PauseFlagFollowsTheStack) {
    auto& pause = pm->PauseFlag();
    Push("A");
    Push("B");
    EXPECT_TRUE(pause.Value());
    pm->QueuePop();
    EXPECT_TRUE(pause.Value()) << "one screen is still up";
    pm->QueuePop();
    EXPECT_FALSE(pause.Value());

    // A refused duplicate does not touch the flag.
    Push("A");
    // Forced to false while A is up. If the refused push raised the flag as a normal one does, the
    // check below would see true.
    pause.Set(false);
    engine::LogCapture cap;
    Push("A");
    EXPECT_TRUE(cap.Has("Screen A already exists in the stack. Ignoring push request."));
    EXPECT_FALSE(pause.Value());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
}

// ---- Cache ----

TEST_F(StackFixture, KeptScreenIsReusedWithoutSetup) {
    Define("A", engine::TemplateSettings{}.Set("keepCached", true));
    Push("A");
    FakeView* first = Screen("A");
    ASSERT_NE(first, nullptr);
    Push("B");
    // Both screens leave, but only A is marked to be kept, so B is destroyed and A is parked
    // inactive.
    pm->QueuePopAll();
    engine.StepFrames(1);
    EXPECT_EQ(pm->Cached("A"), first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(pm->Cached("B"), nullptr) << "B is not kept";

    // Gives the canvas another child, so the sibling check below shows that the reused screen was
    // moved to the end.
    Push("C");
    log.clear();
    Push("A");
    EXPECT_EQ(Screen("A"), first);
    EXPECT_EQ(first->setups, 1);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform().GetSiblingIndex(), root->transform().childCount() - 1) << "drawn on top";
    EXPECT_EQ(pm->Cached("A"), nullptr);
    // No setup for A, as the instance was set up in its first life, and no pause entry, as C had
    // already raised the flag.
    EXPECT_EQ(log, (Log{"C:focusLost", "A:push", "coin-", "A:focus"}));
}

TEST_F(StackFixture, UnkeptScreenIsDestroyedAtFrameEnd) {
    Push("A");
    WeakRef<View> a(pm->GetScreen(Id("A")));
    pm->QueuePop();
    // The pop has already taken the screen off the stack, yet the object stays valid until the
    // frame ends.
    EXPECT_TRUE(a) << "destroy is deferred";
    engine.StepFrames(1);
    EXPECT_FALSE(a);
}

TEST_F(StackFixture, ShowEffectScreenIsLeftToItselfAndReloadedWhileFading) {
    Define("A", engine::TemplateSettings{}.Set("keepCached", true).Set("showEffect", true));
    Push("A");
    View* fading = pm->GetScreen(Id("A"));
    pm->QueuePop();
    engine.StepFrames(1);
    EXPECT_TRUE(fading->gameObject()->activeSelf()) << "the stack leaves an effect screen to despawn itself";
    EXPECT_EQ(pm->Cached("A"), nullptr);

    Push("A");
    View* second = pm->GetScreen(Id("A"));
    EXPECT_NE(second, fading) << "not in the cache yet, so a new instance";
    // Stands in for the end of the fade. The old instance goes into the cache even though a second
    // one with the same id is in the stack.
    pm->Despawn(fading);
    EXPECT_EQ(pm->Cached("A"), fading);
    EXPECT_FALSE(fading->gameObject()->activeSelf());
}

TEST_F(StackFixture, DespawnOfAScreenStillInTheStackWaitsUntilItLeaves) {
    Define("A", engine::TemplateSettings{}.Set("showEffect", true));
    Push("A");
    WeakRef<View> a(pm->GetScreen(Id("A")));
    // The request is remembered, not dropped. Without it, the pop below would leave this effect
    // screen active to end its own fade.
    pm->Despawn(a.get());
    engine.StepFrames(1);
    ASSERT_TRUE(a) << "a screen in the stack is never destroyed under it";
    EXPECT_EQ(pm->GetTopScreen(), a.get());
    pm->QueuePop();
    engine.StepFrames(1);
    EXPECT_FALSE(a);
}

// ---- Lookups, data and errors ----

TEST_F(StackFixture, LookupsCompareIdsByName) {
    Push("A");
    Push("B");
    // The second argument is the template name, which takes no part in the comparison.
    EXPECT_EQ(pm->GetTopScreen(), pm->GetScreen(View::Id("B", "other template")));
    EXPECT_EQ(pm->GetPreScreen(), pm->GetScreen(Id("A")));
    EXPECT_EQ(pm->GetScreen(Id("C")), nullptr);
    EXPECT_NE(pm->GetScreen<FakeView>(Id("A")), nullptr);
    struct OtherView : View {};
    // An unknown id gives null, but a known id asked for as the wrong type throws, so callers can
    // tell the two cases apart.
    EXPECT_THROW(pm->GetScreen<OtherView>(Id("A")), std::bad_cast);
    EXPECT_TRUE(Screen("A")->sawNullData) << "a push without data hands null to OnPush";

    EXPECT_EQ(View::Id(), View::Id());
    // An id without a name is not the same as one whose name is the empty string.
    EXPECT_NE(View::Id(), View::Id(""));
    // Ids that compare equal must hash equal, or lookups in hashed containers would miss them.
    EXPECT_EQ(std::hash<View::Id>{}(Id("A")), std::hash<View::Id>{}(View::Id("A", "x")));
}

TEST_F(StackFixture, PushUsesTheNamedTemplateAndHandsOverData) {
    // Only compared with null afterwards; the value itself is read inside the hook, while the data
    // is being handed over.
    const View::Data* seen = nullptr;
    int seenLevel = 0;
    scripts["B"].afterPushFinished = [&](View&, const View::Data* d) {
        seen = d;
        seenLevel = d->Get<int>("guestCount");
    };
    View* pushed = nullptr;
    // The screen is known to the stack as X but built from template B, which is why the script is
    // stored under B.
    pm->QueuePush(Id("X"), View::Data{}.Add("guestCount", 12), "B", [&](View* v) { pushed = v; });
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->id().name(), "X");
    EXPECT_EQ(pushed->PrefabName(), "B");
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(seenLevel, 12);
    EXPECT_EQ(pushed->manager(), pm);
}

TEST(ViewData, ErrorsAndTypedReads) {
    View::Data d(4);
    d.Add("isAuto", true).Add("guestCount", 7).Add("name", "shop");
    EXPECT_EQ(d.Get<std::string>("name"), "shop");
    // Adding a key twice is an error; the first value is not overwritten silently.
    EXPECT_THROW(d.Add("isAuto", false), ScreenError);

    // Turns the thrown text into a value that can be compared. The fallback string matches none of
    // the expected messages, so a missing throw fails the check.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const ScreenError& e) {
            return std::string(e.what());
        }
        return std::string("no throw");
    };
    EXPECT_EQ(message([&] { d.Get("missing"); }), "No object found for key 'missing'");
    EXPECT_EQ(message([&] { d.Get<int>("missing"); }), "No object found for key 'missing'");
    EXPECT_EQ(message([&] { d.Get<int>("isAuto"); }), "Could not cast data object 'isAuto' to type 'int'");
    EXPECT_EQ(message([&] { d.Get<game::PopupConfig>("isAuto"); }),
              "Could not cast data object 'isAuto' to type 'PopupConfig'");

    // Starts at -1 to show that a failed TryGet resets the output to 0 instead of leaving it
    // alone.
    int n = -1;
    EXPECT_FALSE(d.TryGet("missing", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(d.TryGet("guestCount", n));
    EXPECT_EQ(n, 7);
    bool b = false;
    // TryGet forgives a missing key but not a wrong type, which still throws.
    EXPECT_EQ(message([&] { d.TryGet("guestCount", b); }),
              "Could not cast data object 'guestCount' to type 'bool'");
    std::any raw;
    // Read as std::any, the value needs no cast, so its type does not matter.
    EXPECT_TRUE(d.TryGet("isAuto", raw));
    EXPECT_FALSE(d.TryGet("nope", raw));
}

TEST_F(StackFixture, QueuedPopThatMissesTheTopThrows) {
    // A asks, before its push finishes, for C and then for its own pop: C runs first and
    // takes the top, so the pop aimed at A no longer matches.
    scripts["A"].beforePushFinished = [this](View&, const View::Data*) {
        Push("C");
        pm->QueuePop();
    };
    try {
        // The held orders run inside this outer push, so the error of the failed pop surfaces here
        // and not at the QueuePop call in the script.
        Push("A");
        FAIL() << "no throw";
    } catch (const ScreenError& e) {
        EXPECT_STREQ(e.what(), "The top screen does not match the queued pop. TopScreen: C, QueuedPop: A");
    }
    // The failed pop removes nothing, so C stays above A.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(pm->state(), PopupManager::State::Ready) << "the stack goes on after the error";
    pm->QueuePop();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
}

TEST_F(StackFixture, ScreenThrowingOnABadArgumentLeavesTheStackUsable) {
    // Throws before PushFinished is called, because the push below hands over empty data. The
    // manager therefore has to leave the unfinished push through the exception.
    scripts["A"].beforePushFinished = [](View&, const View::Data* d) { d->Get<int>("guestCount"); };
    EXPECT_THROW(pm->QueuePush(Id("A"), View::Data{}), ScreenError);
    EXPECT_EQ(pm->state(), PopupManager::State::Ready);
    Push("B");
    // The screen that threw stays in the stack, and a later push goes on top of it.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "A"}));
    pm->QueuePopAll();
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_FALSE(pm->PauseFlag().Value());
}

TEST_F(StackFixture, MissingTemplateDropsThePushWithALogLine) {
    engine::LogCapture cap;
    Push("Nope");
    EXPECT_TRUE(cap.Has("[PopupManager] No screen template 'Popups/Nope'; push of Nope dropped"));
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_FALSE(pm->PauseFlag().Value());
    EXPECT_EQ(pm->state(), PopupManager::State::Ready);

    // This template exists, but its object carries no View. The push is dropped as for a missing
    // template, with a different log line.
    templates.Register("Popups/Bare", [](GameObject* parent) { return GameObject::Create("Bare", parent); });
    Push("Bare");
    EXPECT_TRUE(cap.Has("has no screen on its root"));
    Push("A");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
}

// HasTemplate answers whether a push would build: the check callers make before
// pushing a screen of later work.
TEST_F(StackFixture, HasTemplateAgreesWithWhatAPushBuilds) {
    EXPECT_TRUE(pm->HasTemplate(Id("A")));
    // The screen name has no template of its own, so the lookup goes by the id's second argument.
    EXPECT_TRUE(pm->HasTemplate(View::Id("Other", "B"))) << "by the default template name";
    EXPECT_FALSE(pm->HasTemplate(Id("Nope")));

    Define("A", engine::TemplateSettings{}.Set("keepCached", true));
    Push("A");
    pm->QueuePopAll();
    engine.StepFrames(1);
    ASSERT_NE(pm->Cached("A"), nullptr);
    // With the registry empty, A can come from nowhere but the cache, while the check and the push
    // must still agree.
    templates.Clear();
    EXPECT_TRUE(pm->HasTemplate(Id("A"))) << "a kept screen needs no template";
    Push("A");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));

    // Templates at the registry's root: no leading "/" in the name looked up.
    pm->resourcePrefabDirectory = "";
    // Registered without the "Popups/" prefix, to match the empty directory set above.
    templates.Register("Root", [this](GameObject* parent) {
        auto* go = GameObject::Create("Root", parent);
        go->AddComponent<FakeView>()->log = &log;
        return go;
    });
    EXPECT_TRUE(pm->HasTemplate(Id("Root")));
    Push("Root");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Root", "A"}));
}

// ---- QueuePopTo ----

TEST_F(StackFixture, PopToCallsBackOnce) {
    struct Case {
        const char* name;
        std::string target;
        bool include;
        std::vector<std::string> stackAfter;
        std::vector<std::string> calls;
    };
    // Each case starts with C on top of B on top of A. For example, going to B with include pops C
    // and B and leaves A; without include it pops C alone.
    const std::vector<Case> cases = {
        {"include: after its own pop", "B", true, {"A"}, {"B after pop, stack A"}},
        {"exclude: once the screens above are gone", "B", false, {"B", "A"}, {"B after pop, stack B A"}},
        {"exclude, already the top: at once", "C", false, {"C", "B", "A"}, {"C after pop, stack C B A"}},
        {"not in the stack: everything popped, no call", "Z", true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so the three pushes below are not refused as
        // duplicates.
        pm->QueuePopAll();
        for (const char* n : {"A", "B", "C"}) Push(n);
        std::vector<std::string> calls;
        engine::LogCapture cap;
        // Records the stack as the callback sees it, which proves that the pops came first.
        // Comparing the whole list also catches a second call.
        pm->QueuePopTo(Id(c.target), c.include, [&](const View::Id& id) {
            std::string s = id.name() + " after pop, stack";
            for (const auto& n : StackNames()) s += " " + n;
            calls.push_back(s);
        });
        EXPECT_EQ(StackNames(), c.stackAfter);
        EXPECT_EQ(calls, c.calls);
        // The notice must appear in the case with the unknown target and in no other.
        EXPECT_EQ(cap.Has("[UIManager] Z was not in the stack. All screens have been popped."), c.target == "Z");
    }
}

TEST_F(StackFixture, DebugTexts) {
    Push("A");
    Define("B", engine::TemplateSettings{}.Set("keepCached", true));
    Push("B");
    // B is marked to be kept, so this moves it to the cache and leaves A in the stack, giving each
    // printout one name.
    pm->QueuePop();
    // Started after the setup, so the two debug texts are the only lines it holds.
    engine::LogCapture cap;
    pm->DebugPrintStack("why");
    pm->DebugPrintCache();
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].text, "why\n[UIManager Screen Stack]\nA");
    EXPECT_EQ(cap.Lines()[1].text, "[UIManager Screen Cache]\nB");
}

TEST(PopupConfigIds, FifteenDistinctNamesThatAreTheirTemplates) {
    std::set<std::string> names;
    for (const View::Id* id : game::PopupConfig::All()) {
        // Each id uses its own name as the template to build from, so renaming one without the
        // other would fail here.
        EXPECT_EQ(id->name(), id->defaultPrefabName());
        // The set merges equal names, so a size of 15 also shows that none is repeated.
        names.insert(id->name());
    }
    EXPECT_EQ(names.size(), 15u);
    EXPECT_TRUE(names.count("PopupLevelTarget"));
}

}  // namespace
