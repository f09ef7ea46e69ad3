// The records shipped in content/ hold what the catalogue and the game expect of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/assets/content_check.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/melee_action_data.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/projectile_fire_data.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/audio/mecha_sound.hpp"
#include "game/presentation/audio/pawn_audio.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using testing_support::Must;

// Loads the shipped records and templates through the content catalogue and asserts on what they
// hold. Some tests sweep the whole catalogue and filter by asset kind, while others name fixed
// addresses and load them as typed records. Pawns and the crate are instantiated first, since
// their tests look at parts of a live copy. The sweeps end in a count or a fixed list of names, so
// a catalogue that yields nothing fails instead of passing unnoticed.
class ShippedContent : public testing_support::ContentTest {
  protected:
    // Flattens the problems to plain strings, so that a failed comparison against an empty list
    // prints the text of each problem and not just their number.
    std::vector<std::string> Texts(const engine::ContentProblems& problems) {
        std::vector<std::string> texts;
        for (const engine::ContentProblem& p : problems.all()) texts.push_back(p.Text());
        return texts;
    }
};

// The check needs every type the content names, so it runs where the game is linked.
TEST_F(ShippedContent, TheShippedContentChecksClean) {
    engine::ContentCatalogue catalogue(engine::ContentDirectory());
    engine::ContentCheck check = engine::CheckContent(catalogue);
    // An empty catalogue would also report no problems, so the count of checked assets has to be
    // above zero for the next line to mean anything.
    EXPECT_GT(check.assets, 0u);
    EXPECT_EQ(Texts(check.problems), std::vector<std::string>{});
}

// The sprite generator's rectangles count rows from the bottom, as textures do: a rectangle
// counted from the top would cut empty atlas or a neighbour's picture.
TEST_F(ShippedContent, EverySpriteShowsItsPictureAndTheRichTextSpritesExist) {
    engine::ContentCatalogue catalogue(engine::ContentDirectory());
    std::set<std::string> sprites;
    for (const auto& location : catalogue.All()) {
        if (location->kind != engine::Sprite::ASSET_KIND) continue;
        sprites.insert(location->address);
        // The typed load comes after the kind filter, so no other asset is asked for as a sprite.
        auto sprite = Load<engine::Sprite>(location->address);
        const engine::Texture& texture = Must(Must(sprite.get()).texture().get());
        const engine::Rect& r = sprite->rect();
        float opaqueAtEdges = 0.0f, opaque = 0.0f;
        // The rectangle is half open: r.y is its first row and r.max().y the first row past it.
        // With y = 4 and height 3 the loop reads rows 4, 5 and 6, and the padding check below then
        // reads rows 3 and 7.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x)
                opaque += texture.GetPixel(x, y).a;
        }
        // The padding around it is empty.
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x)
            opaqueAtEdges += texture.GetPixel(x, static_cast<int>(r.y) - 1).a +
                             texture.GetPixel(x, static_cast<int>(r.max().y)).a;
        // The summed alpha must exceed a twentieth of the area: a 100 by 100 rectangle needs more
        // than 500. The bound is low so that thin pictures pass while a cut of empty atlas fails.
        EXPECT_GT(opaque, r.width * r.height * 0.05f) << location->address;
        // The sum covers the row just below and the row just above the rectangle, not the columns
        // at its sides. Exact zero is meant: one faintly visible pixel there shows that the
        // rectangle is shifted or too small.
        EXPECT_EQ(opaqueAtEdges, 0.0f) << location->address;
    }
    // Addresses are compared with their case, so "Coin" and "coin" are two separate sprites and
    // both have to exist.
    for (const char* address : {"Coin", "coin", "star", "token", "Lock", "AdWhite", "AdYellow"})
        EXPECT_TRUE(sprites.count(address)) << address;
}

TEST_F(ShippedContent, ThePlayerHasASkin) {
    auto loaded = Load<PawnData>("PlayerPawn");
    PawnData& player = Must(loaded.get());
    // This has to be an ASSERT, as front() on an empty vector is undefined.
    ASSERT_FALSE(player.skins.empty());
    EXPECT_TRUE(player.skins.front());
    EXPECT_TRUE(player.physicsProfile);
}

TEST_F(ShippedContent, WeaponsCarryWhatTheyFightWith) {
    auto bat = Load<MeleeWeaponData>("Bat");
    // Stops the test on a failed load, because the next line dereferences the record.
    ASSERT_TRUE(bat);
    EXPECT_FALSE(Must(bat->combatCollection.get()).standingStill.empty());

    auto pistol = Load<RangedWeaponData>("Pistol");
    ASSERT_TRUE(pistol);
    EXPECT_TRUE(pistol->projectileData);
    EXPECT_TRUE(pistol->shotData);
    EXPECT_TRUE(pistol->shotPattern);
}

TEST_F(ShippedContent, ItemNamesAreTheirKeys) {
    // These are loaded through ItemRecord, though a bat and a pistol have weapon types of their
    // own, so the key is checked in the same way for a character and a weapon. Renaming a record's
    // address means changing its key as well.
    for (const char* item : {"Runner", "Bat", "Pistol"})
        EXPECT_EQ(Must(Load<ItemRecord>(item).get()).key, item);
    for (const char* coin : {"Coins50", "Coins100", "Coins250"})
        EXPECT_EQ(Must(Load<CoinData>(coin).get()).key, coin);
    EXPECT_TRUE(Load<EnvironmentData>("City"));
}

// A player in a skin without its model has no hands to hold a weapon.
TEST_F(ShippedContent, EveryPlayerSkinHasAModelWithHands) {
    for (const char* address : {"Runner", "Scout"}) {
        auto skin = Load<HumanoidSkinData>(address);
        engine::SceneObject& model = Must(Must(skin.get()).skinPrefab.get());
        PawnRig& rig = Must(model.GetComponent<PawnRig>());
        EXPECT_TRUE(rig.bones.rightHandSocket && rig.bones.leftHandSocket) << address;
    }
}

TEST_F(ShippedContent, EnemyPawnsCarryEveryPartAndAFullRig) {
    for (const char* address : {"MeleeSoldier", "RangedSoldier"}) {
        auto record = Load<PawnData>(address);
        PawnData& data = Must(record.get());
        engine::SceneObject* copy = engine::Instantiate(data.prefab.get());
        Pawn& pawn = Must(Must(copy).GetComponent<Pawn>());
        // The record is applied to the copy before its parts are examined, so the checks below see
        // the pawn as this record sets it up.
        pawn.ApplyData(&data);
        EXPECT_TRUE(pawn.health && pawn.body && pawn.physics && pawn.rotator && pawn.detector &&
                    pawn.graphics && pawn.inventory && pawn.triggerDetector)
            << address;
        // The cast gives null for a skin of another type, so this also requires that the enemy
        // wears a humanoid skin.
        auto& skin = Must(dynamic_cast<HumanoidSkin*>(Must(pawn.graphics.get()).skinInstance.get()));
        PawnRig& rig = Must(skin.rig.get());
        // Walks the enum by value from 0 up to and including RightFoot. This relies on the values
        // having no gaps, and a bone type added after RightFoot would go unchecked until the bound
        // is moved.
        for (int type = 0; type <= static_cast<int>(BoneType::RightFoot); ++type) {
            EXPECT_TRUE(rig.GetPawnBoneByType(static_cast<BoneType>(type))) << address << " bone " << type;
        }
        PawnHitboxGroup& group = Must(Must(pawn.health.get()).hitboxGroup.get());
        // The link has to run both ways: the health names its hitbox group, and that group must
        // name the same health, not one belonging to another object.
        EXPECT_EQ(group.pawnHealth.get(), pawn.health.get());
        // The count is exact, so adding or removing a hitbox on either soldier means changing it
        // here.
        EXPECT_EQ(group.hitboxes.size(), 14u);
    }
}

// Steps sound as the floor under the walker, and the mecha's tread reaches its sound through
// the events of its model's animator, which go to the animator's own object.
TEST_F(ShippedContent, WalkersCarryTheirStepsAndEveryFloorItsSurface) {
    for (const char* address : {"PlayerPawn", "MeleeSoldier", "RangedSoldier"}) {
        auto record = Load<PawnData>(address);
        engine::SceneObject* copy = engine::Instantiate(Must(record.get()).prefab.get());
        Pawn& pawn = Must(Must(copy).GetComponent<Pawn>());
        const PawnAudio& audio = Must(Must(pawn.audio.get()).pawnAudio.get());
        EXPECT_TRUE(audio.feet && audio.sounds.footstepsBody && audio.sounds.footstepsLite &&
                    audio.sounds.jump)
            << address;
    }

    auto mecha = Load<engine::SceneObject>("Mecha");
    const engine::Animator& model = Must(Must(mecha.get()).GetComponentInChildren<engine::Animator>(true));
    EXPECT_TRUE(Must(model.GetComponent<MechaSound>()).mechaWalk);

    // Counts the floors examined. The loop below skips many assets, and without the final check on
    // this count a renamed suffix or holder would leave the test passing with nothing tested.
    int floors = 0;
    for (const auto& location : loader().catalogue().All()) {
        // A level's pattern is its record's template; a test course without a record stays out.
        const std::string& address = location->address;
        // Keeps a template whose name ends in "Pattern" and whose name without that suffix is also
        // in the catalogue: "FooPattern" counts if "Foo" is found. The suffix test must stay ahead
        // of the substr, since the unsigned subtraction would wrap for an address shorter than
        // seven characters.
        if (location->kind != "Template" || !address.ends_with("Pattern") ||
            !loader().catalogue().Locate(
                address.substr(0, address.size() - std::string_view("Pattern").size())))
            continue;
        auto pattern = Load<engine::SceneObject>(location->address);
        // A pattern without this holder gives null, and the loop condition then skips it without a
        // failure.
        const engine::Transform* holder = Must(pattern.get()).transform()->Find("Content/Floors");
        for (int i = 0; holder && i < holder->childCount(); ++i) {
            const engine::SceneObject& floor = *holder->GetChild(i)->gameObject();
            const Surface* surface = floor.GetComponent<Surface>();
            // A missing Surface becomes a null material, so the floor fails below with its pattern
            // and name in the message instead of ending in a null dereference.
            const SurfaceData* material = surface ? surface->material.get() : nullptr;
            EXPECT_TRUE(material && material->footstepSound) << location->address << "/" << floor.name();
            ++floors;
        }
    }
    EXPECT_GT(floors, 0);
}

TEST_F(ShippedContent, TheCrateBreaksOnce) {
    auto crate = Load<engine::SceneObject>("WoodenCrate");
    engine::SceneObject& copy = Must(engine::Instantiate(crate.get()));
    engine_->Step(1.0f / 60.0f);
    DestructibleObject& destructible = Must(copy.GetComponent<DestructibleObject>());
    int breaks = 0;
    destructible.destroyedEvent.Add([&] { ++breaks; });
    HitParams hit;
    hit.damage = 20.0f;
    // The first 20 points of damage must leave the crate whole. The two hits that follow have no
    // check between them: together they must raise the event exactly once, so a hit on an already
    // broken crate must not raise it again.
    destructible.Hit(hit);
    EXPECT_EQ(breaks, 0);
    destructible.Hit(hit);
    destructible.Hit(hit);
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(destructible.destroyed);
    // Breaking swaps two children of the crate, so both halves are checked: the whole model is
    // hidden and the pieces are shown.
    EXPECT_FALSE(Must(copy.transform()->Find("Intact")).gameObject()->activeSelf());
    EXPECT_TRUE(Must(copy.transform()->Find("Broken")).gameObject()->activeSelf());
}

TEST_F(ShippedContent, EveryMissionKeyHasARecord) {
    std::set<std::string> keys;
    for (const auto& location : loader().catalogue().All()) {
        if (location->kind != "Record") continue;
        // A record of another type yields a null pointer here and is passed over, so the sweep can
        // try each record as a mission.
        if (auto mission = Load<MissionData>(location->address)) keys.insert(mission->key);
    }
    // Set equality works in both directions: a missing mission fails, and so does a new one that
    // is not listed here. Two records sharing a key collapse into one entry and would not be
    // noticed.
    EXPECT_EQ(keys, (std::set<std::string>{"headshots", "shielded", "ranged", "melee", "ziplines", "coins",
                                           "levels"}));
}

}  // namespace
}  // namespace game
