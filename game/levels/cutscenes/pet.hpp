#pragma once
// The hero's pet as a follower: once a point is assigned and following is switched on, each
// frame it moves toward the point and turns toward the rotation point's rotation, each within
// its speed.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/cutscenes/pet_graphics.hpp"
#include "game/levels/cutscenes/pet_settings.hpp"

namespace game {

class Pet : public engine::Component {
  public:
    engine::Ref<PetGraphics> graphics;
    PetSettings settings;
    bool FollowPoint = false;     // following switched on
    bool canFollowPoint = false;  // a point assigned
    engine::Ref<engine::Transform> followPoint;
    engine::Ref<engine::Transform> rotatePoint;

    PetGraphics* Graphics() const { return graphics.get(); }

    void Update() override { MoveToTransform(); }

    // Assigns the points (the rotation point defaults to the move point); following is
    // switched on apart.
    void AssignFollowPoint(engine::Transform* move, engine::Transform* rotate = nullptr);
    void RemoveFollowPoint();
    void MoveToTransform();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
