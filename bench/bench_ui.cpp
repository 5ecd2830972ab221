// Layout and draw of a 200-element screen: a scroll list of 50 rows, each a
// panel with an icon, a label and a button. Drawn into a target that only
// counts, so the figure is the UI layer's own cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiSystem.h"
#include "tests/ui/FakeDrawTarget.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The shop screen that the UI benchmarks below share. The engine is declared before ui because
// members are built in declaration order and ui is a reference fetched from that engine. The
// constructor builds the canvas, the scroll list and its rows, so a benchmark that makes a Screen
// before its loop keeps that cost out of the timing.
struct Screen {
    Engine engine{std::make_unique<FakeClock>()};
    UiSystem& ui = engine.System<UiSystem>();
    ScrollRect* scroll = nullptr;

    explicit Screen(bool masked = true) {
        ui.SetScreenSize(540, 960);
        const Palette& pal = UiTheme::palette();
        Canvas* canvas = CreateCanvas("Shop", 10);
        GameObject* view = CreateUIObject("Scroll", canvas->gameObject());
        GetRect(view)->Stretch();
        view->AddComponent<Image>()->SetColor(pal.backdrop);
        if (masked) view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* content = CreateUIObject("Content", view);
        Place(GetRect(content), {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 0});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->spacing = 12;
        list->padding = {20, 20, 20, 20};
        list->childForceExpandHeight = false;
        list->childControlWidth = true;
        // The fitter takes the content height from the layout group. With rows of 160 that is 50 *
        // 160 + 49 * 12 of spacing + 40 of padding = 8628 units, far more than the viewport shows
        // at once, so there is something to cull and to scroll.
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = GetRect(content);
        for (int i = 0; i < 50; ++i) {
            Image* row = CreateImage("Row" + std::to_string(i), content, "panel", pal.panel);
            GetRect(row->gameObject())->SetSizeDelta({960, 160});
            Image* icon = CreateImage("Icon", row->gameObject(), i % 2 ? "coin" : "magnet");
            Place(GetRect(icon->gameObject()), {0, 0.5f}, {0, 0.5f}, {30, 0}, {110, 110});
            Text* label = CreateText("Label", row->gameObject(), "<sprite name=coin> " + std::to_string(500 * (i + 1)),
                                     UiTheme::type().body, pal.text, TextAnchor::MiddleLeft);
            Place(GetRect(label->gameObject()), {0, 0.5f}, {0, 0.5f}, {170, 0}, {420, 100});
            Button* buy = CreateButton("Buy", row->gameObject(), "", "button", pal.primary);
            Place(GetRect(buy->gameObject()), {1, 0.5f}, {1, 0.5f}, {-30, 0}, {260, 110});
        }
        // The first frames run here, before any timed loop, so one-off start-up work stays out of
        // the figures.
        engine.StepFrames(2);
    }
};

void BM_UiLayoutAndDraw(benchmark::State& state) {
    Screen s;
    uitest::FakeDrawTarget target(540, 960, false);
    for (auto _ : state) {
        s.ui.Layout();
        s.ui.Draw(target);
    }
    // A fixed figure, not a measured one: 50 rows of four elements each (panel, icon, label,
    // button). Change it together with the row loop in Screen.
    state.counters["graphics"] = 200;
    // The target adds up vertices over all draws, so dividing by the iterations gives the mean for
    // one draw.
    state.counters["vertices/frame"] = static_cast<double>(target.vertexCount) / state.iterations();
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// Without the viewport mask nothing is culled: all 200 elements are drawn.
void BM_UiLayoutAndDrawUnmasked(benchmark::State& state) {
    Screen s(false);
    uitest::FakeDrawTarget target(540, 960, false);
    for (auto _ : state) {
        s.ui.Layout();
        s.ui.Draw(target);
    }
    state.counters["vertices/frame"] = static_cast<double>(target.vertexCount) / state.iterations();
}
BENCHMARK(BM_UiLayoutAndDrawUnmasked)->Unit(benchmark::kMicrosecond);

// The list moving every frame: draw and hit lists are rebuilt each time.
void BM_UiLayoutAndDrawWhileScrolling(benchmark::State& state) {
    Screen s;
    uitest::FakeDrawTarget target(540, 960, false);
    float dir = -1;
    int n = 0;
    for (auto _ : state) {
        // The first 39 events scroll with -1; from the 40th on, runs of 40 events alternate
        // between +1 and -1. The list thus keeps moving back and forth near one end instead of
        // coming to rest at a limit, where the later frames would have nothing to rebuild.
        if (++n % 40 == 0) dir = -dir;
        // The point is the middle of the 540 x 960 screen, so the wheel event lands over the
        // scroll view.
        s.ui.DispatchPointer({PointerEventKind::Wheel, {270, 480}, dir});
        s.ui.Layout();
        s.ui.Draw(target);
    }
}
BENCHMARK(BM_UiLayoutAndDrawWhileScrolling)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the canvas drawn through its layer.
void BM_UiEngineFrame(benchmark::State& state) {
    Screen s;
    uitest::FakeDrawTarget target(540, 960, false);
    for (auto _ : state) {
        s.engine.StepFrames(1);
        DrawLayers::DrawAll(target);
    }
}
BENCHMARK(BM_UiEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
