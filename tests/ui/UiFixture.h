#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"
#include "tests/ui/FakeDrawTarget.h"

namespace uitest {

// A 540x960 window; canvases made here scale 1080x1920 canvas units onto it (x 0.5).
class UiFixture : public ::testing::Test {
protected:
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    engine::ui::UiSystem& ui = engine.System<engine::ui::UiSystem>();

    UiFixture() { ui.SetScreenSize(540, 960); }

    engine::ui::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        return engine::ui::CreateCanvas(name, order);
    }
    // A plain raycast-target image placed by centre and size in canvas units
    // (origin at the canvas centre).
    engine::ui::Image* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 center, engine::Vec2 size) {
        engine::ui::Image* img = engine::ui::CreateImage(name, parent);
        engine::ui::Place(engine::ui::GetRect(img->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
        return img;
    }
    // Canvas units (origin at the centre, y up) to window pixels for the x 0.5 canvases.
    static engine::Vec2 Px(engine::Vec2 canvas) { return {270 + canvas.x * 0.5f, 480 - canvas.y * 0.5f}; }
};

}  // namespace uitest
