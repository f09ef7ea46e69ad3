#pragma once
// An environment: the look of a level (sky, fog, light) and its enemy gang, put on screen
// by Apply.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/core/color.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/pawn_gang.hpp"

namespace game {

class SkyboxData final : public engine::Record {
  public:
    std::shared_ptr<engine::Texture> texture;

    void Describe(engine::Fields& f) override;
    // The sky texture and a white overlay, as the global shader values the sky reads.
    void Setup() const;
};

// A keyed scene object that an environment swaps in.
class PrefabData final : public engine::Record {
  public:
    std::string prefabKey;
    engine::AssetRef<engine::SceneObject> prefabObject;

    void Describe(engine::Fields& f) override;
};

class EnvironmentData final : public engine::Record {
  public:
    struct UIData {
        engine::AssetRef<engine::Sprite> icon;  // in the progression display

        // The catalogue's star icon while the remote environmentStarIcon is on, else icon.
        engine::Sprite* Icon() const;
        void Describe(engine::Fields& f);
    };

    struct FogData {
        bool enabled = true;
        engine::FogMode mode = engine::FogMode::Linear;
        engine::Gradient gradient;  // white throughout
        float startDistance = 25.0f;
        float endDistance = 250.0f;

        void Describe(engine::Fields& f);
    };

    struct LightingData {
        engine::Color color = engine::Color::white();
        engine::Vector3 rotation{50.0f, 330.0f, 0.0f};  // Euler degrees
        float intensity = 0.55f;
        float shadowStrength = 0.5f;
        engine::Color ambientColor = engine::Color::white();

        void Describe(engine::Fields& f);
    };

    struct EnvironmentPrefabData {
        std::vector<engine::AssetRef<PrefabData>> prefabDatas;

        void Describe(engine::Fields& f);
    };

    std::string key;  // prop skins are addressed by it
    engine::AssetRef<SkyboxData> skybox;
    PawnGang gang = PawnGang::Default;  // picks the skins and armour sets of its enemies
    UIData ui;
    FogData fog;
    LightingData lighting;
    EnvironmentPrefabData environmentPrefabs;
    bool applyEnvironment = false;  // authored; nothing reads it

    void Describe(engine::Fields& f) override;

    // The level service's share of Apply, which runs first: it makes this environment the
    // current one (the former becomes the previous one) and dresses the current level's
    // patterns with its prop skins, then batches them. The level service sets it; the
    // records stay below the levels that use them.
    using LevelStep = void (*)(const EnvironmentData&);
    static inline LevelStep applyToLevel = nullptr;

    // Puts the environment on screen, in this order: the level's share (above), the sky's
    // shader values, the scene's fog, the ambient light, the sun (the first directional
    // light) and the main camera's clearing and far distance, which follows the fog.
    void Apply() const;
};

}  // namespace game
