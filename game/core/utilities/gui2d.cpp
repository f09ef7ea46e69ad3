/*
 * Draws overlay shapes by reducing them to textured quads. A circle becomes four Bézier curves, a
 * curve becomes straight lines, and DrawLine places one unit quad per line through the interface
 * matrix. The two textures are built once and shared, while the interface system is looked up on
 * each draw. The pointer functions flip y so that their results fit the same downward-growing
 * coordinates.
 */
#include "game/core/utilities/gui2d.hpp"

#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/immediate_gui.hpp"
#include "game/core/utilities/math_ext.hpp"

namespace game::GUI2D {

namespace math = engine::math;

namespace {
engine::ImmediateGui& Gui() {
    return engine::Engine::Current().GetSystem<engine::ImmediateGui>();
}
}  // namespace

const std::shared_ptr<engine::Texture2D>& pixelTex() {
    // A function-local static is initialised once, on the first call, so later calls return a
    // reference to the same pointer.
    static const std::shared_ptr<engine::Texture2D> texture = [] {
        auto t = std::make_shared<engine::Texture2D>(1, 1);
        t->SetPixel(0, 0, Color::white());
        return t;
    }();
    return texture;
}

const std::shared_ptr<engine::Texture2D>& aaPixelTex() {
    static const std::shared_ptr<engine::Texture2D> texture = [] {
        auto t = std::make_shared<engine::Texture2D>(1, 3, engine::TextureFormat::RGBA32, false);
        t->SetPixel(0, 0, Color(1, 1, 1, 0));
        t->SetPixel(0, 1, Color::white());
        t->SetPixel(0, 2, Color(1, 1, 1, 0));
        return t;
    }();
    return texture;
}

void DrawRect(const Rect& rect, const Color& color) {
    engine::ImmediateGui& gui = Gui();
    gui.color = color;
    gui.DrawTexture(rect, pixelTex());
    // The colour is set to white, not put back to its earlier value, so a caller with its own tint
    // must set it again.
    gui.color = Color::white();
}

void DrawLine(const Vector2& pointA, const Vector2& pointB, const Color& color, float width, bool antiAlias) {
    float length = glm::distance(pointA, pointB);
    // Points this close give no dependable direction for the angle below.
    if (length < 0.001f) return;
    engine::ImmediateGui& gui = Gui();
    std::shared_ptr<engine::Texture2D> texture = pixelTex();
    std::shared_ptr<engine::Material> material = gui.blitMaterial();
    if (antiAlias) {
        // A width of 2 becomes 6: the opaque middle row of the texture covers the 2 asked for, and
        // the transparent rows take 2 on each side.
        width *= 3.0f;
        texture = aaPixelTex();
        material = gui.blendMaterial();
    }
    Vector2 middle = (pointA + pointB) * 0.5f;
    // The scale applies first, then the rotation, then the move to the midpoint; this works
    // because lineRect is centred on the origin.
    engine::Matrix4x4 line =
        math::TRS(engine::Vector3(middle, 0.0f),
                  math::AngleAxis(MathExt::Vector2AngleInDeg(pointA, pointB), math::Forward),
                  engine::Vector3(1.5f * length, width, 0.0f));
    gui.PushMatrix();
    // Multiplied on the right, so the line is placed first and the caller's current matrix then
    // applies to the result. PopMatrix restores that matrix for later drawing.
    gui.matrix = gui.matrix * line;
    gui.DrawTexture(lineRect, texture, lineUVRect, color, material);
    gui.PopMatrix();
}

void DrawBezierLine(const Vector2& start, const Vector2& startTangent, const Vector2& end,
                    const Vector2& endTangent, const Color& color, float width, bool antiAlias,
                    int segments) {
    if (segments < 1) return;
    Vector2 previous = start;
    for (int i = 1; i <= segments; ++i) {
        // Counting starts at 1 because t = 0 is the start point already held in previous. With 4
        // segments t is 0.25, 0.5, 0.75 and 1, and the last gives exactly the end point.
        Vector2 next = CubeBezier(start, startTangent, end, endTangent,
                                  static_cast<float>(i) / static_cast<float>(segments));
        DrawLine(previous, next, color, width, antiAlias);
        previous = next;
    }
}

void DrawCircle(const Vector2& center, int radius, const Color& color, float width, int segmentsPerQuarter) {
    DrawCircle(center, radius, color, width, false, segmentsPerQuarter);
}

void DrawCircle(const Vector2& center, int radius, const Color& color, float width, bool antiAlias,
                int segmentsPerQuarter) {
    float r = static_cast<float>(radius);
    // Control points lie half a radius from the arc ends, so the arcs approximate a circle: for
    // radius 100 the middle of an arc is 68.75 from the centre in both x and y, about 97.2 away.
    float h = r / 2.0f;
    float cx = center.x, cy = center.y;
    auto quarter = [&](Vector2 from, Vector2 fromControl, Vector2 to, Vector2 toControl) {
        DrawBezierLine(from, fromControl, to, toControl, color, width, antiAlias, segmentsPerQuarter);
    };
    // The quarters run top, right, bottom, left, each starting where the one before ended. Each
    // control point follows its own end point in the arguments, unlike in CubeBezier's formula
    // order.
    quarter({cx, cy - r}, {cx + h, cy - r}, {cx + r, cy}, {cx + r, cy - h});
    quarter({cx + r, cy}, {cx + r, cy + h}, {cx, cy + r}, {cx + h, cy + r});
    quarter({cx, cy + r}, {cx - h, cy + r}, {cx - r, cy}, {cx - r, cy + h});
    quarter({cx - r, cy}, {cx - r, cy - h}, {cx, cy - r}, {cx - h, cy - r});
}

float MouseY() {
    // The pointer's y is measured from the bottom: on a screen 1080 high, a y of 1000 becomes 80.
    return static_cast<float>(engine::Screen::height()) -
           engine::Engine::Current().GetSystem<engine::Input>().pointerPosition().y;
}

Vector2 MousePosition() {
    return {engine::Engine::Current().GetSystem<engine::Input>().pointerPosition().x, MouseY()};
}

Vector2 CubeBezier(const Vector2& s, const Vector2& st, const Vector2& e, const Vector2& et, float t) {
    float u = 1.0f - t;
    // The four weights sum to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return s * (u * u * u) + st * (3.0f * u * u * t) + et * (3.0f * u * t * t) + e * (t * t * t);
}

}  // namespace game::GUI2D
