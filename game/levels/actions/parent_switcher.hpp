#pragma once
// Moves transforms under other parents (or to the scene root) at moments of its life or
// when called, keeping their world placement. An element without a target moves the
// switcher's own transform.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/execute_on_type.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class ParentSwitcher final : public engine::Component {
  public:
    struct ParentSwitchElement {
        Optional<engine::Ref<engine::Transform>> target;
        engine::Ref<engine::Transform> parent;  // none: the scene root
        ExecuteOnType parentOn = ExecuteOnType::Awake;

        void Describe(engine::Fields& f);
    };

    std::vector<ParentSwitchElement> parentingActions;

    void Awake() override { Execute(ExecuteOnType::Awake); }
    void Start() override { Execute(ExecuteOnType::Start); }
    void OnEnable() override { Execute(ExecuteOnType::OnEnable); }
    void OnDisable() override { Execute(ExecuteOnType::OnDisable); }
    void OnDestroy() override { Execute(ExecuteOnType::OnDestroy); }

    // The elements of that moment, in order.
    void Execute(ExecuteOnType type);
    // Every element, whatever its moment. Also a wired entry, as is the one below.
    void ExecuteManually();
    // The switcher's own transform under the parent.
    void SetSpecificParent(engine::Transform* parent);

    void Describe(engine::Fields& f) override;

  private:
    void Apply(const ParentSwitchElement& element);
};

}  // namespace game
