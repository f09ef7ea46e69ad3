/*
 * Parses template JSON, instantiates it and checks that the resulting bodies, colliders and joints
 * carry the authored values and simulate with them. The fixture's Read is the way in for both
 * tests: text goes through the template reader, and anything wrong with a field lands in the
 * fixture's problem list, which the tests look at afterwards. One test runs a sound template for a
 * second, and the parameterised one feeds in a component with a single bad value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/template.hpp"
#include "engine/physics/joints.hpp"
#include "physics_scene.hpp"
#include "support/must.hpp"

using engine::Rigidbody;
using engine::Vector3;
using nlohmann::json;
using testing_support::Must;

namespace physics_test {
namespace {

class AuthoredTest : public PhysicsTest {
  protected:
    // Malformed JSON throws out of json::parse and never reaches `problems`; only faults in the
    // fields are collected there. Nothing here clears the list, so a second Read in one test would
    // add to the first one's problems.
    std::shared_ptr<engine::Template> Read(const char* text) {
        engine::FieldReadContext context;
        context.problems = &problems;
        context.file = "Lamp.template.json";
        return engine::Template::Read(json::parse(text), "Lamp", context);
    }
    engine::ContentProblems problems;
};

// A lamp hanging by a joint from a kinematic hook, with a trigger around it.
const char* const LAMP = R"({
  "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}
  ],
  "children": [
    {"name": "Shade", "transform": {"position": [0, -1, 0]},
     "components": [
       {"type": "Rigidbody", "fields": {"mass": 2, "constraints": 56, "interpolate": true}},
       {"type": "SphereCollider", "fields": {"radius": 0.25}},
       {"type": "FixedJoint", "fields": {"connectedBody": "", "breakForce": 1000}}
     ]},
    {"name": "Glow", "components": [
       {"type": "CapsuleCollider", "fields": {"isTrigger": true, "radius": 1, "height": 3, "direction": 1}}
     ]}
  ]
})";

TEST_F(AuthoredTest, TemplatesBuildWorkingPhysics) {
    std::shared_ptr<engine::Template> lamp = Read(LAMP);
    ASSERT_TRUE(lamp && lamp->root());
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(problems.empty()) << problems.all().front().Text();
    engine::SceneObject* copy = engine::Instantiate(lamp->root(), Vector3(0, 5, 0), engine::math::Identity);
    engine::SceneObject& shade = Must(copy->FindDeep("Shade"));
    Rigidbody& body = Must(shade.GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(body.mass(), 2.0f);
    EXPECT_EQ(body.constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(body.interpolate());
    engine::FixedJoint& joint = Must(shade.GetComponent<engine::FixedJoint>());
    // The copy's joint must point at the copy's own root body, not at one belonging to the
    // template.
    EXPECT_EQ(joint.connectedBody(), copy->GetComponent<Rigidbody>());
    engine::CapsuleCollider& glow =
        Must(Must(copy->FindDeep("Glow")).GetComponent<engine::CapsuleCollider>());
    EXPECT_TRUE(glow.isTrigger());
    // Glow has no body of its own, so its collider belongs to the one on the root above it.
    EXPECT_EQ(glow.attachedRigidbody(), copy->GetComponent<Rigidbody>());

    // Shade starts at 5 - 1 = 4. Without a working joint it would drop almost 5 m in this second.
    Seconds(1.0f);
    EXPECT_NEAR(body.position().y, 4.0f, 0.01f);  // hanging, not fallen
}

// `component` is the JSON of one whole component, and `field` is the path the problem must carry.
struct BadField {
    const char* name;
    const char* component;
    const char* field;
};

class BadFieldTest : public AuthoredTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, ValuesThatCannotWorkAreReported) {
    std::string text = std::string(R"({"components": [)") + GetParam().component + "]}";
    // A bad value does not make the read fail: a template still comes back, and the fault shows
    // only in the list.
    ASSERT_TRUE(Read(text.c_str()));
    ASSERT_EQ(problems.all().size(), 1u);
    EXPECT_EQ(problems.all().front().field, GetParam().field);
}

// The mesh case has three vertices, so indices 0 to 2 exist and the 3 that ends its second
// triangle does not.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(BadField{"Mass", R"({"type": "Rigidbody", "fields": {"mass": 0}})",
                               "Lamp:Rigidbody.mass"},
                      BadField{"Direction", R"({"type": "CapsuleCollider", "fields": {"direction": 3}})",
                               "Lamp:CapsuleCollider.direction"},
                      BadField{"Triangles",
                               R"({"type": "MeshCollider", "fields": {"vertices": [[0,0,0],[1,0,0],[0,0,1]],
                                                                       "triangles": [0, 2, 1, 0, 1, 3]}})",
                               "Lamp:MeshCollider.triangles"}),
    CaseName());

}  // namespace
}  // namespace physics_test
