/*
 * Checks how a material stores keywords and property values over its shader's defaults, how
 * renderers share materials or take copies of their own, and how global shader values are kept per
 * engine. The material tests need no engine and build a material straight from a small shader. The
 * renderer tests use a fixture with two materials, assign them to every renderer they make, and
 * tell sharing from copying by comparing pointers.
 */
#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::ShaderPropertyType;
using engine::Vector4;

// Each call builds a new shader. The defaults differ from zero where a test must tell a declared
// default from a missing value: _Saturation reads 1, while an unknown float reads 0.
std::shared_ptr<Shader> SkinShader() {
    return std::make_shared<Shader>(
        "Skin",
        std::vector<Shader::Property>{{"_Saturation", ShaderPropertyType::Float, Vector4(1.0f)},
                                      {"_NoiseCutoff", ShaderPropertyType::Float, Vector4(0.0f)},
                                      {"_Color", ShaderPropertyType::Color, Vector4(1, 0.5f, 0.25f, 1)},
                                      {"_MainTex", ShaderPropertyType::Texture, Vector4(0.0f)}});
}

TEST(MaterialTest, KeywordsRoundTrip) {
    Material m("Skin", SkinShader());
    m.EnableKeyword("SATURATION");
    m.EnableKeyword("DISSOLVE");
    m.EnableKeyword("OPACITY");
    // Enabling a keyword twice must keep one entry, as the exact list below shows.
    m.EnableKeyword("DISSOLVE");
    m.DisableKeyword("OPACITY");
    m.DisableKeyword("FOG");  // never enabled
    EXPECT_TRUE(m.IsKeywordEnabled("SATURATION"));
    EXPECT_TRUE(m.IsKeywordEnabled("DISSOLVE"));
    EXPECT_FALSE(m.IsKeywordEnabled("OPACITY"));
    // The list comes back in alphabetical order, not in the order of enabling, where SATURATION
    // came first.
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"DISSOLVE", "SATURATION"}));
}

TEST(MaterialTest, PropertiesRoundTripByNameAndIdentifier) {
    Material m("Skin", SkinShader());
    // The identifier is the same each time for one name, so callers may look it up once and keep
    // it; name and identifier reach the same stored value.
    int cutoff = Shader::PropertyToID("_NoiseCutoff");
    EXPECT_EQ(cutoff, Shader::PropertyToID("_NoiseCutoff"));
    EXPECT_NE(cutoff, Shader::PropertyToID("_Saturation"));

    m.SetFloat(cutoff, 0.75f);
    EXPECT_FLOAT_EQ(m.GetFloat("_NoiseCutoff"), 0.75f);
    // The shader does not declare _Count, yet the value is stored, and a number set as an int can
    // be read as a float.
    m.SetInt("_Count", 3);
    EXPECT_EQ(m.GetInt("_Count"), 3);
    EXPECT_FLOAT_EQ(m.GetFloat("_Count"), 3.0f);
    m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor(Shader::PropertyToID("_Color")), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Colours and vectors share one value, with r, g, b, a read as x, y, z, w.
    EXPECT_EQ(m.GetVector("_Color"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    m.SetTexture("_MainTex", texture);
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);
}

TEST(MaterialTest, UnsetValuesReadTheShaderDefaultsAndHasPropertyAsksTheShader) {
    Material m("Skin", SkinShader());
    EXPECT_FLOAT_EQ(m.GetFloat("_Saturation"), 1.0f);
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(m.HasProperty("_NoiseCutoff"));
    EXPECT_FALSE(m.HasProperty("_cutoff"));
    m.SetFloat("_cutoff", 1.0f);  // stored, but the shader still doesn't declare it
    EXPECT_FALSE(m.HasProperty("_cutoff"));
    // A material may have no shader at all; it then has no declared properties.
    EXPECT_FALSE(Material("Bare", nullptr).HasProperty("_Saturation"));
}

TEST(MaterialTest, CopiesAreIndependentInstances) {
    Material original("Skin", SkinShader());
    original.SetFloat("_Saturation", 0.5f);
    original.EnableKeyword("DISSOLVE");
    // The copy takes the values and keywords as they are now and adds a suffix to its name; later
    // changes to the copy must not reach the original.
    Material copy(original);
    EXPECT_EQ(copy.name(), "Skin (Instance)");
    EXPECT_FLOAT_EQ(copy.GetFloat("_Saturation"), 0.5f);
    EXPECT_TRUE(copy.IsKeywordEnabled("DISSOLVE"));
    copy.SetFloat("_Saturation", 0.0f);
    copy.DisableKeyword("DISSOLVE");
    EXPECT_FLOAT_EQ(original.GetFloat("_Saturation"), 0.5f);
    EXPECT_TRUE(original.IsKeywordEnabled("DISSOLVE"));
}

// GoogleTest builds a new fixture for each test, so changes to body and trim do not carry over
// from one test to the next.
class RendererMaterialsTest : public testing_support::EngineTest {
  protected:
    // Slot 0 holds body and slot 1 holds trim, the same two objects for every renderer made here.
    engine::MeshRenderer* NewRenderer(const char* name) {
        auto* r = Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterials({body, trim});
        return r;
    }
    std::shared_ptr<Material> body = std::make_shared<Material>("Body", SkinShader());
    std::shared_ptr<Material> trim = std::make_shared<Material>("Trim", SkinShader());
};

TEST_F(RendererMaterialsTest, OwnCopyIsMadeOnceAndLeavesTheSharedMaterialAlone) {
    auto* a = NewRenderer("A");
    auto* b = NewRenderer("B");
    // The first call to material() copies slot 0 and puts the copy in that slot, so
    // sharedMaterial() returns it from then on. Slot 1 still holds trim, and the other renderer
    // still holds body.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, body);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(a->sharedMaterials()[1], trim);
    own->SetFloat("_Saturation", 0.0f);
    EXPECT_FLOAT_EQ(body->GetFloat("_Saturation"), 1.0f);
    EXPECT_EQ(b->sharedMaterial(), body);

    // A copy made by another renderer is not this one's own.
    b->SetSharedMaterial(own);
    EXPECT_NE(b->material(), own);
}

TEST_F(RendererMaterialsTest, SwappingTheSharedArrayAndBack) {
    auto* r = NewRenderer("Model");
    auto flash = std::make_shared<Material>("Flash", SkinShader());
    // This vector keeps the old materials alive and in order while the flash ones are in place, so
    // the swap can be undone exactly.
    std::vector<std::shared_ptr<Material>> original = r->sharedMaterials();
    r->SetSharedMaterials({flash, flash});
    EXPECT_EQ(r->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{flash, flash}));
    r->SetSharedMaterials(original);
    EXPECT_EQ(r->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{body, trim}));

    // materials() makes copies for all the slots, not just the first. The second call must return
    // the same pointers, or every read would make new materials and lose changes made to the
    // earlier ones.
    std::vector<std::shared_ptr<Material>> copies = r->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1]->name(), "Trim (Instance)");
    EXPECT_EQ(r->materials(), copies);
}

TEST_F(RendererMaterialsTest, GlobalValuesAndRenderSettingsBelongToTheirEngine) {
    auto sky = std::make_shared<engine::Texture2D>(8, 8);
    Shader::SetGlobalFloat("_UseSkybox", 1.0f);
    Shader::SetGlobalInt("_PointLightLength", 3);
    Shader::SetGlobalColor("_SkyOverlayColor", Color::white());
    Shader::SetGlobalVectorArray("_PointLights", std::vector<Vector4>(10, Vector4(1, 2, 3, 100)));
    Shader::SetGlobalTexture("_SkyTexture", sky);
    engine::RenderSettings::Current().fog = true;

    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UseSkybox"), 1.0f);
    EXPECT_EQ(Shader::GetGlobalInt(Shader::PropertyToID("_PointLightLength")), 3);
    EXPECT_EQ(Shader::GetGlobalColor("_SkyOverlayColor"), Color::white());
    EXPECT_EQ(Shader::GetGlobalVectorArray("_PointLights").size(), 10u);
    EXPECT_EQ(Shader::GetGlobalTexture("_SkyTexture"), sky);
    EXPECT_EQ(Shader::GetGlobalVector("_Unset"), Vector4(0.0f));

    // Creating a second engine makes it the current one, so the static getters now read its empty
    // values and fresh settings, not those set above.
    engine::Engine next;
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UseSkybox"), 0.0f);
    EXPECT_TRUE(Shader::GetGlobalVectorArray("_PointLights").empty());
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
}

}  // namespace
