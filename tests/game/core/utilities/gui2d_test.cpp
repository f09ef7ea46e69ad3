/*
 * Draws rectangles, lines, curves and circles through GUI2D and inspects the quads that the
 * immediate GUI has recorded. Quads gather in drawing order during a frame and are gone in the
 * next, so indexes count from the frame's first draw. Lines share one local rectangle and differ
 * in their matrix, which is why the tests map local points to the screen with Place instead of
 * comparing rectangles. Colour and matrix are shared GUI state that a draw must put back.
 */
#include "game/core/utilities/gui2d.hpp"

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/immediate_gui.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::ImmediateGui;
using engine::Vector2;
using engine::Vector3;
using namespace game;

class Gui2DTest : public testing_support::EngineTest {
  protected:
    ImmediateGui& gui() { return engine_->GetSystem<ImmediateGui>(); }
    // Where a quad's local point lands on the screen.
    static Vector2 Place(const ImmediateGui::Quad& quad, Vector2 local) {
        return Vector2(engine::math::MultiplyPoint(quad.matrix, Vector3(local, 0.0f)));
    }
};

TEST_F(Gui2DTest, RectTintsThePlainTextureAndResetsTheColour) {
    GUI2D::DrawRect({10, 20, 30, 40}, Color::red());
    ASSERT_EQ(gui().quads().size(), 1u);
    const ImmediateGui::Quad& quad = gui().quads()[0];
    EXPECT_EQ(quad.rect, (engine::Rect{10, 20, 30, 40}));
    EXPECT_EQ(quad.color, Color::red());
    EXPECT_EQ(quad.texture, GUI2D::pixelTex());
    // The texture is white so that the tint shows unchanged.
    EXPECT_EQ(GUI2D::pixelTex()->GetPixel(0, 0), Color::white());
    EXPECT_EQ(gui().color, Color::white());
}

TEST_F(Gui2DTest, LineIsAQuadAlongItsPoints) {
    // Points 0.0005 apart are too close to give the line a direction, so nothing is drawn.
    GUI2D::DrawLine({10, 10}, {10.0005f, 10}, Color::white(), 2, false);
    EXPECT_TRUE(gui().quads().empty());

    GUI2D::DrawLine({0, 0}, {0, 10}, Color::blue(), 2, false);
    ASSERT_EQ(gui().quads().size(), 1u);
    const ImmediateGui::Quad& line = gui().quads()[0];
    EXPECT_EQ(line.rect, GUI2D::lineRect);
    EXPECT_EQ(line.color, Color::blue());
    EXPECT_EQ(line.material, gui().blitMaterial());
    Vector2 centre = Place(line, {0, 0});
    Vector2 along = Place(line, {0.5f, 0}) - centre;
    Vector2 across = Place(line, {0, 0.5f}) - centre;
    EXPECT_NEAR(centre.y, 5.0f, 1e-4f);
    EXPECT_NEAR(along.y, 7.5f, 1e-4f);  // half of 1.5 times the length
    // Half the line width of 2.
    EXPECT_NEAR(glm::length(across), 1.0f, 1e-4f);
    EXPECT_EQ(gui().matrix, engine::Matrix4x4(1.0f));

    GUI2D::DrawLine({0, 0}, {10, 0}, Color::white(), 2, true);
    const ImmediateGui::Quad& smooth = gui().quads()[1];
    EXPECT_EQ(smooth.texture, GUI2D::aaPixelTex());
    EXPECT_EQ(smooth.material, gui().blendMaterial());
    // A smooth line is three times as wide, 6 instead of 2, so half of it is 3. The extra width
    // gives the transparent rows of the texture room to fade the edges.
    EXPECT_NEAR(glm::length(Place(smooth, {0, 0.5f}) - Place(smooth, {0, 0})), 3.0f, 1e-4f);
    EXPECT_EQ(GUI2D::aaPixelTex()->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(GUI2D::aaPixelTex()->GetPixel(0, 1).a, 1.0f);
}

TEST_F(Gui2DTest, CurvesAndCircles) {
    GUI2D::DrawBezierLine({0, 0}, {0, 5}, {10, 10}, {10, 5}, Color::white(), 1, false, 0);
    EXPECT_TRUE(gui().quads().empty());
    GUI2D::DrawBezierLine({0, 0}, {0, 5}, {10, 10}, {10, 5}, Color::white(), 1, false, 4);
    EXPECT_EQ(gui().quads().size(), 4u);
    // The order is start, start tangent, end, end tangent. At 0.5 the weights are 1, 3, 3 and 1
    // eighths, so x = (0 + 0 + 30 + 10) / 8 = 5 and y = (0 + 15 + 15 + 10) / 8 = 5.
    EXPECT_EQ(GUI2D::CubeBezier({0, 0}, {0, 5}, {10, 10}, {10, 5}, 0.5f), Vector2(5, 5));

    Frames(1);  // a new frame starts with nothing drawn
    EXPECT_TRUE(gui().quads().empty());
    GUI2D::DrawCircle({50, 50}, 10, Color::green(), 1, 3);
    // Three segments are drawn per quarter, which makes 12 lines.
    ASSERT_EQ(gui().quads().size(), 12u);
    // Each quarter's last line ends on the next quarter point.
    for (std::size_t i : {2u, 5u, 8u, 11u}) {
        Vector2 centre = Place(gui().quads()[i], {0, 0});
        // A line's centre is the middle of a chord and lies slightly inside the circle: for a 30
        // degree arc at 10 * cos(15) = 9.66. The tolerance of 0.6 allows for that.
        EXPECT_NEAR(glm::distance(centre, Vector2(50, 50)), 10.0f, 0.6f) << i;
    }
}

TEST_F(Gui2DTest, MouseYCountsFromTheTop) {
    engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>().Hover({100, 300});
    // The hover position becomes visible to Input with the next frame.
    Frames(1);
    float height = static_cast<float>(engine::Screen::height());
    EXPECT_EQ(GUI2D::MouseY(), height - 300.0f);
    EXPECT_EQ(GUI2D::MousePosition(), Vector2(100, height - 300.0f));
}

}  // namespace
