#include "game/levels/environments/prop.hpp"

#include <memory>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/prop_skin_data.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROP_REGISTERED = engine::ComponentTypes::Register<Prop>("Prop");
// Named by the events of the props' animation clips.
[[maybe_unused]] const bool PROP_OPERATIONS_REGISTERED = engine::Operations::Register<Prop>(
    "Prop", {{"PropAnimEventSound", &Prop::PropAnimEventSound}, {"AnimaionSound", &Prop::AnimaionSound}});

// Like the hub's other level sounds, a prop's follows slow motion.
constexpr bool TIME_SCALED = true;
}  // namespace

void Prop::PropPart::Describe(engine::Fields& f) {
    f("meshRenderer", meshRenderer);
    f("meshFilter", meshFilter);
}

void Prop::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("key", key);
    f("parts", parts);
    f("batcher", batcher);
    f("propSound", propSound);
    f("partObjects", partObjects);
    f("createSkin", createSkin);
}

void Prop::SetSkin(const EnvironmentData& environment) {
    std::string address = environment.key + key;
    AssetManager::Location location = AssetManager::AssetAddressToLocation(address, false);
    if (!location) {
        if (EnvironmentManager::I && EnvironmentManager::I->logMissingPropSkins)
            engine::Log::Warning("Prop Skin not found " + address, this);
        address = std::string(EnvironmentManager::DEFAULT_SKIN_PREFIX) + key;
        location = AssetManager::AssetAddressToLocation(address, false);
        if (!location) return;
    }
    std::shared_ptr<PropSkinData> skin = AssetManager::GetLoadedAsset<PropSkinData>(location);
    if (!skin) {
        engine::Log::Error("Prop Skin has not been not loaded " + address, this);
        return;
    }
    SetSkin(skin.get());
}

void Prop::SetSkin(const PropSkinData* skin) {
    if (!skin || parts.empty()) return;
    for (std::size_t i = 0; i < parts.size() && i < skin->parts.size(); ++i) {
        const PropSkinData::PropSkinPart& skinPart = skin->parts[i];
        if (skinPart.mesh && parts[i].meshFilter) parts[i].meshFilter->sharedMesh = skinPart.mesh;
        if (skinPart.material && parts[i].meshRenderer) {
            engine::MeshRenderer& renderer = *parts[i].meshRenderer;
            renderer.SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                renderer.sharedMaterials().size(), skinPart.material));
        }
    }
    if (batcher) batcher->Batch();
}

void Prop::PropAnimEventSound() {
    if (SoundManager::I) SoundManager::I->BlockerEvent(gameObject());
}

void Prop::AnimaionSound() {
    Sound::PlaySound(propSound.get(), gameObject(), TIME_SCALED);
}

}  // namespace game
