/*
 * Feeds shaders, materials and object templates written as JSON through the asset loader and
 * checks the objects that come out. The fixture puts documents in the loader's in-memory
 * catalogue, a load finishes within one frame, and templates are then instantiated and their
 * components compared with the authored fields. Problems in a document show up as errors in the
 * log, so the tests read the log as well as the results. The last test follows how long a material
 * lives once its template is released.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"

namespace {

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using nlohmann::json;
using testing_support::Must;
using testing_support::Near;

// Supplies one shader, Skin, and two materials on it: RedSkin sets its own values, PlainSkin sets
// none and so shows the shader's defaults.
class AuthoredRendering : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, before engine_ is used to reach the loader.
        EngineTest::SetUp();
        loader_ = &engine_->GetSystem<engine::AssetLoader>();
        Add("Skin", "Shader", R"({"properties": [
              {"name": "_Saturation", "type": 2, "default": [1, 0, 0, 0]},
              {"name": "_Color", "type": 0, "default": [1, 1, 1, 1]}]})");
        Add("RedSkin", "Material", R"({"shader": "Skin", "keywords": ["DISSOLVE", "SATURATION"],
              "floats": [{"name": "_Saturation", "value": 0.25}],
              "colors": [{"name": "_Color", "value": [1, 0, 0]}],
              "vectors": [{"name": "_Wind", "value": [0, 1, 0, 2]}]})");
        Add("PlainSkin", "Material", R"({"shader": "Skin"})");
    }
    // Registers a document under an address without loading it. A material names its shader by
    // address, so both have to be registered by the time the material is loaded.
    void Add(const std::string& address, const std::string& kind, const std::string& text) {
        loader_->catalogue().AddMemory(address, kind, text);
    }
    // Runs one frame so that the load can finish. The check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    engine::AssetHandle LoadNow(const std::string& address) {
        engine::AssetHandle handle = loader_->Load(address);
        Frames(1);
        EXPECT_TRUE(handle.isDone());
        return handle;
    }
    // Joins the text of the logged errors, one per line. Comparing the result with "" makes a
    // failing test print the errors themselves.
    static std::string Errors() {
        std::string all;
        for (const engine::LogEntry& e : engine::Log::Messages())
            if (e.level == engine::LogLevel::Error) all += e.text + "\n";
        return all;
    }
    // Borrowed from the engine; null until SetUp has run.
    engine::AssetLoader* loader_ = nullptr;
};

TEST_F(AuthoredRendering, AMaterialLoadsWithItsShaderValuesAndKeywords) {
    engine::AssetHandle red = LoadNow("RedSkin");
    engine::AssetHandle plain = LoadNow("PlainSkin");
    ASSERT_EQ(Errors(), "");
    Material& m = Must(red.Result<Material>());
    EXPECT_EQ(m.name(), "RedSkin");
    // The test never asks for Skin itself; loading the material brought it in.
    EXPECT_EQ(Must(m.shader().get()).name(), "Skin");
    EXPECT_TRUE(m.HasProperty("_Saturation"));
    EXPECT_FALSE(m.HasProperty("_Wind"));  // set, but not the shader's
    EXPECT_FLOAT_EQ(m.GetFloat("_Saturation"), 0.25f);
    // The document gives three numbers for the colour, and the missing alpha becomes 1.
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetVector("_Wind"), Vector4(0, 1, 0, 2));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"DISSOLVE", "SATURATION"}));
    // Materials share their shader, whose defaults fill what a material leaves unset.
    Material& p = Must(plain.Result<Material>());
    // Equal pointers: both materials refer to one shader object, not to a copy each.
    EXPECT_EQ(p.shader(), m.shader());
    // The shader's default is the list [1, 0, 0, 0]; a float property takes its first number.
    EXPECT_FLOAT_EQ(p.GetFloat("_Saturation"), 1.0f);
    EXPECT_TRUE(p.shaderKeywords().empty());
}

// A property that can't be declared is reported and left out; the shader keeps the rest.
TEST_F(AuthoredRendering, ShaderPropertiesThatCantBeDeclaredAreReported) {
    // The bad property is placed after a valid "_Good", which is why the messages speak of
    // properties[1]. The problem text need only be part of the logged line.
    struct Case {
        const char* property;
        const char* problem;
    } cases[] = {
        {R"({"name": "_Bad", "type": 3})", "properties[1].type: must be 0 (colour)"},
        {R"({"type": 2})", "properties[1].name: a property needs a name"},
        {R"({"name": "_Good", "type": 5})", "properties[1].name: '_Good' is declared twice"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // Clears what earlier cases logged, so that a message found below comes from this one.
        engine::Log::Clear();
        // A new address per case (Shader0, Shader1, Shader2) keeps one case from loading another's
        // document.
        std::string address = "Shader" + std::to_string(n++);
        Add(address, "Shader",
            std::string(R"({"properties": [{"name": "_Good", "type": 2}, )") + c.property + "]}");
        engine::AssetHandle handle = LoadNow(address);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.problem));
        auto& shader = Must(handle.Result<engine::Shader>());
        // In the duplicate case too a single property remains: the second "_Good" is dropped.
        ASSERT_EQ(shader.properties().size(), 1u);
        EXPECT_EQ(shader.properties()[0].name, "_Good");
    }
}

// Each kind of rendering component, authored in a template, reaches its instances with
// its values; material slots hold the loaded materials, shared with the template.
TEST_F(AuthoredRendering, TemplatesAuthorEveryKindOfRenderingComponent) {
    // One component type with its fields as JSON text. The check also receives the template's own
    // object, for cases that compare the instance with its source.
    struct Case {
        const char* type;
        const char* fields;
        std::function<void(SceneObject& instance, SceneObject& source)> check;
    };
    // Turns the material slots into names, with "none" for an empty slot, so that the order and
    // the gaps can be compared in one go.
    auto slots = [](const engine::Renderer& r) {
        std::vector<std::string> names;
        for (const auto& m : r.sharedMaterials()) names.push_back(m ? m->name() : "none");
        return names;
    };
    const Case cases[] = {
        {"Camera",
         R"({"fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 200, "clearFlags": 2,
             "backgroundColor": [0.2, 0.3, 0.4], "depth": 1})",
         [](SceneObject& o, SceneObject&) {
             auto& c = Must(o.GetComponent<engine::Camera>());
             EXPECT_FLOAT_EQ(c.fieldOfView, 40.0f);
             EXPECT_FLOAT_EQ(c.nearClipPlane, 0.1f);
             EXPECT_FLOAT_EQ(c.farClipPlane, 200.0f);
             // Enumerations are authored as numbers; 2 arrives here as SolidColor.
             EXPECT_EQ(c.clearFlags, engine::CameraClearFlags::SolidColor);
             EXPECT_EQ(c.backgroundColor, Color(0.2f, 0.3f, 0.4f, 1.0f));
             EXPECT_FLOAT_EQ(c.depth, 1.0f);
             // The template holds a camera of the same kind, yet the main camera is the
             // instance's.
             EXPECT_EQ(engine::Camera::main(), &c);
         }},
        {"Light",
         R"({"type": 1, "color": [1, 0.9, 0.8], "intensity": 2, "shadowStrength": 0.5, "range": 30})",
         [](SceneObject& o, SceneObject&) {
             auto& l = Must(o.GetComponent<engine::Light>());
             EXPECT_EQ(l.type, engine::LightType::Directional);
             EXPECT_EQ(l.color, Color(1.0f, 0.9f, 0.8f, 1.0f));
             EXPECT_FLOAT_EQ(l.intensity, 2.0f);
             EXPECT_FLOAT_EQ(l.shadowStrength, 0.5f);
             EXPECT_FLOAT_EQ(l.range, 30.0f);
         }},
        {"MeshFilter", "{}",
         [](SceneObject& o, SceneObject&) { EXPECT_NE(o.GetComponent<engine::MeshFilter>(), nullptr); }},
        {"MeshRenderer",
         R"({"sharedMaterials": ["RedSkin", null, "PlainSkin"], "shadowCastingMode": 3, "receiveShadows": false})",
         [&](SceneObject& o, SceneObject& source) {
             auto& r = Must(o.GetComponent<engine::MeshRenderer>());
             // The null in the middle keeps its slot, so PlainSkin stays third instead of moving
             // up to second.
             EXPECT_EQ(slots(r), (std::vector<std::string>{"RedSkin", "none", "PlainSkin"}));
             // Instantiating copies the reference: the instance and the template point at the same
             // material object.
             EXPECT_EQ(r.sharedMaterial(),
                       Must(source.GetComponent<engine::MeshRenderer>()).sharedMaterial());
             EXPECT_EQ(r.shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);
             EXPECT_FALSE(r.receiveShadows);
         }},
        {"SkinnedMeshRenderer", R"({"sharedMaterials": ["PlainSkin"], "updateWhenOffscreen": true})",
         [&](SceneObject& o, SceneObject&) {
             auto& r = Must(o.GetComponent<engine::SkinnedMeshRenderer>());
             EXPECT_EQ(slots(r), (std::vector<std::string>{"PlainSkin"}));
             EXPECT_TRUE(r.updateWhenOffscreen);
         }},
        {"LineRenderer",
         R"({"sharedMaterials": ["PlainSkin"], "useWorldSpace": false, "startWidth": 0.2, "endWidth": 0.1,
             "positions": [[0, 0, 0], [0, 1, 2]]})",
         [&](SceneObject& o, SceneObject&) {
             auto& r = Must(o.GetComponent<engine::LineRenderer>());
             EXPECT_EQ(slots(r), (std::vector<std::string>{"PlainSkin"}));
             EXPECT_FALSE(r.useWorldSpace);
             EXPECT_FLOAT_EQ(r.startWidth, 0.2f);
             EXPECT_FLOAT_EQ(r.endWidth, 0.1f);
             // An ASSERT leaves just this lambda, so GetPosition(1) is not reached with too few
             // points while the loop over the cases goes on.
             ASSERT_EQ(r.positionCount(), 2);
             EXPECT_TRUE(Near(r.GetPosition(1), Vector3(0, 1, 2)));
         }},
        {"TrailRenderer",
         R"({"time": 2, "minVertexDistance": 0.5, "emitting": false, "startWidth": 0.3, "endWidth": 0})",
         [](SceneObject& o, SceneObject&) {
             auto& r = Must(o.GetComponent<engine::TrailRenderer>());
             EXPECT_FLOAT_EQ(r.time, 2.0f);
             EXPECT_FLOAT_EQ(r.minVertexDistance, 0.5f);
             EXPECT_FALSE(r.emitting);
             EXPECT_FLOAT_EQ(r.startWidth, 0.3f);
             EXPECT_FLOAT_EQ(r.endWidth, 0.0f);
         }},
        {"ParticleSystem",
         R"({"main": {"duration": 2, "looping": false, "playOnAwake": false, "startLifetime": 0.5,
                      "startSpeed": 3, "startSize": 0.2, "startColor": [1, 0.5, 0, 1], "maxParticles": 50,
                      "simulationSpace": 2, "customSimulationSpace": "Space"},
             "emission": {"enabled": false, "rateOverTime": 4},
             "shape": {"enabled": false, "radius": 2}})",
         [](SceneObject& o, SceneObject&) {
             auto& ps = Must(o.GetComponent<engine::ParticleSystem>());
             EXPECT_FLOAT_EQ(ps.main.duration, 2.0f);
             EXPECT_FALSE(ps.main.looping);
             EXPECT_FALSE(ps.main.playOnAwake);
             EXPECT_FLOAT_EQ(ps.main.startLifetime, 0.5f);
             EXPECT_FLOAT_EQ(ps.main.startSpeed, 3.0f);
             EXPECT_FLOAT_EQ(ps.main.startSize, 0.2f);
             EXPECT_EQ(ps.main.startColor, Color(1.0f, 0.5f, 0.0f, 1.0f));
             EXPECT_EQ(ps.main.maxParticles, 50);
             EXPECT_EQ(ps.main.simulationSpace, engine::ParticleSystemSimulationSpace::Custom);
             // The instance's own child, not the template's.
             EXPECT_EQ(ps.main.customSimulationSpace.get(), o.transform()->Find("Space"));
             EXPECT_FALSE(ps.emission.enabled);
             // A module that is switched off still takes its authored values, here and for the
             // shape's radius.
             EXPECT_FLOAT_EQ(ps.emission.rateOverTime, 4.0f);
             EXPECT_FALSE(ps.shape.enabled);
             EXPECT_FLOAT_EQ(ps.shape.radius, 2.0f);
             // Follows from playOnAwake being false: instantiating alone doesn't start the system.
             EXPECT_FALSE(ps.isPlaying());
         }},
        {"ParticleSystemRenderer", R"({"sharedMaterials": ["RedSkin"]})",
         [&](SceneObject& o, SceneObject&) {
             EXPECT_EQ(slots(Must(o.GetComponent<engine::ParticleSystemRenderer>())),
                       (std::vector<std::string>{"RedSkin"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::Log::Clear();
        // The extra pair of braces makes each value an array holding one object, as in "children":
        // [{"name": "Space"}]. The child is given to all the cases, though the particle system is
        // the one that refers to it by name.
        json document = {{"components", {{{"type", c.type}, {"fields", json::parse(c.fields)}}}},
                         {"children", {{{"name", "Space"}}}}};
        std::string address = std::string("With") + c.type;
        Add(address, "Template", document.dump());
        engine::AssetHandle handle = LoadNow(address);
        // Stops the whole test on a logged error, before the result is used. The log was cleared
        // for this case, so the error belongs to its document.
        ASSERT_EQ(Errors(), "");
        SceneObject& source = Must(handle.Result<SceneObject>());
        SceneObject& instance = Must(engine::Instantiate(&source));
        c.check(instance, source);
        // The instance is removed before the next template is built, so a case doesn't meet
        // objects from the one before.
        engine::Destroy(&instance);
        Frames(1);
    }
}

// An instance keeps its materials after the template that loaded them is gone.
TEST_F(AuthoredRendering, InstancesKeepTheirMaterialsAfterTheTemplateIsReleased) {
    Add("Crate", "Template",
        R"({"components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": ["RedSkin"]}}]})");
    // RedSkin is loaded here as part of the template; the test holds no handle to the material
    // itself.
    engine::AssetHandle handle = LoadNow("Crate");
    SceneObject& crate = Must(engine::Instantiate(handle.Result<SceneObject>()));
    // A Ref watches an object without keeping it alive and tests false once the object is gone.
    // Holding the pointer that sharedMaterial() returns would keep the material alive and defeat
    // the last check.
    engine::Ref<engine::Object> material(
        Must(crate.GetComponent<engine::MeshRenderer>()).sharedMaterial().get());
    handle.Release();
    Frames(1);
    // With the template's handle released, the slot in the crate's renderer is what still holds
    // the material.
    ASSERT_TRUE(material);
    engine::Destroy(&crate);
    Frames(1);
    // The crate was the last holder, so the material goes with it; were it still there, something
    // else would be keeping a reference.
    EXPECT_FALSE(material);
}

}  // namespace
