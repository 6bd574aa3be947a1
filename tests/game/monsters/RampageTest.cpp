/*
 * Covers the rampage meter: damage and fills raise it, spending lowers it by one rampage, and the
 * player's value is kept in the store under the species name. One rampage is a share of maximum
 * health, so its size changes with level while the stored points do not. Enemies are kept out of
 * all this, even when they share a species with the player. The last test steps frames to follow
 * the glow of a full meter.
 */
#include <gmock/gmock.h>

#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

class RampageTest : public MonsterTest {
  protected:
    // 80 hit points at every level, half of it a rampage.
    static std::shared_ptr<MonsterBreed> Half(float healthAtLevel1 = 80, float healthAtTop = 80) {
        auto s = Species();
        s->HealthCurve = {healthAtLevel1, healthAtTop};
        s->rampageLimit = 0.5f;
        return s;
    }
};

TEST_F(RampageTest, DamageFillsTheMeterUpToOneRampage) {
    Monster& m = Spawn(Half());
    EXPECT_EQ(m.RampageLimit(), 40);
    m.Hurt(25);
    EXPECT_EQ(m.RampageValue(), 25);
    EXPECT_EQ(store().GetInt("Barney RampageValue"), 25);
    // 25 + 30 would be 55, but damage stops at the limit of 40, half of 80 hit points.
    m.Hurt(30);
    EXPECT_EQ(m.RampageValue(), 40);
    EXPECT_FLOAT_EQ(m.RampagePerc(), 1.0f);
    m.Hurt(10);
    EXPECT_EQ(m.RampageValue(), 40) << "never beyond one rampage from damage";
}

// The shield absorbs the whole hit, so health stays at 80 while the meter takes the full 20.
TEST_F(RampageTest, TheMeterCountsDamageBeforeShieldsAndEvenNothing) {
    Monster& m = Spawn(Half());
    StatusEffect shield;
    shield.Name = "Shield";
    shield.DamageBlock = 50;
    RunToEnd(m.AddStatusEffect(shield));
    m.Hurt(20);
    EXPECT_EQ(m.RampageValue(), 20);
    EXPECT_EQ(m.CurrentHealth(), 80);
    m.Hurt(-3);
    EXPECT_EQ(m.RampageValue(), 17) << "a negative damage is added as it is";
}

TEST_F(RampageTest, FillsSpendsAndTheDoubleMark) {
    Monster& m = Spawn(Half());
    // Unlike damage, a fill may store two rampages: 2 * 40 = 80. The percentage still stops at 1,
    // so the double mark is the only sign of the second.
    m.FillRampage(2);
    EXPECT_EQ(m.RampageValue(), 80);
    EXPECT_TRUE(m.HasDoubleRampage());
    EXPECT_FLOAT_EQ(m.RampagePerc(), 1.0f);
    m.SpendRampage();
    EXPECT_EQ(m.RampageValue(), 40);
    EXPECT_FALSE(m.HasDoubleRampage());
    m.SpendRampage();
    EXPECT_EQ(m.RampageValue(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().GetInt("Barney RampageValue", -1), 0);

    // 0.3 of 33 is 9.9: a fill rounds up to 10, a spend takes 10, and what is left below 1 goes.
    auto odd = Species(CharacterId::Claire);
    odd->HealthCurve = {33, 33};
    odd->rampageLimit = 0.3f;
    Monster& c = Spawn(odd);
    EXPECT_EQ(c.RampageLimit(), 9);
    c.Hurt(9);
    EXPECT_EQ(c.RampageValue(), 9);
    c.Hurt(5);
    EXPECT_EQ(c.RampageValue(), 9)
        << "9 is still below 9.9, so the sum is capped at the truncated 9";
    c.SpendRampage();
    EXPECT_EQ(c.RampageValue(), 0);
    c.FillRampage(1);
    EXPECT_EQ(c.RampageValue(), 10);
}

// The store holds points and not a percentage, so 38 points are a full meter at level 5 but only
// 38/40 = 0.95 at level 6. The bare `prefab` gives the same share without an instance.
TEST_F(RampageTest, TheStoredMeterOutlivesTheBattleAndALevelUp) {
    auto species = Half(60, 160);  // grows 4 hit points a level
    store().SetInt("Barney Level", 5);
    {
        Monster& m = Spawn(species);  // 76 hit points: a rampage of 38
        m.FillRampage(1);
        EXPECT_EQ(m.RampageValue(), 38);
        scene().Destroy(m.gameObject());
        Frames(1);
    }
    Monster prefab(species);
    EXPECT_FLOAT_EQ(prefab.PrefabRampagePerc(), 1.0f);
    store().SetInt("Barney Level", 6);  // 80 hit points: a rampage of 40
    Monster& again = Spawn(species);
    EXPECT_EQ(again.RampageValue(), 38);
    EXPECT_FLOAT_EQ(again.RampagePerc(), 0.95f);
    EXPECT_FLOAT_EQ(prefab.PrefabRampagePerc(), 0.95f);
}

TEST_F(RampageTest, AnEnemysMeterTakesNoPartAndNeverTouchesTheStore) {
    store().SetInt("Barney RampageValue", 30);
    Monster& player = Spawn(Half());
    // It wakes like a player's monster while 30 is stored under the same key, and is marked as an
    // enemy only afterwards. Its meter must read 0 all the same, and the player's 30 must survive
    // what follows.
    Monster& enemy = Spawn(Half());  // the same species
    enemy.SetIsEnemy(true);
    enemy.SetAIControlled(8);
    EXPECT_EQ(enemy.RampageValue(), 0);
    enemy.Hurt(25);
    enemy.FillRampage(2);
    EXPECT_EQ(enemy.RampageValue(), 0);
    enemy.SpendRampage();
    EXPECT_FLOAT_EQ(enemy.PrefabRampagePerc(), 0.0f);
    EXPECT_EQ(store().GetInt("Barney RampageValue"), 30);
    EXPECT_EQ(player.RampageValue(), 30);

    // A copy made from an instance already marked as enemy starts empty.
    GameObject& copy = scene().Instantiate(enemy.gameObject());
    EXPECT_EQ(copy.GetComponent<Monster>()->RampageValue(), 0);
}

TEST_F(RampageTest, TheFullMeterGlowsRedAndStopsWhenSpent) {
    Monster& m = Spawn(Half());
    auto& view = static_cast<NullMonsterView&>(m.View());
    // The glow needs a material to tint, so the null view is told that it has one.
    view.SetHasMaterial(true);
    m.FillRampage(1);
    Frames(25);  // t = 25 * 1.2 / 60 = 0.5: halfway to red
    EXPECT_TRUE(m.RampageGlowing());
    Color c = view.MaterialColor();
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    Frames(25);  // t = 1.0: turning back
    Frames(25);  // t = 1.5: halfway back
    EXPECT_NEAR(view.MaterialColor().g, 128, 2);
    // The glow ends on the next frame rather than in this call, and the colour must return to its
    // default.
    m.SpendRampage();
    Frames(1);
    EXPECT_FALSE(m.RampageGlowing());
    EXPECT_EQ(view.MaterialColor(), Color{});

    Monster& enemy = Spawn(Half());
    enemy.SetIsEnemy(true);
    static_cast<NullMonsterView&>(enemy.View()).SetHasMaterial(true);
    // 40 would be a full meter for the player's Barney, but the enemy must not glow for it.
    store().SetInt("Barney RampageValue", 40);
    Frames(5);
    EXPECT_FALSE(enemy.RampageGlowing());
}

}  // namespace
}  // namespace klonky
