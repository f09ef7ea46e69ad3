#pragma once
// Switches a list of objects on at one moment of its life and off at another (or only when
// called). When both moments are the same, the objects end up off.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/utilities/execute_on_type.hpp"

namespace game {

class ObjectToggler final : public engine::Component {
  public:
    ExecuteOnType enableOn = ExecuteOnType::Manual;
    ExecuteOnType disableOn = ExecuteOnType::Manual;
    std::vector<engine::Ref<engine::SceneObject>> objects;

    void Awake() override { Execute(ExecuteOnType::Awake); }
    void Start() override { Execute(ExecuteOnType::Start); }
    void OnEnable() override { Execute(ExecuteOnType::OnEnable); }
    void OnDisable() override { Execute(ExecuteOnType::OnDisable); }
    void OnDestroy() override { Execute(ExecuteOnType::OnDestroy); }

    void Execute(ExecuteOnType type);
    // Every listed object on, or off, in order; empty entries are skipped. Also wired entries.
    void Enable();
    void Disable();

    void Describe(engine::Fields& f) override;

  private:
    void SetAll(bool active);
};

}  // namespace game
