/*
 * Pairs a background sprite with a tint for each of the two states, as plain values without
 * behaviour. Describe lists them under their field names, and both tints stay white until
 * something sets them.
 */
#pragma once
// The look of the shop's active and inactive tab buttons.
#include "engine/content/asset_ref.hpp"
#include "engine/core/color.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/sprite.hpp"

namespace game {

struct Tabs {
    engine::AssetRef<engine::Sprite> backgroundActive;
    engine::AssetRef<engine::Sprite> backgroundInactive;
    engine::Color colorActive = engine::Color::white();
    engine::Color colorInactive = engine::Color::white();

    void Describe(engine::Fields& f) {
        f("backgroundActive", backgroundActive);
        f("backgroundInactive", backgroundInactive);
        f("colorActive", colorActive);
        f("colorInactive", colorInactive);
    }
};

}  // namespace game
