#pragma once
#include <string>

namespace engine {
class Fields;
}

namespace game {

// One user-panel offer: the offered item and how it is offered.
struct UserPanelOfferData {
    std::string i;  // a gear key, or "Coins"
    std::string p;  // "play", "keep", "try", or the digits of a price or amount

    void Describe(engine::Fields& f);
};

}  // namespace game
