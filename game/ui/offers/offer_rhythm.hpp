#pragma once
// The offers of the user panel and the rhythm of level gaps that decides at which saved
// levels an offer falls due. The gaps run from before level 0; the last gap repeats once the
// list ends, and an entry that is not a whole number ends the walk. Offers come round in
// order. The panel, the weapon-offer screen and the scene restart all read the same rhythm.
#include <optional>
#include <string>
#include <vector>

#include "game/core/save/user_panel_offer_data.hpp"

namespace game {

struct OfferRhythm {
    std::vector<UserPanelOfferData> offers;
    std::vector<std::string> rhythm;

    // The designer's texts when not empty, else the remote ones. An absent, empty or
    // unreadable offers text gives no offers (unreadable is logged).
    static OfferRhythm FromConfig();
    static OfferRhythm Parse(const std::string& offersText, const std::string& rhythmText);

    // The offer due at the saved (0-based) level; none without offers, rhythm or a due offer.
    // A repeating gap of 0 or less would hold the walk below the level forever: reaching
    // it ends the walk with no offer due.
    std::optional<UserPanelOfferData> OfferByLevel(int level) const;
    // Whether the walk lands on the level after at least one step.
    bool LandsOn(int level) const;

  private:
    // The index of the last offer reached when the walk lands on the level, else none.
    std::optional<int> Walk(int level) const;
};

}  // namespace game
