#pragma once
// The game's shared layer masks, authored on the asset manager. Without that service
// (a bare test scene) every mask is empty, so queries on them find nothing.
#include "game/core/services/asset_manager.hpp"

namespace game {

inline const AssetManager::LayerMasks& SharedLayers() {
    static const AssetManager::LayerMasks NONE{};
    return AssetManager::I ? AssetManager::I->Layers() : NONE;
}

}  // namespace game
