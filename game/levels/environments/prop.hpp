#pragma once
// A skinnable object in a pattern: its parts take the meshes and materials of the current
// environment's skin for its kind (`key`), loaded by address (environment key + prop key,
// else "Default" + prop key) before the environment is applied. An animated prop's clips
// play its sounds through two operations named in their events.
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/levels/actions/static_batcher.hpp"

namespace game {

class EnvironmentData;
class PropSkinData;
class SoundData;

class Prop final : public engine::Component {
  public:
    struct PropPart {
        engine::Ref<engine::MeshRenderer> meshRenderer;
        engine::Ref<engine::MeshFilter> meshFilter;

        void Describe(engine::Fields& f);
    };

    std::string key;  // the prop's kind
    std::vector<PropPart> parts;
    engine::Ref<StaticBatcher> batcher;     // batches the prop again after a skin change
    engine::AssetRef<SoundData> propSound;  // played by the clips' AnimaionSound events
    // Authored for the editor's skin tools; the game does not read them.
    std::vector<engine::Ref<engine::SceneObject>> partObjects;
    bool createSkin = false;

    void Describe(engine::Fields& f) override;

    // The loaded skin of the environment (or the default skin); the prop is left as it is
    // when neither resolves or the skin has not been loaded.
    void SetSkin(const EnvironmentData& environment);
    // Part i takes the mesh and the material of skin part i, where the skin has them.
    void SetSkin(const PropSkinData* skin);

    // Animation events: the sound hub's blocker sound, and propSound, each at the prop.
    void PropAnimEventSound();
    void AnimaionSound();
};

}  // namespace game
