#include "game/core/save/user_panel_offer_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

void UserPanelOfferData::Describe(engine::Fields& f) {
    f("i", i);
    f("p", p);
}

}  // namespace game
