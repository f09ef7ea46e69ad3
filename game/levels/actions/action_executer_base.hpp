#pragma once
// The base of the single actions that designers drop into templates: the action runs by
// itself at one moment of the component's life (creation, start, each enable, each disable,
// destruction) or only when called, at most maxExecutionCount times when that is enabled.
#include "engine/scene/component.hpp"
#include "game/core/utilities/execute_on_type.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class ActionExecuterBase : public engine::Component {
  public:
    ExecuteOnType executeOn = ExecuteOnType::Manual;
    Optional<int> maxExecutionCount{1, false};
    int executionCount = 0;  // never reset

    void Awake() override { ExecuteOn(ExecuteOnType::Awake); }
    void Start() override { ExecuteOn(ExecuteOnType::Start); }
    void OnEnable() override { ExecuteOn(ExecuteOnType::OnEnable); }
    void OnDisable() override { ExecuteOn(ExecuteOnType::OnDisable); }
    void OnDestroy() override { ExecuteOn(ExecuteOnType::OnDestroy); }

    // Runs the action unless the limit is reached; also the wired entry.
    void Execute();

    void Describe(engine::Fields& f) override;

  protected:
    virtual void ExecuteAction() = 0;

  private:
    void ExecuteOn(ExecuteOnType moment);
};

}  // namespace game
