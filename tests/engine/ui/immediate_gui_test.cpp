/*
 * Checks that a quad drawn through ImmediateGui keeps the matrix and colour set when it was drawn,
 * and that a new frame drops the quads, the colour and the matrix stack.
 */
#include "engine/ui/immediate_gui.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace {

using engine::ImmediateGui;
using ImmediateGuiTest = testing_support::EngineTest;

TEST_F(ImmediateGuiTest, QuadsKeepTheStateTheyWereDrawnWithUntilTheNextFrame) {
    ImmediateGui& gui = engine_->GetSystem<ImmediateGui>();
    engine::Matrix4x4 moved = engine::math::TRS({5, 0, 0}, engine::math::Identity, engine::Vector3(1));
    gui.PushMatrix();
    gui.matrix = moved;
    gui.color = engine::Color::red();
    gui.DrawTexture({0, 0, 1, 1}, nullptr);
    gui.PopMatrix();
    gui.PopMatrix();  // without a push: nothing to put back
    EXPECT_EQ(gui.matrix, engine::Matrix4x4(1.0f));
    ASSERT_EQ(gui.quads().size(), 1u);
    EXPECT_EQ(gui.quads()[0].matrix, moved);
    EXPECT_EQ(gui.quads()[0].color, engine::Color::red());

    gui.PushMatrix();
    Frames(1);
    EXPECT_TRUE(gui.quads().empty());
    EXPECT_EQ(gui.color, engine::Color::white());
    // Differs from the identity that was pushed, so a pop that still found last frame's entry
    // would show by putting the identity back.
    gui.matrix = moved;
    gui.PopMatrix();  // the push of the last frame is gone with it
    EXPECT_EQ(gui.matrix, moved);
}

}  // namespace
