#pragma once
// Level variety: switches on a random few of a list of objects (one of three crate
// arrangements, say) and the rest off, once at creation, before the first frame or when
// content calls it. The draw follows the game's shared random stream, so a seeded level
// repeats its choice; with useSystemRandom it is seeded from the game time and the shared
// stream is left as it was.
#include <optional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class ObjectRandomizer final : public engine::Component {
  public:
    enum class RandomizeOn { Manually = 0, Awake = 1, Start = 2 };

    bool useSystemRandom = false;
    RandomizeOn randomizationType = RandomizeOn::Manually;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    int activeObjectCount = 1;
    std::optional<std::vector<int>> lastRandIndexes;  // the indices chosen last
    bool randomized = false;

    // Randomize(false, false) when the moment is this randomizer's own.
    void Randomize(RandomizeOn type);
    // Once, unless forced; with dontRepeat the previous choice is left out when enough
    // objects remain.
    void Randomize(bool forced, bool dontRepeat);
    // Every listed object off, then the one at the index on (none without such an entry).
    void EnableObjectByIndex(int index);

    void Awake() override { Randomize(RandomizeOn::Awake); }
    void Start() override { Randomize(RandomizeOn::Start); }

    void Describe(engine::Fields& f) override;

  private:
    // Ascending; none for no objects or no active count.
    std::vector<int> GetRandomIndexes(bool dontRepeat);
    void SwitchAllOff();
};

}  // namespace game
