#pragma once
// The skeleton index of a humanoid skin. So far: the eye point and the bones by role.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace game {

class PawnRig : public engine::Component {
  public:
    struct Bones {
        engine::Ref<engine::Transform> leftHandSocket;
        engine::Ref<engine::Transform> rightHandSocket;
        engine::Ref<engine::Transform> cameraLookAtTarget;  // the dynamic look-at point
        engine::Ref<engine::Transform> hips;
        engine::Ref<engine::Transform> chest;
        engine::Ref<engine::Transform> head;
        std::vector<engine::Ref<engine::Transform>> spine;    // Spine, Chest, Neck, Head
        std::vector<engine::Ref<engine::Transform>> leftArm;  // Shoulder, UpperArm, LowerArm, Hand
        std::vector<engine::Ref<engine::Transform>> rightArm;

        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::Transform> eyePointHolder;
    Bones bones;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
