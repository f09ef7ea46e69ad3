/*
 * Tests how particles are emitted, aged, capped, moved and copied. Most tests take a silenced
 * system from Quiet, emit a known number of particles, advance the clock with Run and look at the
 * result through particleCount or Live. Time passes only in frames, so whatever is read straight
 * after Emit is still in its starting state. The expected counts follow from the one-second
 * lifetime that Quiet sets and the fixed step that Run uses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::ParticleSystem;
using engine::Vector3;
using testing_support::Near;
using Particle = ParticleSystem::Particle;

class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    // A system that emits only when told to.
    ParticleSystem* Quiet(const char* name = "Effect", engine::Transform* parent = nullptr) {
        auto* ps = Create(name, parent)->AddComponent<ParticleSystem>();
        // Stopping with a clear straight after adding the component removes whatever it may have
        // begun to emit, so later counts start from zero. Zero speed keeps particles in place
        // unless a test sets a speed or velocity.
        ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 0.0f;
        return ps;
    }
    std::vector<Particle> Live(const ParticleSystem& ps) {
        // GetParticles fills a buffer supplied by the caller, so it is sized to the live count
        // first.
        std::vector<Particle> out(static_cast<std::size_t>(ps.particleCount()));
        ps.GetParticles(out);
        return out;
    }
    static constexpr float STEP = 0.05f;
    // Rounds to the nearest frame count, because a float division such as 0.9 / 0.05 can land just
    // under 18 and a plain cast would then lose a frame.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / STEP)), STEP); }
};

TEST_F(ParticleSystemTest, LiveParticlesExpireAfterTheirLifetimeInGameTime) {
    ParticleSystem* ps = Quiet();
    ps->Emit(3);
    // Only the lifetime is overridden, so this one particle outlives the three with the default of
    // one second.
    ps->Emit({.startLifetime = 2.0f}, 1);
    Run(0.9f);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_NEAR(Live(*ps)[0].remainingLifetime, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(Live(*ps)[0].startLifetime, 1.0f);
    // At scale zero, 100 frames pass without ageing anything. The scale must return to 1 before
    // the next Run; then 0.9 + 0.2 = 1.1 seconds have passed and only the two-second particle is
    // left.
    engine::Time::SetTimeScale(0.0f);
    Run(5.0f);
    EXPECT_EQ(ps->particleCount(), 4);  // paused: nothing ages
    engine::Time::SetTimeScale(1.0f);
    Run(0.2f);
    EXPECT_EQ(ps->particleCount(), 1);
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticleSystem* ps = Quiet();
    ps->emission.rateOverTime = 20.0f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Run(0.5f);
    // 20 per second for 0.5 seconds makes 10.
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // At 0.3 seconds after the stop the oldest particle is at most 0.8 seconds old, so all 10
    // remain. After 0.8 more, even the youngest is past its one second.
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 10);
    Run(0.8f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Run(0.5f);
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingAfterItsDurationAndPlaysUntilEmpty) {
    ParticleSystem* ps = Quiet();
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    ps->emission.rateOverTime = 20.0f;
    ps->Play();
    // Emission ends at 0.5 seconds with 10 particles out, yet the system counts as playing while
    // they live. The last of them is gone by about 1.5 seconds, before the second Run ends at 1.6.
    Run(0.6f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    Run(1.0f);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, TheMaximumCapsEmissionAndShrinkingItDropsParticles) {
    ParticleSystem* ps = Quiet();
    ps->main.maxParticles = 5;
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->main.maxParticles = 0;
    // Lowering the maximum takes effect on live particles when a frame runs. The Emit that follows
    // shows that a maximum of zero also admits nothing new.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitOverridesAndMovement) {
    ParticleSystem* ps = Quiet();
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->Emit({.position = Vector3(1, 2, 3), .velocity = Vector3(0, 0, 4), .rotation3D = Vector3(90, 0, 0)},
             1);
    std::vector<Particle> live = Live(*ps);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(Near(live[0].rotation3D, {90, 0, 0}));
    Run(0.5f);
    // Half a second at 4 units per second adds 2 to z, from 3 to 5. World space keeps the
    // emitter's own transform out of the result.
    EXPECT_TRUE(Near(Live(*ps)[0].position, {1, 2, 5}));
}

TEST_F(ParticleSystemTest, DefaultEmissionStartsInsideTheShapeRadius) {
    ParticleSystem* ps = Quiet();
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->transform()->SetPosition({5, 0, 0});
    ps->shape.radius = 2.0f;
    ps->main.startSpeed = 3.0f;
    ps->Emit(50);
    // No frame has run, so these are the spawn positions. They are in world space and can be
    // measured directly from the emitter at (5, 0, 0).
    for (const Particle& p : Live(*ps)) {
        EXPECT_LE(engine::math::Distance(p.position, {5, 0, 0}), 2.0f + 1e-4f);
        EXPECT_NEAR(engine::math::Magnitude(p.velocity), 3.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, WrittenParticlesWithoutLifetimeAreGoneAtOnce) {
    // A decal budget: at the maximum, the particle closest to expiry makes room.
    ParticleSystem* ps = Quiet();
    ps->main.maxParticles = 4;
    for (float life : {3.0f, 1.0f, 2.0f, 1.0f}) ps->Emit({.startLifetime = life}, 1);
    std::vector<Particle> buffer(4);
    ASSERT_EQ(ps->GetParticles(buffer), 4);
    // A particle written back with a negative remaining lifetime is dropped by SetParticles
    // itself, without waiting for a frame.
    buffer[1].remainingLifetime = -1.0f;
    buffer[1].startLifetime = -1.0f;
    ps->SetParticles(buffer);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Emit({.startLifetime = 5.0f}, 1);
    std::vector<float> lives;
    for (const Particle& p : Live(*ps)) lives.push_back(p.remainingLifetime);
    // The survivors keep their order, 3, 2, 1, and the new particle takes the free fourth place at
    // the end. Nothing has aged, so the floats can be compared exactly.
    EXPECT_EQ(lives, (std::vector<float>{3.0f, 2.0f, 1.0f, 5.0f}));
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhatParticlesMoveWith) {
    engine::SceneObject* vehicle = Create("Vehicle");
    ParticleSystem* local = Quiet("Local");
    ParticleSystem* world = Quiet("World");
    world->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ParticleSystem* custom = Quiet("Custom");
    custom->main.simulationSpace = engine::ParticleSystemSimulationSpace::Custom;
    custom->main.customSimulationSpace = vehicle->transform();
    // All three emit at the origin of their own space before anything moves, so the later
    // differences come only from which transform each space follows.
    for (ParticleSystem* ps : {local, world, custom})
        ps->Emit(ParticleSystem::EmitParams{.position = Vector3(0)}, 1);

    local->transform()->SetPosition({0, 3, 0});
    world->transform()->SetPosition({0, 3, 0});
    vehicle->transform()->SetPositionAndRotation({7, 0, 0}, engine::math::Euler(0, 90, 0));
    EXPECT_TRUE(Near(local->SimulationToWorld(Live(*local)[0].position), {0, 3, 0}));
    EXPECT_TRUE(Near(world->SimulationToWorld(Live(*world)[0].position), {0, 0, 0}));
    // The particle sits at the vehicle's origin, so the vehicle's turn has no effect and only its
    // move to x = 7 shows.
    EXPECT_TRUE(Near(custom->SimulationToWorld(Live(*custom)[0].position), {7, 0, 0}));
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessAskedNotTo) {
    ParticleSystem* parent = Quiet("Parent");
    ParticleSystem* child = Quiet("Child", parent->transform());
    // Passing false keeps the call to this one system; the calls without an argument reach the
    // child too.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, CopiesTakeSettingsAndPointTheirCustomSpaceIntoTheCopy) {
    ParticleSystem* ps = Quiet("Effect");
    engine::SceneObject* anchor = Create("Anchor", ps->transform());
    ps->main.maxParticles = 32;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::Custom;
    // The custom space is a child of the system itself, so the copy has a matching child of its
    // own to point to.
    ps->main.customSimulationSpace = anchor->transform();
    ps->main.playOnAwake = false;
    ps->Emit(3);
    auto* copy = engine::Instantiate(ps);
    EXPECT_EQ(copy->main.maxParticles, 32);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying());
    ASSERT_TRUE(copy->main.customSimulationSpace);
    // The copied anchor must hang under the copy. A reference still aimed at the original anchor
    // would have the original object as its parent.
    EXPECT_EQ(copy->main.customSimulationSpace->gameObject()->parentObject(), copy->gameObject());
}

}  // namespace
