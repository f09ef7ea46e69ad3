#pragma once
// How fast the pet follows its point: units per second and degrees per second. With these
// defaults it sticks to the point.
namespace engine {
class Fields;
}  // namespace engine

namespace game {

struct PetSettings {
    float moveSpeed = 70.0f;
    float rotateSpeed = 140.0f;

    void Describe(engine::Fields& f);
};

}  // namespace game
