/*
 * Steps a fresh engine three frames and checks that its frame counter agrees.
 */
#include "support/engine_fixture.hpp"
#include "engine/core/time.hpp"
using EngineSmoke = testing_support::EngineTest;
TEST_F(EngineSmoke, Steps) { Frames(3); EXPECT_EQ(engine::Time::frameCount(), 3); }
