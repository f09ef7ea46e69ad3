// Clones made from described fields: the copy takes what is authored, never the
// source's run-time state.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/component_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/sequence/sequence.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Component;
using engine::Ref;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SequenceHandle;

// Authored fields, a sequence restarted on every enable and a body found on first use.
class Turret : public Component {
  public:
    float range = 1.0f;
    std::string label;
    std::vector<int> pattern;
    std::optional<float> cooldown;
    Ref<engine::Transform> muzzle;
    // Not described, like the handle and the cached body below: it belongs to one running instance
    // and is no authored value.
    int spins = 0;

    // The base goes first so that whatever it describes is carried along with the turret's own
    // fields.
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("range", range);
        f("label", label);
        f("pattern", pattern);
        f("cooldown", cooldown);
        f("muzzle", muzzle);
    }
    void OnEnable() override {
        // Without this stop each new enabling would add one more loop and spins would rise several
        // times a frame. On the first enabling the handle is still empty.
        StopSequence(spin_);
        spin_ = StartSequence(Spin());
    }
    Rigidbody* body() {
        // Looked up once and then kept. A clone that took over a filled pointer would skip the
        // lookup and go on using the source's body.
        if (!body_) body_ = GetComponent<Rigidbody>();
        return body_;
    }
    const SequenceHandle& spin() const { return spin_; }

  private:
    engine::Sequence Spin() {
        for (;;) {
            ++spins;
            co_yield nullptr;
        }
    }
    SequenceHandle spin_;
    Rigidbody* body_ = nullptr;
};

// The call runs during static initialisation for its side effect; the constant only gives it a
// place to stand.
[[maybe_unused]] const bool TURRET_REGISTERED = engine::ComponentTypes::Register<Turret>("TestTurret");

// Can't be copied: its clone is made fresh and takes the described fields.
class Sealed : public Component {
  public:
    // Declaring the deleted copy constructor removes the implicit default one, so it has to be
    // asked for.
    Sealed() = default;
    Sealed(const Sealed&) = delete;
    int charges = 3;
    std::string code = "none";
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("charges", charges);
        f("code", code);
    }
};

using InstantiateFieldsTest = testing_support::EngineTest;

TEST_F(InstantiateFieldsTest, ACloneTakesTheAuthoredFieldsAndLeavesTheSourcesStateAlone) {
    SceneObject* source = Create("turret");
    SceneObject* barrel = Create("barrel", source->transform());
    Rigidbody* sourceBody = source->AddComponent<Rigidbody>();
    auto* turret = source->AddComponent<Turret>();
    turret->range = 12.5f;
    turret->label = "north";
    turret->pattern = {3, 1, 4};
    turret->cooldown = 0.25f;
    turret->muzzle = barrel->transform();
    Frames(1);
    // Fills the cached body and confirms the running sequence before cloning, so there is run-time
    // state that a plain member copy would carry over.
    ASSERT_EQ(turret->body(), sourceBody);
    ASSERT_TRUE(turret->spin().IsRunning());

    SceneObject* copy = engine::Instantiate(source);
    auto* cloned = copy->GetComponent<Turret>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FLOAT_EQ(cloned->range, 12.5f);
    EXPECT_EQ(cloned->label, "north");
    EXPECT_EQ(cloned->pattern, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(cloned->cooldown, std::optional<float>(0.25f));
    // The reference pointed at the source's barrel and must now point at the clone's own.
    EXPECT_EQ(cloned->muzzle.get(), copy->transform()->GetChild(0));
    EXPECT_EQ(cloned->body(), copy->GetComponent<Rigidbody>());

    // The source is untouched: its sequence runs on, its body is its own.
    int spins = turret->spins;
    Frames(2);
    EXPECT_TRUE(turret->spin().IsRunning());
    // One spin per frame. Had the clone received the source's handle, its OnEnable would have
    // stopped this sequence.
    EXPECT_EQ(turret->spins, spins + 2);
    EXPECT_EQ(turret->body(), sourceBody);
    EXPECT_TRUE(cloned->spin().IsRunning());
    EXPECT_FALSE(cloned->spin() == turret->spin());
}

TEST_F(InstantiateFieldsTest, ATypeThatCantBeCopiedIsClonedWithItsAuthoredFields) {
    SceneObject* source = Create("vault");
    auto* sealed = source->AddComponent<Sealed>();
    // Both values differ from the defaults 3 and "none", and the component is disabled too, so a
    // fresh instance without the described fields would fail each check.
    sealed->charges = 7;
    sealed->code = "4711";
    sealed->SetEnabled(false);
    auto* cloned = engine::Instantiate(source)->GetComponent<Sealed>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->charges, 7);
    EXPECT_EQ(cloned->code, "4711");
    EXPECT_FALSE(cloned->enabled());
}

}  // namespace
