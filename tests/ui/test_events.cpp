/*
 * Tests how pointer input finds its target among canvases, groups, masks and scroll lists.
 * Elements carry a logging component, and a test compares the log, or a button's click count, with
 * what should have received the press. Some tests dispatch pointer events straight to the UI
 * system after a manual layout. Others inject input and step frames, which also covers the path
 * through the engine's own input handling.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiTest.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// Receives the five pointer events and writes them as "name:event" into a vector it does not own.
// The vector belongs to the fixture and has to outlive the component's use of it.
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IPointerEnterHandler,
                    IPointerExitHandler {
    std::vector<std::string>* log;
    explicit PointerLog(std::vector<std::string>* l) : log(l) {}
    void Add(const char* what) { log->push_back(name() + ":" + what); }
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
};

// Components made by Logged share one log, so the order of entries across elements can be checked
// too. Tests clear it between taps.
class EventTest : public UiFixture {
protected:
    std::vector<std::string> log;
    Image* Logged(const std::string& name, GameObject* parent, Vec2 c, Vec2 s) {
        Image* img = Box(name, parent, c, s);
        img->gameObject()->AddComponent<PointerLog>(&log);
        return img;
    }
    // The move comes first so that hovering is up to date before the press, which is why a tap on
    // a new element logs "enter" ahead of "down". No frame passes between the three events.
    void Tap(Vec2 px) {
        ui.DispatchPointer({PointerEventKind::Move, px});
        ui.DispatchPointer({PointerEventKind::Down, px});
        ui.DispatchPointer({PointerEventKind::Up, px});
    }
    // Keeps the click entries and strips the 6 characters of ":click", so "Btn:click" becomes
    // "Btn". The size test keeps shorter entries away from the subtraction, which would wrap
    // around on an unsigned size.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.size() > 6 && l.substr(l.size() - 6) == ":click") out.push_back(l.substr(0, l.size() - 6));
        return out;
    }
};

TEST_F(EventTest, PointerSequenceOnOneElement) {
    Canvas* c = MakeCanvas("C");
    Logged("Btn", c->gameObject(), {0, 0}, {200, 100});
    // No frame is stepped in this test, so the rectangles are laid out by hand before anything is
    // hit.
    ui.Layout();
    Tap(Px({0, 0}));
    // Canvas point (500, 500) is window pixel (520, 230): still inside the window but off the 200
    // x 100 button, so the pointer exits.
    ui.DispatchPointer({PointerEventKind::Move, Px({500, 500})});
    EXPECT_EQ(log, (std::vector<std::string>{"Btn:enter", "Btn:down", "Btn:up", "Btn:click", "Btn:exit"}));
    // Pressed on it, released elsewhere: no click.
    log.clear();
    ui.DispatchPointer({PointerEventKind::Down, Px({0, 0})});
    ui.DispatchPointer({PointerEventKind::Move, Px({300, 300})});
    ui.DispatchPointer({PointerEventKind::Up, Px({300, 300})});
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(EventTest, TopmostBlockingElementWinsAcrossCanvasesAndSiblings) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 10);
    Logged("Back", low->gameObject(), {0, 0}, {1080, 1920});
    Logged("Front", high->gameObject(), {0, 0}, {300, 300});
    Logged("Later", low->gameObject(), {0, 0}, {600, 600});  // drawn after Back: above it
    // A child whose graphic misses the press bubbles to the nearest receiver.
    Image* label = Box("Label", GetRect(Logged("Panel", high->gameObject(), {0, 600}, {400, 200})->gameObject())->gameObject(),
                       {0, 0}, {100, 50});
    (void)label;
    ui.Layout();
    struct {
        Vec2 at;
        const char* expected;
    } cases[] = {{{0, 0}, "Front"}, {{250, 0}, "Later"}, {{500, -800}, "Back"}, {{0, 600}, "Panel"}};
    // The origin lies in Front, Later and Back, and the higher canvas wins. At x = 250 the press
    // is outside Front's half width of 150 but inside Later's 300. At (500, -800) just Back is
    // left. At (0, 600) it lands on Label, which has no handler, so its parent Panel gets the
    // click.
    for (auto c : cases) {
        log.clear();
        Tap(Px(c.at));
        EXPECT_EQ(Clicks(), std::vector<std::string>{c.expected}) << c.expected;
    }
    // Raising the low canvas above the high one flips the winner.
    low->SetSortingOrder(20);
    log.clear();
    // With order 20 against 10 the low canvas is now on top, and within it Later still lies above
    // Back.
    Tap(Px({0, 0}));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Later"});
}

// The nested canvas carries order 50 but sits inside a canvas of order 0. Until overriding is
// switched on, that 50 has no effect and the popup at 10 covers the coin. Afterwards 50 counts on
// its own and the coin wins.
TEST_F(EventTest, NestedCanvasOverrideSortingCanBeSwitched) {
    Canvas* hud = MakeCanvas("Hud", 0);
    Canvas* popup = MakeCanvas("Popup", 10);
    Logged("Backdrop", popup->gameObject(), {0, 0}, {1080, 1920});
    GameObject* counterGo = CreateUIObject("CoinCounter", hud->gameObject());
    auto* nested = counterGo->AddComponent<Canvas>();
    nested->SetSortingOrder(50);
    Logged("Coin", counterGo, {0, 0}, {100, 100});
    ui.Layout();
    Tap(Px({0, 0}));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Backdrop"});
    nested->SetOverrideSorting(true);
    log.clear();
    Tap(Px({0, 0}));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Coin"});
    EXPECT_EQ(ui.sortOrders(), (std::vector<int>{0, 10, 50}));
}

// Describes one combination of group settings, with the element that should get the click and
// whether the button's own listener should fire. The two are separate because a button that is not
// interactable still receives the press.
struct GroupCase {
    const char* name;
    bool interactable, blocks, childIgnoresParents;
    float alpha;
    const char* clicked;  // which receiver gets the click
    bool buttonFires;
};

TEST_F(EventTest, CanvasGroupsGateInteractionAndRaycasts) {
    const GroupCase cases[] = {
        {"plain", true, true, false, 1, "Popup/Btn", true},
        {"not interactable: blocks but the button stays quiet", false, true, false, 1, "Popup/Btn", false},
        {"not blocking: the press falls through", true, false, false, 1, "Under", false},
        {"child group ignores the parent", true, false, true, 1, "Popup/Btn", true},
        {"invisible still blocks", true, true, false, 0, "Popup/Btn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Canvas* base = MakeCanvas("Base", 0);
        Logged("Under", base->gameObject(), {0, 0}, {1080, 1920});
        Canvas* pc = MakeCanvas("PopupCanvas", 5);
        GameObject* popup = CreateUIObject("Popup", pc->gameObject());
        GetRect(popup)->Stretch();
        auto* group = popup->AddComponent<CanvasGroup>();
        group->SetInteractable(c.interactable);
        group->SetBlocksRaycasts(c.blocks);
        group->SetAlpha(c.alpha);
        Button* btn = CreateButton("Btn", popup, "Go");
        btn->gameObject()->AddComponent<PointerLog>(&log);
        if (c.childIgnoresParents) {
            // The child's own group cuts it off from the popup's settings, so the button stays
            // clickable although the parent does not block raycasts.
            auto* own = btn->gameObject()->AddComponent<CanvasGroup>();
            own->SetIgnoreParentGroups(true);
        }
        int fired = 0;
        btn->onClick.AddListener([&] { ++fired; });
        ui.Layout();
        Tap(Px({0, 0}));
        std::string who = Clicks().empty() ? "" : Clicks()[0];
        // The log holds the bare object name, so "Btn" is turned into the path used in the table.
        EXPECT_EQ(who == "Btn" ? std::string("Popup/Btn") : who, c.clicked);
        EXPECT_EQ(fired, c.buttonFires ? 1 : 0);
        // Both canvases are removed and a frame is stepped, so that the next case does not hit
        // leftovers of this one.
        GameObject::Destroy(base->gameObject());
        GameObject::Destroy(pc->gameObject());
        engine.StepFrames(1);
    }
}

TEST_F(EventTest, PointerOverUiLetsBoardTapsThrough) {
    Canvas* c = MakeCanvas("C");
    Image* bar = Box("Bar", c->gameObject(), {0, -860}, {1080, 200});
    // Fully transparent, yet it takes raycasts while active; colour plays no part in hit testing.
    Image* mask = CreateImage("InputMask", c->gameObject(), "", Color::Clear());
    GetRect(mask->gameObject())->Stretch();
    mask->gameObject()->SetActive(false);
    engine.StepFrames(1);
    struct {
        Vec2 at;
        bool maskOn, over;
    } cases[] = {{{0, 0}, false, false}, {{0, -860}, false, true}, {{0, 0}, true, true}};
    // The mask is switched before the pointer is injected, and the answer is read after a frame
    // has processed both. The bar covers y from -960 to -760, so -860 is on it and 0 is not.
    for (auto k : cases) {
        mask->gameObject()->SetActive(k.maskOn);
        Input::Inject({PointerEventKind::Move, Px(k.at)});
        engine.StepFrames(1);
        EXPECT_EQ(Input::IsPointerOverUI(), k.over);
    }
    // A non-raycast image never blocks.
    mask->gameObject()->SetActive(false);
    bar->SetRaycastTarget(false);
    Input::Inject({PointerEventKind::Move, Px({0, -860})});
    engine.StepFrames(1);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

// The overlay has the highest order and fills the screen, so it takes the press until its
// raycaster is disabled; the canvas itself stays active.
TEST_F(EventTest, DisabledRaycasterAndMasksStopHits) {
    Canvas* overlay = MakeCanvas("Overlay", 999);
    Logged("Blocker", overlay->gameObject(), {0, 0}, {1080, 1920});
    Canvas* c = MakeCanvas("C", 0);
    GameObject* view = CreateUIObject("Viewport", c->gameObject());
    Place(GetRect(view), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->AddComponent<RectMask2D>();
    Logged("Inside", view, {0, 0}, {100, 100});
    Logged("Clipped", view, {0, 500}, {100, 100});
    ui.Layout();
    Tap(Px({0, 0}));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Blocker"});
    overlay->gameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    log.clear();
    Tap(Px({0, 0}));
    // The viewport reaches 200 units from its centre and this box is centred at 500, so the mask
    // hides it completely and the tap adds nothing to the log.
    Tap(Px({0, 500}));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Inside"});
}

TEST_F(EventTest, FindAndClickByPath) {
    Canvas* c = MakeCanvas("PopupCanvas", 10);
    GameObject* popup = CreateUIObject("PopupWin", c->gameObject());
    GetRect(popup)->Stretch();
    GameObject* content = CreateUIObject("Content", popup);
    GetRect(content)->Stretch();
    Button* next = CreateButton("BtnNext", content, "Next");
    int pressed = 0;
    next->onClick.AddListener([&] { ++pressed; });

    // A path may start at the canvas or at an object below it; both forms lead to the same button.
    EXPECT_EQ(UiTest::Find("PopupWin/Content/BtnNext"), next->gameObject());
    EXPECT_EQ(UiTest::Find("PopupCanvas/PopupWin/Content/BtnNext"), next->gameObject());
    EXPECT_EQ(UiTest::TextOf("PopupWin/Content/BtnNext"), "Next");
    EXPECT_TRUE(UiTest::Click("PopupWin/Content/BtnNext"));
    EXPECT_EQ(pressed, 1);
    // The label child routes to the button as well.
    EXPECT_TRUE(UiTest::Click("PopupWin/Content/BtnNext/Text"));
    EXPECT_EQ(pressed, 2);

    LogCapture cap;
    Canvas* top = MakeCanvas("Top", 20);
    Image* backdrop = CreateImage("Backdrop", top->gameObject(), "", UiTheme::palette().dim);
    GetRect(backdrop->gameObject())->Stretch();
    // A click by path is refused when something lies on top, as a real press would be, and the log
    // names the covering element.
    EXPECT_FALSE(UiTest::Click("PopupWin/Content/BtnNext"));
    EXPECT_TRUE(cap.Has("covered by Top/Backdrop"));
    EXPECT_FALSE(UiTest::Click("PopupWin/Missing"));
    // With the cover gone, the inactive button is the remaining reason for the next click to fail.
    top->gameObject()->SetActive(false);
    next->gameObject()->SetActive(false);
    EXPECT_FALSE(UiTest::Click("PopupCanvas/PopupWin/Content/BtnNext"));
    EXPECT_EQ(pressed, 2);
}

// The injected click is spread over frames: the first one presses and the second releases. Code
// that looks for the result after a single frame sees a held button and no click yet.
TEST_F(EventTest, InjectedMouseClickLandsOverTwoFrames) {
    Canvas* c = MakeCanvas("C");
    Button* b = CreateButton("Btn", c->gameObject(), "Go");
    int pressed = 0;
    b->onClick.AddListener([&] { ++pressed; });
    engine.StepFrames(1);
    ASSERT_TRUE(UiTest::InjectClick("C/Btn"));
    engine.StepFrames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(b->isPressed());
    engine.StepFrames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(EventTest, DraggingAScrollListCancelsTheClick) {
    Canvas* c = MakeCanvas("C");
    GameObject* view = CreateUIObject("Scroll", c->gameObject());
    Place(GetRect(view), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUIObject("Content", view);
    // The content is 2000 units high in a view of 600, which leaves 1400 to scroll, so the short
    // drag below is not stopped at the end of the list.
    Place(GetRect(content), {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 2000});
    scroll->content = GetRect(content);
    scroll->horizontal = false;
    Button* row = CreateButton("Row", content, "Row");
    Place(GetRect(row->gameObject()), {0.5f, 1}, {0.5f, 1}, {0, -50}, {600, 100});
    int pressed = 0;
    row->onClick.AddListener([&] { ++pressed; });
    ui.Layout();
    Vec2 p = ui.ScreenCenter(*GetRect(row->gameObject()));
    ui.DispatchPointer({PointerEventKind::Down, p});
    ui.DispatchPointer({PointerEventKind::Move, p + Vec2{0, -40}});  // finger up: content up
    ui.DispatchPointer({PointerEventKind::Up, p + Vec2{0, -40}});
    EXPECT_EQ(pressed, 0);
    // One pixel is two canvas units, because the canvas is drawn at half size.
    EXPECT_NEAR(GetRect(content)->anchoredPosition().y, 80, 1e-3);  // 40 px = 80 canvas units
    // The centre is worked out again because the row moved with the content. It was 100 units
    // below the top of the view and is now 20 below, still inside the mask. The click that follows
    // shows that the cancelled one left nothing stuck.
    Tap(ui.ScreenCenter(*GetRect(row->gameObject())));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
