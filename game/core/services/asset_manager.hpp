#pragma once
// Loading by address for the whole game, and the item catalogue.
//
// Loads go through one process-wide cache with one load handle per location, so an asset
// is loaded once however often it is asked for; an asset already loaded is delivered inside
// the call. The cache counts no users: the first unload releases a location for everyone.
// A failed load is delivered (as null) to every callback waiting on it and then dropped, so
// a later request loads again.
//
// The component holds the catalogue (item_catalogue.cpp): skins and gear by item key, the
// unlocked subsets, the shop and checkpoint item lists of the remote configuration, the
// environments. The first instance stays for the whole process; a later one (each reload of
// the game scene brings one) destroys its own object. The records it hands out are only
// declared here: this header is light for code that only loads or spawns.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_handle.hpp"
#include "engine/assets/asset_location.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/services/item_table.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/core/services/shop_items.hpp"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace game {

// What the catalogue holds; their headers are for the code that uses the catalogue, so
// code that only loads or spawns doesn't include them.
class CameraShakeImpactData;
class EnvironmentData;
class GearData;
class HumanoidSkinData;
class ItemRecord;
class MeleeWeaponData;
class PawnData;
class RangedWeaponData;

class AssetManager final : public SceneService<AssetManager> {
  public:
    using Location = std::shared_ptr<const engine::AssetLocation>;
    template <class T>
    using Callback = std::function<void(std::shared_ptr<T>)>;

    struct CommonCurves {
        engine::AnimationCurve impact;
        engine::AnimationCurve faceChange;
        engine::AnimationCurve weaponReadjust;
        engine::AnimationCurve dashCamera;
        engine::AnimationCurve weaponDissolve;

        void Describe(engine::Fields& f);
    };

    struct CommonMaterials {
        engine::AssetRef<engine::Material> hitFlash;  // the material of hit flashes

        void Describe(engine::Fields& f);
    };

    // Shared camera-shake presets.
    struct CommonShakes {
        engine::AssetRef<CameraShakeImpactData> takeDamageProjectile;
        engine::AssetRef<CameraShakeImpactData> takeDamageMelee;
        engine::AssetRef<CameraShakeImpactData> ledgeGrab;

        void Describe(engine::Fields& f);
    };

    // Shared physics layer masks, authored as bit masks.
    struct LayerMasks {
        engine::LayerMask solid;
        engine::LayerMask ground;
        engine::LayerMask pawns;
        engine::LayerMask player;
        engine::LayerMask enemyHitables;
        engine::LayerMask hitables;
        engine::LayerMask importantHitables;
        engine::LayerMask explodables;
        engine::LayerMask throwables;
        engine::LayerMask viewBlockers;
        engine::LayerMask movementBlockers;

        void Describe(engine::Fields& f);
    };

    // Authored in the scene; the catalogue is complete only when every item is listed.
    engine::AssetRef<engine::Sprite> starIcon;  // replaces the environments' icons on request
    engine::AssetRef<PawnData> playerData;
    std::vector<engine::AssetRef<HumanoidSkinData>> allPlayerSkinData;  // in catalogue order
    std::vector<engine::AssetRef<GearData>> allGearData;                // in catalogue order
    std::vector<engine::AssetRef<EnvironmentData>> environments;        // the first is the fallback
    CommonMaterials materials;
    LayerMasks layers;
    CommonCurves curves;
    CommonShakes shakes;

    void Describe(engine::Fields& f) override;
    // Takes I, and keeps its object across scene loads.
    void Awake() override;

    engine::Sprite* StarIcon() const { return starIcon.get(); }
    PawnData* PlayerData() const { return playerData.get(); }
    const std::vector<engine::AssetRef<EnvironmentData>>& Environments() const { return environments; }
    const CommonMaterials& Materials() const { return materials; }
    const LayerMasks& Layers() const { return layers; }
    const CommonCurves& Curves() const { return curves; }
    const CommonShakes& Shakes() const { return shakes; }

    // ---- the asset system

    static bool initialized() { return initialized_; }
    static bool initializationStarted() { return initializationStarted_; }

    // Null, logged as "Invalid asset key specified (<address>)" when asked, when nothing
    // answers the address.
    static Location AssetAddressToLocation(std::string_view assetAddress, bool logError = true);
    template <class T>
    static Location AssetReferenceToLocation(const engine::AssetRef<T>& reference, bool logError = true) {
        if (reference.hasAddress()) return AssetAddressToLocation(reference.address(), logError);
        if (logError) engine::Log::Error("Invalid asset reference specified (" + reference.address() + ")");
        return nullptr;
    }

    // False, with no callback, for a null location. The callback receives the asset as a T,
    // null when the load failed or the asset is no T.
    template <class T>
    static bool LoadAssetByLocation(const Location& location, Callback<T> callback) {
        return Request(location, [callback = std::move(callback)](const engine::AssetHandle& done) {
            if (callback) callback(As<T>(done));
        });
    }
    template <class T>
    static bool LoadAsset(std::string_view assetAddress, Callback<T> callback) {
        return LoadAssetByLocation<T>(AssetAddressToLocation(assetAddress), std::move(callback));
    }
    template <class T, class A>
    static bool LoadAsset(const engine::AssetRef<A>& reference, Callback<T> callback) {
        return LoadAssetByLocation<T>(AssetReferenceToLocation(reference), std::move(callback));
    }
    // As LoadAsset, as a sequence that ends in a later frame once the callback has run, or
    // at once when nothing resolved. The address is resolved now.
    template <class T>
    static engine::Sequence LoadAssetAsync(std::string_view assetAddress, Callback<T> callback) {
        return LoadSequence<T>(AssetAddressToLocation(assetAddress), std::move(callback));
    }
    template <class T, class A>
    static engine::Sequence LoadAssetAsync(const engine::AssetRef<A>& reference, Callback<T> callback) {
        return LoadSequence<T>(AssetReferenceToLocation(reference), std::move(callback));
    }
    template <class T>
    static engine::Sequence LoadAssetAsync(const Location& location, Callback<T> callback) {
        return LoadSequence<T>(location, std::move(callback));
    }

    // The asset at the location when its load is in the cache and done, else null; never
    // starts a load.
    template <class T>
    static std::shared_ptr<T> GetLoadedAsset(const Location& location) {
        const engine::AssetHandle* done = LoadedHandle(location);
        return done ? As<T>(*done) : nullptr;
    }

    // Releases the cached load; false when the location was never loaded.
    static bool UnloadAsset(const Location& location, bool remove = true);
    static void UnloadAsset(std::string_view assetAddress, bool logError = true);
    template <class T>
    static void UnloadAsset(const engine::AssetRef<T>& reference, bool logError = true) {
        UnloadAsset(AssetReferenceToLocation(reference, logError));
    }
    static void UnloadAllAssets();

    // Creates an instance of the template at the address, once it is loaded. The callback
    // gets the instance for T = SceneObject, null for T = Object, otherwise the instance's
    // component of type T (not called, logged, when it has none). With spawnDisabled the
    // instance starts inactive. When a parent was given and is gone by then, nothing is made.
    template <class T = engine::SceneObject>
    static void SpawnAsset(std::string_view assetAddress, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr,
                           std::function<void(T*)> callback = {}, bool spawnDisabled = false) {
        Spawn(AssetAddressToLocation(assetAddress), position, rotation, parent,
              SpawnDelivery<T>(std::move(callback)), spawnDisabled);
    }
    template <class T = engine::SceneObject>
    static void SpawnAsset(std::string_view assetAddress, engine::Transform* parent = nullptr,
                           std::function<void(T*)> callback = {}, bool spawnDisabled = false) {
        SpawnAsset<T>(assetAddress, engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent,
                      std::move(callback), spawnDisabled);
    }
    template <class T = engine::SceneObject, class A>
    static void SpawnAsset(const engine::AssetRef<A>& reference, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr,
                           std::function<void(T*)> callback = {}, bool spawnDisabled = false) {
        Spawn(AssetReferenceToLocation(reference), position, rotation, parent,
              SpawnDelivery<T>(std::move(callback)), spawnDisabled);
    }
    template <class T = engine::SceneObject, class A>
    static void SpawnAsset(const engine::AssetRef<A>& reference, engine::Transform* parent = nullptr,
                           std::function<void(T*)> callback = {}, bool spawnDisabled = false) {
        SpawnAsset<T>(reference, engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent,
                      std::move(callback), spawnDisabled);
    }

    // Forgets the cache, the flags and the live instance (test fixtures).
    static void ResetStatics();

    // ---- the item catalogue

    // The asset system's part, then the catalogue's: the tables, the unlocked subsets and
    // the two item lists.
    void Initialize();
    void RefreshUnlockedSkins();
    void RefreshUnlockedWeapons();

    const ItemTable<HumanoidSkinData>& AllPlayerSkins() const { return allPlayerSkins; }
    const ItemTable<HumanoidSkinData>& UnlockedPlayerSkins() const { return unlockedPlayerSkins; }
    const ItemTable<GearData>& AllGear() const { return allGear; }
    const ItemTable<MeleeWeaponData>& AllMeleeWeapons() const { return allMeleeWeapons; }
    const ItemTable<RangedWeaponData>& AllRangedWeapons() const { return allRangedWeapons; }
    const ItemTable<MeleeWeaponData>& UnlockedMeleeWeapons() const { return unlockedMeleeWeapons; }
    const ItemTable<RangedWeaponData>& UnlockedRangedWeapons() const { return unlockedRangedWeapons; }
    const std::optional<std::vector<ShopItemData>>& AllShopItems() const { return allShopItems; }
    const std::optional<std::vector<std::string>>& AllCheckpointItems() const { return allCheckpointItems; }

    // The designer's choice, else the saved one when it is unlocked, else the first
    // unlocked; the skin falls back to the first of the catalogue at last. The player's
    // overrides for a run come before these (PlayerLoadout).
    HumanoidSkinData* GetCurrentPlayerSkin() const;
    MeleeWeaponData* GetCurrentMeleeWeapon() const;
    RangedWeaponData* GetCurrentRangedWeapon() const;

    // A saved choice that names no item of the catalogue (its record failed to load): the
    // item shown in its place only stands in for it and is never saved over it. Not so for
    // an empty choice.
    bool IsUnavailableChoice(const std::string& savedName) const;

    // The first environment with the key, else the first one; null without environments.
    EnvironmentData* GetEnvironment(std::string_view key) const;

  private:
    struct CachedLoad {
        engine::AssetHandle handle;
        std::vector<std::function<void(const engine::AssetHandle&)>> waiting;
    };

    template <class T>
    static std::shared_ptr<T> As(const engine::AssetHandle& done) {
        return done.Shared<T>();
    }

    // Delivers the load of the location to the callback: at once when it is done,
    // otherwise when it completes. False for a null location.
    static bool Request(const Location& location, std::function<void(const engine::AssetHandle&)> deliver);
    static void Complete(const std::string& id, const engine::AssetHandle& done);
    static const engine::AssetHandle* LoadedHandle(const Location& location);

    template <class T>
    static engine::Sequence LoadSequence(Location location, Callback<T> callback) {
        auto delivered = std::make_shared<bool>(false);
        bool started = LoadAssetByLocation<T>(location, [delivered, callback](std::shared_ptr<T> asset) {
            *delivered = true;
            if (callback) callback(std::move(asset));
        });
        if (!started) co_return;
        do {
            co_yield nullptr;
        } while (!*delivered);
    }

    // Hands the instance on as the wanted type.
    using SpawnCallback = std::function<void(engine::SceneObject&)>;
    template <class T>
    static SpawnCallback SpawnDelivery(std::function<void(T*)> callback) {
        return [callback = std::move(callback)](engine::SceneObject& instance) {
            if constexpr (std::is_same_v<T, engine::SceneObject>) {
                if (callback) callback(&instance);
            } else if constexpr (std::is_same_v<T, engine::Object>) {
                if (callback) callback(nullptr);
            } else {
                T* component = instance.GetComponent<T>();
                if (!component) {
                    engine::Log::Error("The spawned object " + instance.name() + " has no " +
                                       engine::TypeDisplayName(typeid(T)));
                    return;
                }
                if (callback) callback(component);
            }
        };
    }
    static void Spawn(const Location& location, const engine::Vector3& position,
                      const engine::Quaternion& rotation, engine::Transform* parent, SpawnCallback deliver,
                      bool spawnDisabled);

    void BuildCatalogue();
    void ReportKeyMismatch(const ItemRecord& item) const;

    static std::unordered_map<std::string, CachedLoad>& loadedAssets();
    static inline bool initialized_ = false;
    static inline bool initializationStarted_ = false;

    ItemTable<HumanoidSkinData> allPlayerSkins;
    ItemTable<HumanoidSkinData> unlockedPlayerSkins;
    ItemTable<GearData> allGear;
    ItemTable<MeleeWeaponData> allMeleeWeapons;
    ItemTable<RangedWeaponData> allRangedWeapons;
    ItemTable<MeleeWeaponData> unlockedMeleeWeapons;
    ItemTable<RangedWeaponData> unlockedRangedWeapons;
    std::optional<std::vector<ShopItemData>> allShopItems;
    std::optional<std::vector<std::string>> allCheckpointItems;
};

}  // namespace game
