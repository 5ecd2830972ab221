#pragma once
// Outlines of circles and rounded rectangles for every drawer (the SDL target,
// sprites, UI meshes, the board's art), with one segment rule: an arc gets the
// fewest chords that stay within a quarter pixel of the true curve.
#include <vector>

#include "platform/engine/Math.h"

namespace engine::shapes {

constexpr float kMaxChordErrorPx = 0.25f;

// Chords for a whole circle of radius radiusPx screen pixels (8 to 256).
int CircleSegments(float radiusPx);
// Chords for an arc of `sweep` radians: its share of the circle's, at least 1.
int ArcSegments(float radiusPx, float sweep);

// Points on a circle from +x, a quarter turn towards +y per quarter of the list; no point repeated.
std::vector<Vec2> Circle(Vec2 center, float radius, int segments);
// The same with the segment rule; pixelsPerUnit turns the caller's units into pixels.
std::vector<Vec2> Circle(Vec2 center, float radius, float pixelsPerUnit = 1);

// A rectangle with half sizes along `axis` (a unit vector) and across it, corners
// rounded by `radius` (clamped to the smaller half size). Below half a pixel of
// radius it is the four corners alone. No point is repeated.
std::vector<Vec2> RoundedRect(Vec2 center, Vec2 axis, float halfLen, float halfWid, float radius,
                              float pixelsPerUnit = 1);
// Axis-aligned (x, y: the corner with the smallest coordinates).
std::vector<Vec2> RoundedRect(const Rect& r, float radius, float pixelsPerUnit = 1);

// Axis-aligned box from the smallest corner, turning from +x towards +y.
std::vector<Vec2> Box(Vec2 center, Vec2 size);
std::vector<Vec2> Box(const Rect& r);

}  // namespace engine::shapes
