#include "game/core/records/item_record.hpp"

#include "engine/reflect/content_problems.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

void ItemRecord::Describe(engine::Fields& f) {
    f("key", key);
    f("icon", icon);
    f("backgroundColor", backgroundColor);
    f("titleText", titleText);
    f("pickupText", pickupText);
    f("userPanelOrientation", userPanelOrientation);
    f("gameplayPopupOrientation", gameplayPopupOrientation);
    f("rewardScreenOrientation", rewardScreenOrientation);
    f("shopScreenOrientation", shopScreenOrientation);
}

void ItemRecord::Check(engine::ContentProblems& problems, const std::string& file) const {
    if (std::string problem = KeyProblem(); !problem.empty()) problems.Add(file, "key", problem);
}

std::string ItemRecord::KeyProblem() const {
    if (name() == key) return {};
    return "the key '" + key + "' differs from the asset name '" + name() +
           "', so a saved choice of it is lost";
}

}  // namespace game
