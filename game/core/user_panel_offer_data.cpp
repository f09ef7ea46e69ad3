/*
 * Describes two fields to the engine, each under its own name.
 */
#include "game/core/user_panel_offer_data.hpp"

#include "engine/content/fields.hpp"

namespace game {

void UserPanelOfferData::Describe(engine::Fields& f) {
    f("i", i);
    f("p", p);
}

}  // namespace game
