/*
 * Checks which offer falls due at which saved level, given a text of offers and a text of gaps.
 * Walk turns a parsed rhythm into a string with one character for each of 16 levels, so both tests
 * can compare a whole schedule at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ui/offers/offer_rhythm.hpp"

namespace {

using game::OfferRhythm;

const char* const OFFERS = R"({"offersUserPanel": [{"i": "A", "p": "try"}, {"i": "B", "p": "keep"},
                                                   {"i": "C", "p": "250"}]})";

// The offer key due at each of the saved levels 0..15, "-" where none is.
std::string Walk(const OfferRhythm& rhythm) {
    std::string walk;
    for (int level = 0; level < 16; ++level) {
        std::optional<game::UserPanelOfferData> offer = rhythm.OfferByLevel(level);
        walk += offer ? offer->i : "-";
    }
    return walk;
}

TEST(OfferRhythm, GapsFromBeforeLevelZeroWithTheLastOneRepeating) {
    struct Case {
        const char* rhythm;
        const char* walk;
    };
    // Counting starts at level -1. With 2;3 the offers land on 1, 4, 7, 10 and 13, going back to A
    // after C. With 0;4 the first gap uses up A on level -1, so level 3 shows B.
    const Case cases[] = {
        {"1", "ABCABCABCABCABCA"},        {"5", "----A----B----C-"},   {"2;3", "-A--B--C--A--B--"},
        {"0;4", "---B---C---A---B"},  // the first gap reaches level -1 and gives no offer
        {"2;word;3", "-A--------------"}, {"3;0", "--A-------------"},  // a repeating gap of 0 ends the walk
        {"3;-2", "--A-------------"},     {"0", "----------------"},   {"; 4 ;;", "---A---B---C---A"},
        {"", "----------------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rhythm);
        EXPECT_EQ(Walk(OfferRhythm::Parse(OFFERS, c.rhythm)), c.walk);
    }
}

TEST(OfferRhythm, NoOffersFallDueWithoutAReadableOffersText) {
    for (const char* offers : {"", "not json", R"({"other": []})", R"({"offersUserPanel": []})"}) {
        SCOPED_TRACE(offers);
        OfferRhythm rhythm = OfferRhythm::Parse(offers, "1");
        EXPECT_EQ(Walk(rhythm), "----------------");
        // A gap of 1 lands on level 0 when there are offers, so LandsOn depends on them too and
        // not on the gaps alone.
        EXPECT_FALSE(rhythm.LandsOn(0));
    }
    EXPECT_FALSE(OfferRhythm::Parse(OFFERS, "1").OfferByLevel(-1));
}

}  // namespace
