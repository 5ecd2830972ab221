#pragma once
// Orthographic 2D camera. World: y up; screen: window pixels (the 540x960 logical
// surface), origin top-left, y down. The camera looks along +z, so smaller z is
// nearer the viewer.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Hex(0x20252B);

    // The first enabled camera in an active object, or none.
    static Camera* main();

    float pixelsPerUnit() const;
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;  // z of the result is 0
    // World-to-screen as an affine map (for drawing shapes).
    Affine2 WorldToScreenMatrix() const;
    // The world rectangle the camera sees.
    Rect ViewRect() const;

    // The drawing surface size; the renderer keeps it current.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
};

}  // namespace engine
