#pragma once
// The loose pieces of a broken prop: thrown apart (optionally under a new parent, with their
// scale evened out) and each dissolved after a random delay.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/execute_on_type.hpp"
#include "game/core/utilities/value_ranges.hpp"
#include "game/pawns/props/gib.hpp"

namespace game {

class GibGroup : public engine::Component {
  public:
    static constexpr float SPIN_SHARE = 0.2f;
    static constexpr float SPIN_RANGE = 2.0f;

    struct GibDissolveData {
        RangeF delay{0.2f, 0.5f};
        RangeF duration{0.5f, 1.0f};
        void Describe(engine::Fields& f);
    };

    struct GibForceData {
        bool enabled = true;
        engine::Vector3 worldSpaceForceDirection{0.0f, 1.0f, 0.0f};
        RangeF worldSpaceForcePower{2.0f, 3.0f};
        RangeF sphericalForce{2.0f, 3.0f};
        bool hemiSphericalForce = false;  // the random part never points down
        void Describe(engine::Fields& f);
    };

    struct GibParentingData {
        enum class ScaleAdjustmentType { None = 0, Normalized = 1, AverageFromAxes = 2 };

        bool changeParents = false;
        engine::Ref<engine::Transform> parentTransform;
        bool parentOfSpecified = false;  // the parent of parentTransform is used
        ScaleAdjustmentType scaleAdjustment = ScaleAdjustmentType::AverageFromAxes;
        void Describe(engine::Fields& f);
    };

    ExecuteOnType gibifyOn = ExecuteOnType::Awake;  // Awake or Start; any other moment never
    std::vector<engine::Ref<Gib>> gibs;

    const GibDissolveData& Dissolve() const { return dissolve; }
    const GibForceData& Forces() const { return forces; }

    // Fills gibs from the children.
    void FindGibs();
    void Awake() override;
    void Start() override;
    void Gibify();

    void Describe(engine::Fields& f) override;

    GibDissolveData dissolve;
    GibForceData forces;
    GibParentingData parenting;

  private:
    void Reparent(Gib& gib) const;
};

}  // namespace game
