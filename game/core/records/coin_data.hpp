#pragma once
// A coin reward. Only its key, icon and amount are its own; the other item properties
// read fixed values and ignore writes.
#include <string>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/item.hpp"

namespace game {

class CoinData final : public engine::Record, public IItem {
  public:
    std::string key;
    engine::AssetRef<engine::Sprite> icon;
    int amount = 0;  // coins given

    void Describe(engine::Fields& f) override;

    // "CoinData (50)".
    std::string ToString() const;

    std::string Key() const override { return key; }
    void SetKey(const std::string& value) override { key = value; }
    engine::Sprite* Icon() const override { return icon.get(); }
    void SetIcon(const engine::AssetRef<engine::Sprite>& value) override { icon = value; }
    engine::Color BackgroundColor() const override { return engine::Color::white(); }
    void SetBackgroundColor(const engine::Color&) override {}
    std::string TitleText() const override { return {}; }
    void SetTitleText(const std::string&) override {}
    std::string PickupText() const override { return {}; }
    void SetPickupText(const std::string&) override {}
    Orientation UserPanelOrientation() const override { return {}; }
    void SetUserPanelOrientation(const Orientation&) override {}
    Orientation GameplayPopupOrientation() const override { return {}; }
    void SetGameplayPopupOrientation(const Orientation&) override {}
    Orientation RewardScreenOrientation() const override { return {}; }
    void SetRewardScreenOrientation(const Orientation&) override {}
    Orientation ShopScreenOrientation() const override { return {}; }
    void SetShopScreenOrientation(const Orientation&) override {}
};

}  // namespace game
