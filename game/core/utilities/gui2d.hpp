#pragma once
// Immediate-mode drawing of rectangles, lines, Bézier curves and circles for overlays, in
// screen pixels with y growing downward, through the engine's immediate interface pass.
#include <memory>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class Texture2D;
}

namespace game::GUI2D {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// The plain texture (1 × 1 opaque white) and the anti-aliasing one (1 × 3, opaque white
// between two transparent white pixels), made on first use.
const std::shared_ptr<engine::Texture2D>& pixelTex();
const std::shared_ptr<engine::Texture2D>& aaPixelTex();
// The unit quad, centred on the origin, that every line is drawn from.
inline constexpr Rect lineRect{-0.5f, -0.5f, 1.0f, 1.0f};
inline constexpr Rect lineUVRect{0.0f, 0.0f, 1.0f, 1.0f};

// The plain texture over rect, tinted; the interface colour is white again afterwards.
void DrawRect(const Rect& rect, const Color& color);
// Nothing for points closer than 0.001. Anti-aliased lines are three times as wide, their
// outer thirds fading out.
void DrawLine(const Vector2& pointA, const Vector2& pointB, const Color& color, float width, bool antiAlias);
// The curve as `segments` straight lines; nothing for fewer than one.
void DrawBezierLine(const Vector2& start, const Vector2& startTangent, const Vector2& end,
                    const Vector2& endTangent, const Color& color, float width, bool antiAlias, int segments);
// Four Bézier quarter arcs, each of segmentsPerQuarter lines.
void DrawCircle(const Vector2& center, int radius, const Color& color, float width, int segmentsPerQuarter);
void DrawCircle(const Vector2& center, int radius, const Color& color, float width, bool antiAlias,
                int segmentsPerQuarter);

// The pointer's height from the top of the screen, and its position with y growing downward.
float MouseY();
Vector2 MousePosition();
// The cubic Bézier point with control points st and et given as absolute positions.
Vector2 CubeBezier(const Vector2& s, const Vector2& st, const Vector2& e, const Vector2& et, float t);

}  // namespace game::GUI2D
