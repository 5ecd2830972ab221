/*
 * Drives the engine's UI widgets, from buttons and input fields to masks and canvases, by building
 * small object trees and feeding them input. WidgetTest supplies a canvas, and ScrollTest puts a
 * masked viewport with taller content on it. Tests send clicks, wheel steps, text and keys, run a
 * layout pass or a frame where the result depends on one, then read widget state, captured log
 * lines or the draw calls recorded by FakeDrawTarget. Expected pixels rest on one scale: a canvas
 * unit is half a window pixel, the canvas centre sits at (270, 480), and window y grows downward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiTest.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so widgets made by one test are not
// reachable through the members of the next.
class WidgetTest : public UiFixture {
protected:
    Canvas* canvas = nullptr;
    // The name is the first part of the paths passed to UiTest, such as C/Btn, so changing it
    // breaks those lookups.
    void SetUp() override { canvas = MakeCanvas("C"); }
    // Dereferences canvas, so it may be called only once SetUp has run.
    GameObject* root() { return canvas->gameObject(); }
};

TEST_F(WidgetTest, ButtonListenersAddRemoveAndReplace) {
    Button* b = CreateButton("Btn", root(), "Go");
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    b->onClick.AddListener([&] { calls.push_back(2); });
    ASSERT_TRUE(UiTest::Click("C/Btn"));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // SetListener replaces both earlier listeners: the next raise appends just 3, not 1, 2, 3.
    b->onClick.SetListener([&] { calls.push_back(3); });
    b->onClick.Invoke();  // raised from code
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    b->onClick.RemoveAllListeners();
    UiTest::Click("C/Btn");
    EXPECT_EQ(calls.size(), 3u);

    // Not interactable: the press neither clicks nor feels pressed, and it greys out.
    b->onClick.AddListener([&] { calls.push_back(4); });
    std::vector<bool> feel;
    b->onPressed.Subscribe([&](bool p) { feel.push_back(p); });
    b->SetInteractable(false);
    UiTest::Click("C/Btn");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(feel.empty());
    // The tint is read after a layout pass, with the button still disabled.
    ui.Layout();
    EXPECT_EQ(b->targetGraphic->tint(), b->colors.disabled);
    b->SetInteractable(true);
    UiTest::Click("C/Btn");
    EXPECT_EQ(calls.back(), 4);
    // One full click reports two press changes, true on the way down and false on release. The
    // subscription was already there during the blocked click, so this also shows that click added
    // nothing.
    EXPECT_EQ(feel, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, ToggleFlipsAndShowsItsMark) {
    Image* bg = CreateImage("Toggle", root(), "pill");
    auto* tg = bg->gameObject()->AddComponent<Toggle>();
    Image* mark = CreateImage("Check", bg->gameObject(), "check");
    // The mark lies on top of the toggle; taking it out of raycasts leaves the press to the
    // background that carries the Toggle.
    mark->SetRaycastTarget(false);
    tg->graphic = mark;
    std::vector<bool> seen;
    tg->onValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
    // A new toggle starts on, which is why the first click turns it off and hides the mark.
    UiTest::Click("C/Toggle");
    EXPECT_FALSE(tg->isOn());
    EXPECT_FALSE(mark->enabled());
    UiTest::Click("C/Toggle");
    // Changes the state silently: the list below still holds only the two values raised by the
    // clicks.
    tg->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, SliderClampsAndDrivesItsFill) {
    GameObject* go = CreateUIObject("Progress", root());
    auto* s = go->AddComponent<Slider>();
    Image* fill = CreateImage("Fill", go, "bar_fill");
    s->fillRect = GetRect(fill->gameObject());
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    // Whole numbers round ties to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Values
    // outside the range stop at its ends: -3 becomes 0 and 12 becomes 10.
    struct {
        float in, out;
    } cases[] = {{3.4f, 3}, {2.5f, 2}, {3.5f, 4}, {-3, 0}, {12, 10}};
    for (auto c : cases) {
        s->SetValue(c.in);
        EXPECT_EQ(s->value(), c.out) << c.in;
    }
    s->SetValue(4);
    // The fill is sized through its right anchor, which holds the value's share of the range: 4 of
    // 0..10 is 0.4.
    EXPECT_NEAR(GetRect(fill->gameObject())->anchorMax().x, 0.4f, 1e-5);
    s->SetMaxValue(3);  // a smaller range pulls the value in
    EXPECT_EQ(s->value(), 3);
    LogCapture cap;
    // NaN fails every ordered comparison, so a plain clamp can't be relied on to catch it. The
    // slider keeps its last value, 3, and logs the refusal; the capture has to exist before the
    // call.
    s->SetValue(std::nanf(""));
    EXPECT_EQ(s->value(), 3);
    EXPECT_TRUE(cap.Has("not a number"));
}

TEST_F(WidgetTest, InputFieldTakesKeyboardTextWhileFocused) {
    Image* box = CreateImage("Code", root(), "pill");
    auto* in = box->gameObject()->AddComponent<InputField>();
    Text* shown = CreateText("Text", box->gameObject(), "", 30);
    in->textComponent = shown;
    std::vector<std::string> submitted, ended;
    in->onSubmit.Subscribe([&](const std::string& s) { submitted.push_back(s); });
    in->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });

    UiSystem::InjectText("ignored");  // nothing focused
    engine.StepFrames(1);
    EXPECT_EQ(in->text(), "");

    ASSERT_TRUE(UiTest::Click("C/Code"));
    EXPECT_TRUE(in->isFocused());
    // The typed text would be "pa<b>ss" plus a line break. The break is not stored, so Backspace
    // removes the second s; had it been kept, Backspace would have removed the break and left
    // both.
    UiSystem::InjectText("pa<b>");
    UiSystem::InjectText("ss\n");
    UiSystem::InjectKey(Key::Backspace);
    engine.StepFrames(1);
    EXPECT_EQ(in->text(), "pa<b>s");
    EXPECT_EQ(shown->text(), "pa<b>s|");
    EXPECT_FALSE(shown->richText);  // a typed tag is shown as typed

    in->contentType = InputField::ContentType::Password;
    // The content type is a plain field, so the shown text is refreshed by hand. The six stored
    // characters, tag included, become six stars before the caret, while the real text stays as it
    // was for the submit below.
    in->UpdateVisual();
    EXPECT_EQ(shown->text(), "******|");
    UiSystem::InjectKey(Key::Enter);
    engine.StepFrames(1);
    // Enter raises both events once with the real text and drops the focus.
    EXPECT_FALSE(in->isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"pa<b>s"});
    EXPECT_EQ(ended, std::vector<std::string>{"pa<b>s"});
}

TEST_F(WidgetTest, InputFieldFiltersAndLosesFocusOnAnOutsidePress) {
    Image* box = CreateImage("Level", root(), "pill");
    Place(GetRect(box->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 100});
    auto* in = box->gameObject()->AddComponent<InputField>();
    in->contentType = InputField::ContentType::IntegerNumber;
    in->characterLimit = 4;
    UiTest::Click("C/Level");
    // Filtering comes before the length limit: dropping "a" and "." leaves "-123456", and the
    // first four characters, minus sign included, are "-123". Cutting first would have left only
    // "-12".
    UiSystem::InjectText("-1a2.3456");
    engine.StepFrames(1);
    EXPECT_EQ(in->text(), "-123");
    int ended = 0;
    in->onEndEdit.Subscribe([&](const std::string&) { ++ended; });
    // Placed 600 units below the field, so the two don't overlap and this press lands outside it.
    Box("Elsewhere", root(), {0, -300}, {400, 100});
    UiTest::Click("C/Elsewhere");
    EXPECT_FALSE(in->isFocused());
    EXPECT_EQ(ended, 1);
    // Text sent after the focus is gone must not reach the field.
    UiSystem::InjectText("9");
    engine.StepFrames(1);
    EXPECT_EQ(in->text(), "-123");
}

TEST_F(WidgetTest, DropdownOpensAListAndPicksAnOption) {
    Image* bg = CreateImage("RemoteKey", root(), "pill");
    Place(GetRect(bg->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 80});
    auto* dd = bg->gameObject()->AddComponent<Dropdown>();
    dd->captionText = CreateText("Label", bg->gameObject(), "", 30);
    dd->AddOptions({"start_level_show_interstitial", "interstitial_time_gap", "display_list_view_ads"});
    EXPECT_EQ(dd->selectedText(), "start_level_show_interstitial");
    std::vector<int> picked;
    dd->onValueChanged.Subscribe([&](int v) { picked.push_back(v); });

    ASSERT_TRUE(UiTest::Click("C/RemoteKey"));
    ASSERT_TRUE(dd->isExpanded());
    // The list hangs right below the dropdown.
    PixelRect own = ui.ScreenRect(*GetRect(bg->gameObject()));
    PixelRect item = ui.ScreenRect(*GetRect(UiTest::Find("Dropdown List/Item 0: start_level_show_interstitial")));
    // In window pixels the dropdown is 250 x 40 with its top at 460, so the first item has to
    // start at 460 + 40 = 500.
    EXPECT_NEAR(item.y, own.y + own.h, 0.01);
    EXPECT_NEAR(item.w, own.w, 0.01);
    ASSERT_TRUE(UiTest::Click("Dropdown List/Item 2: display_list_view_ads"));
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(dd->captionText->text(), "display_list_view_ads");
    EXPECT_EQ(picked, std::vector<int>{2});
    // The closed state and the missing list object are checked one frame after the pick.
    engine.StepFrames(1);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(UiTest::Find("Dropdown List"), nullptr);

    // A press beside the list closes it without a choice.
    UiTest::Click("C/RemoteKey");
    engine.StepFrames(1);
    // A window pixel near the corner, far from the dropdown, which spans 145 to 395 across. The
    // events are dispatched directly because there is no named object here to click.
    ui.DispatchPointer({PointerEventKind::Down, {5, 5}});
    ui.DispatchPointer({PointerEventKind::Up, {5, 5}});
    engine.StepFrames(1);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(picked.size(), 1u);
}

// Viewport of 600 x 600 units with content 1600 high, which leaves 1000 units of vertical travel.
// Tests that need another shape place or resize the content again and rerun layout.
class ScrollTest : public WidgetTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        // Must come first: it creates the canvas that root() dereferences.
        WidgetTest::SetUp();
        GameObject* view = CreateUIObject("Scroll", root());
        Place(GetRect(view), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = CreateUIObject("Content", view);
        content = GetRect(c);
        // Anchored to the viewport's top centre, so an anchored y of 0 shows the top and a growing
        // y moves the content up to reveal lower parts.
        Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 1600});
        scroll->content = content;
        scroll->horizontal = false;
        ui.Layout();
    }
};

TEST_F(ScrollTest, ClampsToTheEndsAndReportsTheNormalisedPosition) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // top shown
    // Each step starts where the last one ended. With 40 units per wheel step, -3 moves to 120 of
    // 1000, a position of 0.88; -100 would reach 4120 and stops at 1000; +2 returns to 920, a
    // position of 0.08.
    struct {
        float wheel, y, normalized;
    } steps[] = {{+1, 0, 1}, {-3, 120, 1 - 120.0f / 1000}, {-100, 1000, 0}, {+2, 920, 0.08f}};
    scroll->scrollSensitivity = 40;
    for (auto s : steps) {
        ui.DispatchPointer({PointerEventKind::Wheel, Px({0, 0}), s.wheel});
        EXPECT_NEAR(content->anchoredPosition().y, s.y, 1e-3) << s.wheel;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), s.normalized, 1e-4) << s.wheel;
    }
    // The normalised position counts from the bottom: 0.5 is y 500, and 7 is cut to 1, which is
    // the top.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 500, 1e-3);
    scroll->SetVerticalNormalizedPosition(7);  // clamped
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    // Moved too far from outside (a content resize), layout pulls it back.
    content->SetSizeDelta({600, 700});
    // With 700 units of content only 700 - 600 = 100 can scroll, so layout brings 400 back to 100.
    content->SetAnchoredY(400);
    ui.Layout();
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
    // Shorter than the view: it stays at the top.
    content->SetSizeDelta({600, 200});
    ui.Layout();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollTest, HorizontalListsScrollSideways) {
    scroll->horizontal = true;
    scroll->vertical = false;
    Place(content, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2600, 600});
    ui.Layout();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);  // left edge shown
    ui.DispatchPointer({PointerEventKind::Wheel, Px({0, 0}), 5});
    // Five wheel steps at 40 units each. Sideways travel is 2600 - 600 = 2000 units and runs to
    // negative x, so the far end below is at -2000.
    EXPECT_NEAR(content->anchoredPosition().x, -200, 1e-3);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -2000, 1e-3);
    Vec2 p = Px({0, 0});
    ui.DispatchPointer({PointerEventKind::Down, p});
    // Pointer positions are pixels and content positions are units: 50 px to the right is 100
    // units, taking -2000 to -1900.
    ui.DispatchPointer({PointerEventKind::Move, p + Vec2{50, 30}});  // only x counts
    ui.DispatchPointer({PointerEventKind::Up, p + Vec2{50, 30}});
    EXPECT_NEAR(content->anchoredPosition().x, -1900, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollTest, MaskGraphicCanBeHidden) {
    GameObject* view = scroll->gameObject();
    // The rectangular mask makes way for the graphic-based one, so the clip seen below comes from
    // Mask.
    GameObject::Destroy(view->GetComponent<RectMask2D>());
    auto* mask = view->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    Image* top = CreateImage("Top", content->gameObject());
    Place(GetRect(top->gameObject()), {0.5f, 1}, {0.5f, 1}, {0, -50}, {600, 100});
    engine.StepFrames(1);
    uitest::FakeDrawTarget t;
    ui.Draw(t);
    EXPECT_EQ(t.triangleCalls, 1);  // the row, clipped; not the viewport's image
    EXPECT_EQ(t.calls.front().kind, uitest::DrawCall::PushClip);
    // The hidden mask graphic still takes the press.
    EXPECT_EQ(ui.RaycastTop(Px({0, -250}))->name(), "Scroll");
}

TEST_F(ScrollTest, MaskClipsDrawingToTheViewport) {
    Image* top = CreateImage("Top", content->gameObject());
    Place(GetRect(top->gameObject()), {0.5f, 1}, {0.5f, 1}, {0, -50}, {600, 100});
    Image* far = CreateImage("Far", content->gameObject());  // 1000 units down: off the view
    Place(GetRect(far->gameObject()), {0.5f, 1}, {0.5f, 1}, {0, -1000}, {600, 100});
    ui.Layout();
    uitest::FakeDrawTarget t;
    ui.Draw(t);
    EXPECT_EQ(t.triangleCalls, 2);  // the viewport's own image and the top row
    int pushes = 0;
    for (const auto& c : t.calls)
        if (c.kind == uitest::DrawCall::PushClip) {
            ++pushes;
            // 600 units are 300 px, centred on (270, 480): the clip starts at 270 - 150 = 120 and
            // 480 - 150 = 330.
            EXPECT_NEAR(c.clip.x, 120, 1e-3);
            EXPECT_NEAR(c.clip.y, 330, 1e-3);
            EXPECT_NEAR(c.clip.w, 300, 1e-3);
            EXPECT_NEAR(c.clip.h, 300, 1e-3);
        }
    // Exactly one push, with the pop as the last call, so no clip is left active for whatever
    // draws next.
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(t.calls.back().kind, uitest::DrawCall::PopClip);
}

TEST_F(WidgetTest, ImageFillNativeSizeAndGroupAlpha) {
    Image* bar = Box("Bar", root(), {0, 0}, {400, 40});
    bar->SetSprite("bar_fill");
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.25f);
    // The group sits on the canvas object, so its alpha multiplies into everything beneath it; the
    // highlight's 0.35 becomes 0.175.
    auto* group = root()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    ui.Layout();
    uitest::FakeDrawTarget t;
    ui.Draw(t);
    ASSERT_EQ(t.triangleCalls, 1);
    float maxX = 0;
    for (const auto& v : t.calls[0].vertices) {
        maxX = std::max(maxX, v.pos.x);
        // The bar (opaque) and its highlight (0.35), both at the group's half alpha.
        EXPECT_TRUE(std::fabs(v.color.a - 0.5f) < 0.01f || std::fabs(v.color.a - 0.175f) < 0.01f) << v.color.a;
    }
    EXPECT_NEAR(maxX, 270 - 100 + 50, 1e-3);  // a quarter of 200 px from the left edge

    group->SetAlpha(0);  // nothing to draw, still there
    t.Reset();
    ui.Draw(t);
    EXPECT_EQ(t.triangleCalls, 0);

    Image* coin = CreateImage("Coin", root(), "coin");
    coin->SetNativeSize();
    EXPECT_EQ(GetRect(coin->gameObject())->size(), UiSprites::Find("coin")->nativeSize);
    LogCapture cap;
    coin->SetSprite("no_such_sprite");
    EXPECT_TRUE(cap.Has("UI sprite not found: no_such_sprite"));
}

TEST_F(WidgetTest, ImageDrawsItsTextureTintedAndTurned) {
    Image* img = Box("Pic", root(), {0, 0}, {200, 100});  // 100 x 50 px around (270, 480)
    auto tex = std::make_shared<Texture2D>();
    tex->width = 2, tex->height = 1;
    // RGBA bytes, four per pixel: red on the left, blue on the right.
    tex->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    img->SetTexture(tex);
    img->SetColor(Color(1, 0.5f, 1, 0.5f));
    root()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    img->transform().SetLocalRotation(90);  // counter-clockwise: the top edge turns to the left
    ui.Layout();
    uitest::FakeDrawTarget t;
    ui.Draw(t);
    ASSERT_EQ(t.calls.size(), 1u);
    const uitest::DrawCall& c = t.calls[0];
    ASSERT_EQ(c.kind, uitest::DrawCall::Textured);
    EXPECT_EQ(c.texture.get(), tex.get());
    EXPECT_EQ(c.content, tex->ContentHash());
    ASSERT_EQ(c.textured.size(), 6u);
    // Looks a corner up by its texture coordinate, so the order of the vertices doesn't matter. A
    // missing corner gives (-1, -1), which matches no expected position.
    auto at = [&](Vec2 uv) {
        for (const TexturedVertex& v : c.textured)
            if (v.uv == uv) return v.pos;
        return Vec2{-1, -1};
    };
    // Example: the top left corner is 50 px left of and 25 px above the centre. A quarter turn
    // puts it 25 px left and 50 px below, at (245, 530).
    const std::pair<Vec2, Vec2> corners[] = {  // uv, window pixel
        {{0, 0}, {245, 530}}, {{1, 0}, {245, 430}}, {{1, 1}, {295, 430}}, {{0, 1}, {295, 530}}};
    for (auto [uv, px] : corners) {
        EXPECT_NEAR(at(uv).x, px.x, 1e-3) << uv.x << "," << uv.y;
        EXPECT_NEAR(at(uv).y, px.y, 1e-3) << uv.x << "," << uv.y;
    }
    // The image's alpha of 0.5 times the group's 0.5 gives 0.25; the colour channels are untouched
    // by the group.
    for (const TexturedVertex& v : c.textured) EXPECT_EQ(v.color, Color(1, 0.5f, 1, 0.25f));

    LogCapture cap;
    // Works on a copy, so the good texture stays intact. A 2x1 image needs 8 bytes and now has 7;
    // it is refused when set, leaving the image without a texture.
    auto broken = std::make_shared<Texture2D>(*tex);
    broken->pixels.pop_back();
    img->SetTexture(broken);
    EXPECT_TRUE(cap.Has("UI image 'Pic': a texture of 2x1 with 7 bytes is not drawn"));
    EXPECT_FALSE(img->texture());
    t.Reset();
    ui.Draw(t);
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].kind, uitest::DrawCall::Triangles);  // the plain rectangle again
}

// Images keep their triangles between frames; every input must still show.
TEST_F(WidgetTest, CachedImagesRedrawWhatChanged) {
    Image* img = Box("Bar", root(), {0, 0}, {400, 40});
    img->SetSprite("bar_fill");
    img->type = Image::Type::Filled;
    ui.Layout();
    // Returns the vertices of the first draw call, or an empty list if nothing was drawn.
    auto draw = [&] {
        uitest::FakeDrawTarget t;
        ui.Draw(t);
        return t.calls.empty() ? std::vector<DrawVertex>{} : t.calls[0].vertices;
    };
    auto maxX = [](const std::vector<DrawVertex>& v) {
        float m = -1e9f;
        for (const auto& p : v) m = std::max(m, p.pos.x);
        return m;
    };
    auto first = draw();
    EXPECT_NEAR(maxX(first), 370, 1e-3);
    // Nothing changed since the last draw, so the kept triangles must come out with the same
    // count.
    EXPECT_EQ(draw().size(), first.size());
    img->SetFillAmount(0.5f);
    EXPECT_NEAR(maxX(draw()), 270, 1e-3);
    img->SetAlpha(0.25f);
    EXPECT_NEAR(draw()[0].color.a, 0.25f, 1e-3);
    // The expected edge is again 270, but from other numbers: the bar now runs from 220 to 320 px
    // and half of it is filled. Stale triangles would give the same edge, so the move below is
    // what tells them apart.
    GetRect(img->gameObject())->SetSizeDelta({200, 40});
    EXPECT_NEAR(maxX(draw()), 270, 1e-3);  // half of 100 px from 220
    // 100 units to the right shift the edge by 50 px, from 270 to 320.
    img->transform().SetLocalPosition({100, 0, 0});
    EXPECT_NEAR(maxX(draw()), 320, 1e-3);
    img->SetSprite("");
    img->type = Image::Type::Simple;
    EXPECT_EQ(draw().size(), 6u);  // a plain quad
}

TEST_F(WidgetTest, CanvasesDrawThroughLayersInSortOrder) {
    Canvas* popup = MakeCanvas("Popup", 30);
    Image* back = Box("Back", root(), {0, 0}, {100, 100});
    Image* front = Box("Front", popup->gameObject(), {0, 0}, {100, 100});
    back->SetColor(Color::Hex(0xFF0000));
    front->SetColor(Color::Hex(0x00FF00));
    engine.StepFrames(1);
    uitest::FakeDrawTarget t;
    DrawLayers::DrawAll(t);
    ASSERT_EQ(t.triangleCalls, 2);
    EXPECT_NEAR(t.calls[0].vertices[0].color.r, 1, 1e-3);
    EXPECT_NEAR(t.calls[1].vertices[0].color.g, 1, 1e-3);
    // A world layer at 0 and a debug layer at 10000 bracket the canvases.
    std::vector<std::string> order;
    // Only the address matters: it is the key under which the three layers are added and later
    // removed together.
    int owner = 0;
    DrawLayers::Add(0, &owner, [&](IDrawTarget&) { order.push_back("world"); });
    DrawLayers::Add(10000, &owner, [&](IDrawTarget&) { order.push_back("gui"); });
    // The cast holds because DrawAll is handed the FakeDrawTarget below. A count of 1 means the
    // lower canvas has drawn and the popup has not.
    DrawLayers::Add(115, &owner, [&](IDrawTarget& tt) { order.push_back(static_cast<uitest::FakeDrawTarget&>(tt).triangleCalls == 1 ? "between" : "?"); });
    // Clears the two triangle calls of the first pass; otherwise the layer in the middle would not
    // see a count of 1.
    t.Reset();
    DrawLayers::DrawAll(t);
    // The callbacks capture locals of this test by reference, so they must be gone before it
    // returns.
    DrawLayers::Remove(&owner);
    EXPECT_EQ(order, (std::vector<std::string>{"world", "between", "gui"}));
}

}  // namespace
