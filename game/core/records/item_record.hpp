#pragma once
// The authored fields that gear and skins show on screens, in the item interface's order,
// with the interface read and written straight from them.
#include <string>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/item.hpp"

namespace game {

class ItemRecord : public engine::Record, public IItem {
  public:
    std::string key;  // unique item key; saves and remote texts refer to the item by it
    engine::AssetRef<engine::Sprite> icon;
    engine::Color backgroundColor = engine::Color::white();
    std::string titleText;
    std::string pickupText;
    Orientation userPanelOrientation;
    Orientation gameplayPopupOrientation;
    Orientation rewardScreenOrientation;
    Orientation shopScreenOrientation;

    void Describe(engine::Fields& f) override;
    // A saved choice is stored by asset name and found again by key, so the two must agree.
    void Check(engine::ContentProblems& problems, const std::string& file) const override;
    // Why the asset name and the key disagree; empty when they agree.
    std::string KeyProblem() const;

    std::string Key() const override { return key; }
    void SetKey(const std::string& value) override { key = value; }
    engine::Sprite* Icon() const override { return icon.get(); }
    void SetIcon(const engine::AssetRef<engine::Sprite>& value) override { icon = value; }
    engine::Color BackgroundColor() const override { return backgroundColor; }
    void SetBackgroundColor(const engine::Color& value) override { backgroundColor = value; }
    std::string TitleText() const override { return titleText; }
    void SetTitleText(const std::string& value) override { titleText = value; }
    std::string PickupText() const override { return pickupText; }
    void SetPickupText(const std::string& value) override { pickupText = value; }
    Orientation UserPanelOrientation() const override { return userPanelOrientation; }
    void SetUserPanelOrientation(const Orientation& value) override { userPanelOrientation = value; }
    Orientation GameplayPopupOrientation() const override { return gameplayPopupOrientation; }
    void SetGameplayPopupOrientation(const Orientation& value) override { gameplayPopupOrientation = value; }
    Orientation RewardScreenOrientation() const override { return rewardScreenOrientation; }
    void SetRewardScreenOrientation(const Orientation& value) override { rewardScreenOrientation = value; }
    Orientation ShopScreenOrientation() const override { return shopScreenOrientation; }
    void SetShopScreenOrientation(const Orientation& value) override { shopScreenOrientation = value; }
};

}  // namespace game
