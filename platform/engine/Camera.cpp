/*
 * Keeps a list of the live cameras in construction order and converts between world units and
 * screen pixels. All cameras share one surface size. WorldToScreenMatrix and ScreenToWorld both
 * scale by pixelsPerUnit and must remain inverses of each other in x and y.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> v;
    return v;
}
int g_screenW = 540, g_screenH = 960;
}  // namespace

Camera::Camera() { Cameras().push_back(this); }
Camera::~Camera() { Cameras().erase(std::remove(Cameras().begin(), Cameras().end(), this), Cameras().end()); }

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject() && !c->IsDestroyed() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) g_screenW = width, g_screenH = height;
}
int Camera::screenWidth() { return g_screenW; }
int Camera::screenHeight() { return g_screenH; }

float Camera::pixelsPerUnit() const {
    // The floor avoids a division by zero. Size 5 on a 960 pixel high surface gives 96 pixels per
    // unit.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return g_screenH / (2.0f * size);
}

Affine2 Camera::WorldToScreenMatrix() const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    // The negative scale flips y. On 540x960 at 96 pixels per unit, with the camera at the origin,
    // world (1, 1) lands on (366, 384).
    return {ppu, 0, 0, -ppu, g_screenW * 0.5f - c.x * ppu, g_screenH * 0.5f + c.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - g_screenW * 0.5f) / ppu, c.y - (screen.y - g_screenH * 0.5f) / ppu, 0.0f};
}

Rect Camera::ViewRect() const {
    Vec3 c = transform().position();
    float h = orthographicSize, w = h * g_screenW / static_cast<float>(g_screenH);
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

}  // namespace engine
