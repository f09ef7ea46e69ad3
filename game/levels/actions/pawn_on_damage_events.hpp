#pragma once
// Designer events at health thresholds of a spawner's pawns: each entry fires once, the
// first time any of the spawner's pawns is hit down to its fraction of full health or
// below. One heavy hit can fire several entries, the last listed first.
#include <string>
#include <vector>

#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PawnSpawner;

class PawnOnDamageEvents final : public engine::Component {
  public:
    struct HealthEvent {
        std::string Name;  // the designer's label: the threshold in per cent
        float percentage = 0.5f;
        engine::WiredEvent _event;
        bool invoked = false;

        void Invoke();
        void Describe(engine::Fields& f);
    };

    engine::Ref<PawnSpawner> pawnSpawner;
    std::vector<HealthEvent> events;

    void Awake() override;

    // A pawn was spawned: each of the spawner's pawns hears its hits once.
    void OnPawnSpawned();
    void OnPawnTakenDamage();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
