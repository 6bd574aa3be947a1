/*
 * Builds a five-species catalogue by hand and checks how it picks a monster: for the gauntlet,
 * among the owned ones, and through the fallback when nothing fits. Each random pick is repeated
 * and counted by species, and the counts are compared with an even share. The fixture seeds the
 * random generator first, so the counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

// For two kinds the expected count is 2000 with a bound of about 158 either way; for five it is
// 800 with a bound of about 126.
constexpr int DRAWS = 4000;

class MonsterPrefabsTest : public ::testing::Test {
  protected:
    MonsterPrefabsTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        Random::SeedAll(2024);
    }

    // The object is switched off before the component is added, so the species serves as a
    // catalogue entry and not as a monster active in the scene.
    Monster& Species(CharacterId id, bool hatchable = true) {
        auto breed = std::make_shared<MonsterBreed>();
        breed->Id = id;
        breed->Hatchable = hatchable;
        GameObject& o = game.GetScene().CreateObject(std::string(CharacterIdName(id)));
        o.SetActive(false);
        return o.AddComponent<Monster>(breed);
    }

    // Two commons (one not hatchable), an uncommon, a rare, an epic.
    MonsterPrefabs& Catalogue() {
        GameObject& o = game.GetScene().CreateObject("MonsterPrefabs");
        o.SetActive(false);
        MonsterPrefabs& c = o.AddComponent<MonsterPrefabs>();
        c.CommonMonsters = {&Species(CharacterId::Barney), &Species(CharacterId::Bernie, false)};
        c.UncommonMonsters = {&Species(CharacterId::Graham)};
        c.RareMonster = {&Species(CharacterId::Kong)};
        c.EpicMonster = {&Species(CharacterId::Nero)};
        // Switched on only after the lists are filled, so that activation finds a complete
        // catalogue.
        o.SetActive(true);
        return c;
    }

    template <typename Draw>
    static std::map<CharacterId, int> Counts(Draw draw) {
        std::map<CharacterId, int> counts;
        for (int i = 0; i < DRAWS; ++i) {
            Monster* m = draw();
            // A null draw is counted under its own key instead of being dereferenced. It then
            // shows up as an extra kind and fails the size check.
            counts[m ? m->Id() : CharacterId::NOTACHARACTER] += 1;
        }
        return counts;
    }
    // Uniform over `n` kinds: each within 5 standard deviations of its share, which no fixed
    // seed misses by chance.
    static void ExpectUniform(const std::map<CharacterId, int>& counts, size_t n) {
        // The size check catches a species that never came up as well as one that should not have.
        ASSERT_EQ(counts.size(), n);
        double p = 1.0 / static_cast<double>(n);
        double sd = std::sqrt(DRAWS * p * (1 - p));
        for (const auto& [id, count] : counts)
            EXPECT_NEAR(count, DRAWS * p, 5 * sd) << CharacterIdName(id);
    }

    Game game;
};

TEST_F(MonsterPrefabsTest, AllMonstersListsTheRaritiesInOrderAndTheInstanceIsRegistered) {
    MonsterPrefabs& c = Catalogue();
    EXPECT_EQ(MonsterPrefabs::Instance(), &c);
    std::vector<CharacterId> ids;
    for (Monster* m : c.AllMonsters()) ids.push_back(m->Id());
    EXPECT_EQ(
        ids, (std::vector<CharacterId>{CharacterId::Barney, CharacterId::Bernie,
                                       CharacterId::Graham, CharacterId::Kong, CharacterId::Nero}));
}

// Levels 1 and 4, then 5 and 40, stand on both sides of the change from commons to the whole
// catalogue.
TEST_F(MonsterPrefabsTest, GauntletEnemiesAreCommonForFourLevelsThenAnySpecies) {
    MonsterPrefabs& c = Catalogue();
    for (int level : {1, 4}) {
        // Ownership and hatching do not matter to the gauntlet.
        auto counts = Counts([&] { return c.GetRandomGauntlettMonster(level); });
        ExpectUniform(counts, 2);
        EXPECT_TRUE(counts.contains(CharacterId::Bernie)) << level;
    }
    for (int level : {5, 40})
        ExpectUniform(Counts([&] { return c.GetRandomGauntlettMonster(level); }), 5);

    // The forced monster wins at each level tried, even at level 1, where a rare one could not
    // come up otherwise.
    c.forceGauntletMonster = c.RareMonster[0];
    for (int level : {1, 5, 99}) EXPECT_EQ(c.GetRandomGauntlettMonster(level), c.RareMonster[0]);
}

TEST_F(MonsterPrefabsTest, TheRandomOwnedMonsterIsOneThePlayerOwns) {
    MonsterPrefabs& c = Catalogue();
    // The two owned species differ in rarity but must come up equally often: this pick is not
    // weighted by rarity.
    c.CommonMonsters[0]->SetUnlocked(true);
    c.EpicMonster[0]->SetUnlocked(true);
    auto counts = Counts([&] { return c.GetRandomUnlockedMonsted(); });
    ExpectUniform(counts, 2);
    EXPECT_TRUE(counts.contains(CharacterId::Nero));
}

TEST_F(MonsterPrefabsTest, AnEmptyChoiceIsLoggedAndAHatchableSpeciesOfThePoolStandsIn) {
    MonsterPrefabs& c = Catalogue();
    LogCapture log;
    // Nothing owned: any hatchable species, never the one that only comes by evolving.
    auto counts = Counts([&] { return c.GetRandomUnlockedMonsted(); });
    ExpectUniform(counts, 4);
    EXPECT_FALSE(counts.contains(CharacterId::Bernie));
    EXPECT_TRUE(log.Contains("fits the draw"));

    // Rejects each candidate, so PickCandidate has to fall back. It prefers a hatchable one, then
    // takes one from the pool, and returns null only for an empty pool.
    const auto none = [](const Monster&) { return false; };
    // A pool with nothing hatchable still gives one of its own.
    EXPECT_EQ(MonsterPrefabs::PickCandidate({c.CommonMonsters[1]}, none), c.CommonMonsters[1]);
    EXPECT_EQ(MonsterPrefabs::PickCandidate({}, none), nullptr);

    // A catalogue with no commons brings any species to the first gauntlet levels.
    c.CommonMonsters.clear();
    EXPECT_NE(c.GetRandomGauntlettMonster(1), nullptr);
}

}  // namespace
}  // namespace klonky
