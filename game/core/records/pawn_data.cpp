#include "game/core/records/pawn_data.hpp"

#include "engine/reflect/fields.hpp"

#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_DATA_REGISTERED = engine::RecordTypes::Register<PawnData>("PawnData");
[[maybe_unused]] const bool PAWN_DATA_COLLECTION_REGISTERED =
    engine::RecordTypes::Register<PawnDataCollection>("PawnDataCollection");

template <class T>
T* RandomOf(const std::vector<T*>& candidates) {
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<PawnSkinData*> SkinsOfGang(const std::vector<engine::AssetRef<PawnSkinData>>& skins,
                                       PawnGang gang) {
    std::vector<PawnSkinData*> found;
    for (const auto& skin : skins) {
        if (skin && skin->skinGang == gang) found.push_back(skin.get());
    }
    return found;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
}  // namespace

void PawnData::Describe(engine::Fields& f) {
    f("prefab", prefab);
    f("aiData", aiData);
    f("handedness", handedness);
    f("focusDistance", focusDistance);
    f("forceCenterFocus", forceCenterFocus);
    f("physicsProfile", physicsProfile);
    f("scale", scale);
    f("mass", mass);
    f("skins", skins);
    f("gear", gear);
    f("armor", armor);
    f("healthData", healthData);
    f("focusAfterDeathTime", focusAfterDeathTime);
    f("loseFocusIfBlockedByWall", loseFocusIfBlockedByWall);
    f("loseFocusIfTooFar", loseFocusIfTooFar);
}

PawnSkinData* PawnData::GetPawnSkin(PawnGang currentGang) const {
    if (skins.empty()) {
        engine::Log::Error("Pawn data has no skins assigned " + name(), this);
        return nullptr;
    }
    if (PawnSkinData* skin = RandomOf(SkinsOfGang(skins, currentGang))) return skin;
    if (PawnSkinData* skin = RandomOf(SkinsOfGang(skins, PawnGang::Default))) return skin;
    return skins.front().get();
}

void PawnDataCollection::Describe(engine::Fields& f) {
    f("datas", datas);
    f("ignoreAnyAvailability", ignoreAnyAvailability);
}

PawnData* PawnDataCollection::GetRandomAvailablePawnData(std::string_view availableEnemies) const {
    std::vector<PawnData*> candidates;
    bool anyEntry = ignoreAnyAvailability || availableEnemies.empty();
    for (const auto& data : datas) {
        if (!data) continue;
        if (anyEntry || NamesRecord(availableEnemies, data->name())) candidates.push_back(data.get());
    }
    return RandomOf(candidates);
}

bool NamesRecord(std::string_view names, std::string_view recordName) {
    if (recordName.empty()) return false;
    for (std::size_t at = names.find(recordName); at != std::string_view::npos;
         at = names.find(recordName, at + 1)) {
        std::size_t end = at + recordName.size();
        bool startsWhole = at == 0 || !IsNameCharacter(names[at - 1]);
        bool endsWhole = end == names.size() || !IsNameCharacter(names[end]);
        if (startsWhole && endsWhole) return true;
    }
    return false;
}

}  // namespace game
