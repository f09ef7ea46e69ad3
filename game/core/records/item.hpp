#pragma once
// What a shop, offer or reward screen shows of an unlockable item.
#include <string>

#include "engine/core/color.hpp"
#include "game/core/records/orientation.hpp"

namespace engine {
class Sprite;
template <class T>
class AssetRef;
}  // namespace engine

namespace game {

class IItem {
  public:
    virtual ~IItem() = default;

    virtual std::string Key() const = 0;
    virtual void SetKey(const std::string& value) = 0;
    // Null when the item has no icon.
    virtual engine::Sprite* Icon() const = 0;
    virtual void SetIcon(const engine::AssetRef<engine::Sprite>& value) = 0;
    virtual engine::Color BackgroundColor() const = 0;
    virtual void SetBackgroundColor(const engine::Color& value) = 0;
    virtual std::string TitleText() const = 0;
    virtual void SetTitleText(const std::string& value) = 0;
    virtual std::string PickupText() const = 0;
    virtual void SetPickupText(const std::string& value) = 0;
    virtual Orientation UserPanelOrientation() const = 0;
    virtual void SetUserPanelOrientation(const Orientation& value) = 0;
    virtual Orientation GameplayPopupOrientation() const = 0;
    virtual void SetGameplayPopupOrientation(const Orientation& value) = 0;
    virtual Orientation RewardScreenOrientation() const = 0;
    virtual void SetRewardScreenOrientation(const Orientation& value) = 0;
    virtual Orientation ShopScreenOrientation() const = 0;
    virtual void SetShopScreenOrientation(const Orientation& value) = 0;
};

}  // namespace game
