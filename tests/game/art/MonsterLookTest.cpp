// Monster looks per species and colour type; a monster's material after Instantiate.
#include <gtest/gtest.h>

#include <set>

#include "engine/game/Game.h"
#include "game/art/MonsterLook.h"
#include "game/art/MonsterModel.h"

namespace klonky {
namespace {

TEST(MonsterLooks, EverySpeciesHasItsOwnShapeAndColoursFollowTheType) {
    for (int a = 0; a < 31; ++a)
        for (int b = a + 1; b < 31; ++b)
            EXPECT_FALSE(MonsterLook::ForSpecies(a, 0).SameShape(MonsterLook::ForSpecies(b, 0)))
                << a << " vs " << b;
    std::set<uint32_t> bodies;
    for (int type = 0; type < COLOUR_TYPE_COUNT; ++type)
        bodies.insert(MonsterLook::ForSpecies(3, type).Colors.Body.Packed());
    EXPECT_EQ(bodies.size(), 5u);
    EXPECT_EQ(PaletteFor(7).Body, PaletteFor(2).Body) << "indices wrap";
    EXPECT_EQ(PaletteFor(-1).Body, PaletteFor(4).Body);
}

TEST(MonsterMaterials, AnInstantiatedMaterialRecoloursOnlyItsOwner) {
    Game game;
    GameObject& a = game.GetScene().CreateObject("A");
    auto& ma = a.AddComponent<MonsterModel>();
    GameObject& b = game.GetScene().Instantiate(a);
    auto* mb = b.GetComponent<MonsterModel>();
    EXPECT_EQ(&ma.GetMaterial(), &mb->GetMaterial()) << "copies share until asked";
    mb->InstantiateMaterial();
    mb->GetMaterial().Glow = Color{255, 0, 0, 255};
    mb->GetMaterial().SetFloat("_Cutoff", 0.25f);
    EXPECT_EQ(ma.GetMaterial().Glow.a, 0);
    EXPECT_EQ(mb->GetMaterial().Apply(Color::Rgb(0x3f9bff)), Color::Rgb(0xff0000))
        << "a full glow recolours";
    EXPECT_FLOAT_EQ(mb->GetMaterial().GetFloat("_Cutoff"), 0.25f);
    EXPECT_FLOAT_EQ(ma.GetMaterial().GetFloat("_Cutoff", -1.0f), -1.0f);
}

}  // namespace
}  // namespace klonky
