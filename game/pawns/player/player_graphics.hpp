#pragma once
// The player's graphics, seen from inside its own body. After each frame, from the skin's
// rest pose of those bones, it pushes both upper arms by the held weapon's hold offset plus a
// running bob or a fall drop, turns the right hand (gun bob, strafe roll, the controls' aim
// offset) and shifts the body by a landing dip, blending over 0.25 s between a grounded and a
// mid-air way of computing these values.
#include <memory>

#include "engine/core/animation_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"

namespace game {

class Player;

class PlayerGraphics : public HumanoidGraphics {
  public:
    static constexpr float HALF_RAD = 1.5707964f;
    static constexpr float SWITCH_SPEED = 4.0f;  // a behaviour switch blends over 1/4 s
    static constexpr float EXCLAMATION_TIME = 1.0f;

    enum class AnimationBehaviourType { Grounded = 0, MidAir = 1 };

    // One way of computing the arm, hand and body offsets, made anew at every switch.
    class FPSAnimationBehaviour {
      public:
        virtual ~FPSAnimationBehaviour() = default;
        engine::Vector3 armOffset{0.0f};
        engine::Vector3 skinPositionBobOffset{0.0f};
        engine::Quaternion rightHandRotationOffset = engine::math::Identity;
        PlayerGraphics* graphics = nullptr;
        Player* player = nullptr;

        virtual void Setup(PlayerGraphics* owner);
        virtual void UpdateValues() {}
    };

    // Running: a bob that grows with the speed, and a strafe roll with a ranged weapon.
    class FPSGroundedBehaviour final : public FPSAnimationBehaviour {
      public:
        engine::Vector3 armBobOffset{0.0f};
        float bobY = 0.0f;
        float bobX = 0.0f;
        float gunBob = 0.0f;
        float runSpeed = 0.0f;
        float strafeRoll = 0.0f;

        void UpdateValues() override;
    };

    // In the air: the arms drop with the fall and the hand tips with it.
    class FPSMidAirBehaviour final : public FPSAnimationBehaviour {
      public:
        float fallValue = 0.0f;
        float strafeRoll = 0.0f;

        void Setup(PlayerGraphics* owner) override;
        void UpdateValues() override;
        float FallTarget() const;
        float RollTarget() const;
    };

    engine::AnimationCurve landingCurve;
    engine::Ref<engine::ParticleSystem> exclamationEffect;              // may be absent
    engine::Quaternion handAimRotationOffset = engine::math::Identity;  // written by the combat controls
    engine::Vector3 gearArmOffset{0.0f};
    float firstPersonAmount = 0.0f;  // raised to 1 by the start of play
    float bobTime = 0.0f;
    engine::Ref<engine::Transform> rightArmBone;
    engine::Ref<engine::Transform> leftArmBone;
    engine::Ref<engine::Transform> rightHandBone;
    // The local poses of those bones as the skin was made. The animator poses no bones, so
    // each frame's pushes start again from these rather than piling up on the last frame's.
    engine::Vector3 rightArmRestPosition{0.0f};
    engine::Vector3 leftArmRestPosition{0.0f};
    engine::Quaternion rightHandRestRotation = engine::math::Identity;
    engine::Ref<Player> player;
    std::unique_ptr<FPSAnimationBehaviour> animationBehaviour;
    AnimationBehaviourType animationBehaviourType = AnimationBehaviourType::Grounded;
    bool animationBehaviourTransition = false;
    engine::Vector3 armOffset{0.0f};  // world space, added to both upper arms
    engine::Quaternion rightHandRotationOffset = engine::math::Identity;
    engine::Vector3 skinPositionOffset{0.0f};     // the landing dip
    engine::Vector3 skinPositionBobOffset{0.0f};  // the body bob taken over at switches

    PlayerGraphics() = default;
    // A copy starts with its own grounded behaviour once set up; nothing running travels.
    PlayerGraphics(const PlayerGraphics& other);

    void Setup(Pawn* owner) override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void GenerateSkin(PawnSkinData* data, engine::Transform* holder = nullptr) override;
    // The footstep (silent) and a new landing dip; no animator trigger and no landing sound.
    void Land(engine::Vector3 force) override;
    void SwitchAnimationBehaviour(AnimationBehaviourType type);
    void ShowExclamationEffect();

    void Describe(engine::Fields& f) override;

  private:
    void OnGrounded(bool grounded);
    engine::Sequence SwitchBlendSequence(engine::Vector3 fromArm, engine::Vector3 fromBob,
                                         engine::Quaternion fromHand);
    engine::Sequence LandingSequence(engine::Vector3 goal);
    engine::Sequence ExclamationSequence();

    engine::SequenceHandle switchBlend_;
    engine::SequenceHandle landing_;
};

}  // namespace game
