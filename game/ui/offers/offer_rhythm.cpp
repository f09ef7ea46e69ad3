#include "game/ui/offers/offer_rhythm.hpp"

#include "game/core/services/game_debugger.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/core/utilities/whole_number.hpp"
#include "game/levels/generation/remote_table.hpp"

namespace game {

OfferRhythm OfferRhythm::FromConfig() {
    const QuorvKitGameConfig& config = GameConfig();
    return Parse(
        GameDebugger::OverrideText(&GameDebugger::userPanelOffersJSON, config.offersUserPanel),
        GameDebugger::OverrideText(&GameDebugger::userPanelOffersRythm, config.offersUserPanelRythm));
}

OfferRhythm OfferRhythm::Parse(const std::string& offersText, const std::string& rhythmText) {
    OfferRhythm result;
    std::optional<std::vector<UserPanelOfferData>> offers = RemoteTable::ParseArray<UserPanelOfferData>(
        offersText, "offersUserPanel", "offersUserPanel",
        [](const nlohmann::json& entry, UserPanelOfferData& offer) {
            RemoteTable::Read(entry, "i", offer.i);
            RemoteTable::Read(entry, "p", offer.p);
        });
    if (offers) result.offers = std::move(*offers);
    for (std::string_view part : StringExt::Split(rhythmText, ';')) {
        if (!part.empty()) result.rhythm.emplace_back(part);
    }
    return result;
}

std::optional<int> OfferRhythm::Walk(int level) const {
    if (rhythm.empty() || offers.empty() || level < 0) return std::nullopt;
    long long reached = -1;
    int index = -1;
    while (reached < level) {
        std::size_t next = static_cast<std::size_t>(index + 1);
        bool repeating = next >= rhythm.size();
        std::optional<int> gap = ParseWholeNumber(repeating ? rhythm.back() : rhythm[next]);
        if (!gap || (repeating && *gap <= 0)) return std::nullopt;
        index += 1;
        reached += *gap;
    }
    if (reached != level || index < 0) return std::nullopt;
    return index;
}

std::optional<UserPanelOfferData> OfferRhythm::OfferByLevel(int level) const {
    std::optional<int> index = Walk(level);
    if (!index) return std::nullopt;
    return offers[static_cast<std::size_t>(*index) % offers.size()];
}

bool OfferRhythm::LandsOn(int level) const {
    return Walk(level).has_value();
}

}  // namespace game
