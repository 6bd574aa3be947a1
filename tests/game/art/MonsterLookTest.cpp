// Monster looks per species and colour type; a monster's material after Instantiate.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/Content.h"
#include "engine/game/Game.h"
#include "engine/world/AnimationController.h"
#include "game/art/MonsterLook.h"
#include "game/art/MonsterModel.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"

namespace klonky {
namespace {

TEST(MonsterLooks, EverySpeciesHasItsOwnShapeAndColoursFollowTheType) {
    // Starting b after a checks each of the 465 pairs once. Both looks use colour type 0, so the
    // difference has to come from the shape.
    for (int a = 0; a < 31; ++a)
        for (int b = a + 1; b < 31; ++b)
            EXPECT_FALSE(MonsterLook::ForSpecies(a, 0).SameShape(MonsterLook::ForSpecies(b, 0)))
                << a << " vs " << b;
    // A set drops duplicates, so a size of five means that many different body colours for one
    // species.
    std::set<uint32_t> bodies;
    for (int type = 0; type < COLOUR_TYPE_COUNT; ++type)
        bodies.insert(MonsterLook::ForSpecies(3, type).Colors.Body.Packed());
    EXPECT_EQ(bodies.size(), 5u);
    EXPECT_EQ(PaletteFor(7).Body, PaletteFor(2).Body) << "indices wrap";
    // Negative indices wrap upwards, -1 to 4. The plain % operator would leave -1 as it is.
    EXPECT_EQ(PaletteFor(-1).Body, PaletteFor(4).Body);
}

// The shipped cast as a player sees it side by side: any two species differ in at least one
// outline part and, counting their two colours, in three things; every species wears a
// pattern; rarer species are grander and epics stand taller than any common.
TEST(MonsterLooks, TheShippedSpeciesAreAllDistinctAndRarerOnesGrander) {
    const std::filesystem::path dir = Content::DefaultDirectory();
    // The progression tables are loaded first because the monsters need their XP table.
    MonsterContent content = LoadMonsterContent(dir, LoadProgressionTables(dir).XPPerLevel);
    const auto& all = content.Species;
    ASSERT_EQ(all.size(), 30u);
    // The starting values lie outside the expected heights, so the first common and the first epic
    // replace them.
    float tallestCommon = 0, shortestEpic = 100;
    for (size_t a = 0; a < all.size(); ++a) {
        const MonsterLook& la = all[a]->Look;
        EXPECT_NE(la.Pattern, MonsterLook::PatternStyle::None) << CharacterIdName(all[a]->Id);
        // Grandeur is compared with the rarity's enum value, so the order of MonsterRarity matters
        // here.
        EXPECT_EQ(la.Grandeur, static_cast<int>(all[a]->CharacterRarity));
        if (all[a]->CharacterRarity == MonsterRarity::COMMON)
            tallestCommon = std::max(tallestCommon, la.Height);
        if (all[a]->CharacterRarity == MonsterRarity::EPIC)
            shortestEpic = std::min(shortestEpic, la.Height);
        for (size_t b = a + 1; b < all.size(); ++b) {
            const MonsterLook& lb = all[b]->Look;
            // The colours can add two at most, so a pair with one differing outline part needs
            // both colours to differ, while three parts are enough alone. Two species that differ
            // only in colour fail.
            int outline = la.SilhouetteDifference(lb), colours = la.ColourDifference(lb);
            EXPECT_TRUE(outline >= 1 && outline + colours >= 3)
                << CharacterIdName(all[a]->Id) << " and " << CharacterIdName(all[b]->Id)
                << " look alike: " << outline << " outline parts and " << colours
                << " colours differ";
        }
    }
    EXPECT_GT(shortestEpic, tallestCommon);
}

// The second look starts as a copy of the first, so each distance below comes only from the fields
// changed since.
TEST(MonsterLooks, DistanceCountsOutlinePartsAndColours) {
    MonsterLook a = MonsterLook::ForSpecies(4, 1), b = a;
    EXPECT_EQ(a.SilhouetteDifference(b), 0);
    EXPECT_EQ(a.ColourDifference(b), 0);
    b.Eyes = MonsterLook::EyeStyle::Slit;  // the face is not the outline
    // Picks a tail that differs from whatever species 4 has, so the test still holds if that look
    // is redesigned; the crest is handled alike.
    b.Tail = MonsterLook::TailStyle::Long == a.Tail ? MonsterLook::TailStyle::None
                                                    : MonsterLook::TailStyle::Long;
    b.Crest = a.Crest == MonsterLook::CrestStyle::Ears ? MonsterLook::CrestStyle::None
                                                       : MonsterLook::CrestStyle::Ears;
    EXPECT_EQ(a.SilhouetteDifference(b), 2);
    b.Second = *SecondColourNamed("Navy");
    a.Second = *SecondColourNamed("Charcoal");
    EXPECT_EQ(a.ColourDifference(b), 0) << "two dark greys read as one colour";
    a.Second = *SecondColourNamed("Gold");
    // The body colours now differ as well as Gold and Navy, which makes two.
    b.ColourType = 3;
    EXPECT_EQ(a.ColourDifference(b), 2);
    EXPECT_FALSE(SecondColourNamed("Plaid"));
}

// The face follows the state: blows hurt, a fall ends stunned, a rampage enrages; between
// them the mood (asleep, stunned) shows, and a blow still hurts through sleep.
TEST(MonsterFaces, StatesAndMoodsChangeTheFace) {
    using F = MonsterModel::Face;
    // One row: the state to play, the seconds spent in it, the mood set beforehand and the face
    // that should show.
    struct Case {
        const char* state;
        float seconds;
        F mood, expected;
    };
    // The two FALL_DOWN rows fall on either side of the change from hurt to stunned. The last row
    // shows that an attack leaves the mood's face in place.
    const Case cases[] = {
        {MonsterModel::IDLE, 0.3f, F::Normal, F::Normal},
        {MonsterModel::IDLE, 0.3f, F::Sleep, F::Sleep},
        {MonsterModel::IDLE, 0.3f, F::Stun, F::Stun},
        {MonsterModel::HIT_ONCE, 0.1f, F::Sleep, F::Hurt},
        {MonsterModel::FALL_DOWN, 0.3f, F::Normal, F::Hurt},
        {MonsterModel::FALL_DOWN, 0.9f, F::Normal, F::Stun},
        {MonsterModel::RAMPAGE, 0.8f, F::Normal, F::Rampage},
        {"Attack 1", 0.3f, F::Stun, F::Stun},
    };
    Game game;
    auto& model = game.GetScene().CreateObject("M").AddComponent<MonsterModel>();
    // One model serves the rows in turn, and its controller is advanced directly, so no game step
    // adds time of its own.
    for (const Case& c : cases) {
        model.Mood = c.mood;
        model.Animator().Play(c.state);
        model.Animator().Advance(c.seconds);
        EXPECT_EQ(model.CurrentPose().face, c.expected) << c.state << " at " << c.seconds;
    }
}

TEST(MonsterMaterials, AnInstantiatedMaterialRecoloursOnlyItsOwner) {
    Game game;
    GameObject& a = game.GetScene().CreateObject("A");
    auto& ma = a.AddComponent<MonsterModel>();
    GameObject& b = game.GetScene().Instantiate(a);
    auto* mb = b.GetComponent<MonsterModel>();
    EXPECT_EQ(&ma.GetMaterial(), &mb->GetMaterial()) << "copies share until asked";
    // Until this call both models point at one material, and the changes below would show on the
    // first monster too.
    mb->InstantiateMaterial();
    mb->GetMaterial().Glow = Color{255, 0, 0, 255};
    mb->GetMaterial().SetFloat("_Cutoff", 0.25f);
    // An alpha of 0 means no glow, so the first monster's colours are untouched.
    EXPECT_EQ(ma.GetMaterial().Glow.a, 0);
    EXPECT_EQ(mb->GetMaterial().Apply(Color::Rgb(0x3f9bff)), Color::Rgb(0xff0000))
        << "a full glow recolours";
    EXPECT_FLOAT_EQ(mb->GetMaterial().GetFloat("_Cutoff"), 0.25f);
    // The second argument is what GetFloat returns for a value that was never set; getting -1 back
    // shows that the first material has no "_Cutoff".
    EXPECT_FLOAT_EQ(ma.GetMaterial().GetFloat("_Cutoff", -1.0f), -1.0f);
}

}  // namespace
}  // namespace klonky
