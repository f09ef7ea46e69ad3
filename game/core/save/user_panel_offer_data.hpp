#pragma once
#include <string>

namespace game {

// One user-panel offer: the offered item and how it is offered.
struct UserPanelOfferData {
    std::string i;  // a gear key, or "Coins"
    std::string p;  // "play", "keep", "try", or the digits of a price or amount

    template <class Self, class Visitor>
    static void Describe(Self& self, Visitor&& field) {
        field("i", self.i);
        field("p", self.p);
    }
};

}  // namespace game
