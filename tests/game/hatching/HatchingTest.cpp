/*
 * Runs the built game scene with the shipped content and checks hatching from the draw of a
 * species to the payment and the view. The fixture seeds the random generator, builds the scene
 * and steps it two frames; tests then set the save state through SaveData, act through the menu
 * manager, the panel or the screen, and step the game to let timed steps happen. Draws are tested
 * by asking the screen for a species many times without hatching, while the pool edges are tested
 * through a static function without a scene. SaveData holds the counters and balances that decide
 * the outcome, so a test must set them before it draws or opens the panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/audio/NullAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "game/art/EggModel.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/Tournaments.h"
#include "game/hatching/EggChoicePanel.h"
#include "game/hatching/HatchMonsterRenderer.h"
#include "game/hatching/HatchMonsterScreen.h"
#include "game/hatching/HatchPanel.h"
#include "game/hatching/HatchPanelMonsterSelect.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

// The function-local static loads the content on the first call and keeps it for the whole test
// process, so the many fixtures share one read-only copy instead of loading it again for each
// test.
const GameContent& Shipped() {
    static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
    return content;
}

// One stunning move is enough to count. The tests for the first and second egg use this to check
// that the draw left such species out.
bool Stuns(Monster& m) {
    return std::any_of(m.Moves().begin(), m.Moves().end(),
                       [](const MoveInfo& move) { return move.StunsOpponent(); });
}

// The whole game scene on a fresh install, so the eggs draw from the shipped catalogue.
class HatchingTest : public ::testing::Test {
  protected:
    // Seeding comes before the scene is built, so whatever the build and the first frames draw
    // repeats from run to run. The pointers are read after two steps, when the scene has already
    // run.
    HatchingTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        Random::SeedAll(11);
        scene = BuildGameScene(game, Shipped());
        Frames(2);
        manager = scene.menuManager;
        panel = manager->hatchPanel;
        screen = panel->hatchMonsterScreen;
    }
    // A fixed step of a sixtieth of a second keeps the timed checks independent of the speed of
    // the machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame. 1.1 seconds gives 66 frames even if the float
    // product lands just below 66, where a plain cast would drop one.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Draws without hatching, in the given save state.
    std::vector<Monster*> Draws(int n, bool rare) {
        // The rare flag stays set on the screen after the call. The saved egg counters are not
        // advanced by a draw, so a long series is made under one and the same rule.
        screen->SetRare(rare);
        std::vector<Monster*> out;
        for (int i = 0; i < n; ++i) out.push_back(screen->GetRandomMonsterPrefab());
        return out;
    }

    // Declared before the game, so it is constructed first and destroyed last. The egg scene test
    // reads the played clips from it.
    NullAudio audio;
    Game game;
    GameSceneHandles scene;
    // The constructor body fills these once the scene exists; they point at objects that it handed
    // out.
    MenuManager* manager = nullptr;
    HatchPanel* panel = nullptr;
    HatchMonsterScreen* screen = nullptr;
};

TEST_F(HatchingTest, TheFirstHatchIsACommonSpeciesWithoutAStunningMove) {
    // The expected colours are gathered from the catalogue itself, so the test follows the content
    // when species are added or their moves change.
    std::set<MonsterType> colours, eligible;
    for (Monster* m : scene.catalogue->CommonMonsters)
        if (m->Hatchable() && !Stuns(*m)) eligible.insert(m->Type());
    // No egg count is set here: the draw relies on a save that has not hatched anything yet.
    for (Monster* m : Draws(300, false)) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->CharacterRarity(), MonsterRarity::COMMON) << m->CharacterName();
        EXPECT_TRUE(m->Hatchable()) << m->CharacterName();
        EXPECT_FALSE(Stuns(*m)) << m->CharacterName();
        colours.insert(m->Type());
    }
    // Equal sets check both directions: no colour outside the eligible ones came up, and none of
    // the eligible ones was missing from 300 draws.
    EXPECT_EQ(colours, eligible) << "the first egg is not steered to a colour";
}

TEST_F(HatchingTest, TheSecondHatchFollowsTheColourTableOfTheFirst) {
    // Red and green lead to each other, as do blue and yellow. Purple leads to green, and no first
    // colour leads to purple.
    const std::pair<MonsterType, MonsterType> table[] = {
        {MonsterType::RED, MonsterType::GREEN},    {MonsterType::BLUE, MonsterType::YELLOW},
        {MonsterType::GREEN, MonsterType::RED},    {MonsterType::YELLOW, MonsterType::BLUE},
        {MonsterType::PURPLE, MonsterType::GREEN},
    };
    SaveData::SetEggsHatched(1);
    for (auto [first, second] : table) {
        // After a single hatch the first and the previous monster are the same one, so both saved
        // colours must agree for the state to be one that play can reach.
        SaveData::SetFirstHatchedMonsterType(first);
        SaveData::SetPreviousHatchedMonsterType(first);
        for (Monster* m : Draws(60, false)) {
            EXPECT_EQ(m->Type(), second)
                << MonsterTypeName(first) << " gave " << m->CharacterName();
            EXPECT_EQ(m->CharacterRarity(), MonsterRarity::COMMON);
            EXPECT_FALSE(Stuns(*m)) << m->CharacterName();
        }
    }
}

TEST_F(HatchingTest, TheThirdHatchAvoidsTheTwoColoursAlreadyHatched) {
    // Two eggs are hatched, red first and then green. Taking those from the five colours leaves
    // three, yet the expected set has only blue and yellow: purple is kept out of this draw as
    // well.
    SaveData::SetEggsHatched(2);
    SaveData::SetFirstHatchedMonsterType(MonsterType::RED);
    SaveData::SetPreviousHatchedMonsterType(MonsterType::GREEN);
    std::set<MonsterType> colours;
    for (Monster* m : Draws(400, false)) colours.insert(m->Type());
    EXPECT_EQ(colours, (std::set<MonsterType>{MonsterType::BLUE, MonsterType::YELLOW}));
    // A rare egg is never steered.
    EXPECT_EQ(
        HatchMonsterScreen::GetAllowedTypes(true, 2, MonsterType::RED, MonsterType::GREEN).size(),
        5u);
}

// PoolRarity is static and gets the roll as an argument, so the edges can be hit exactly, without
// a scene or a random generator.
TEST(HatchRulesTest, TheRollPicksThePoolAtItsEdges) {
    Log::SetConsoleLevel(LogLevel::Error);
    // The counts are eggs hatched before this one. An edge belongs to the upper pool: 54.49 is
    // still common and 54.5 is uncommon. For rare eggs the edge is 45, but with no rare egg
    // hatched yet even 49 stays rare. The odds test expects a tenth of later rare eggs to be epic,
    // which is what a uniform roll from 0 to 50 gives with the edge at 45.
    struct Case {
        bool rare;
        int eggs, rareEggs;
        float roll;
        MonsterRarity want;
    } cases[] = {
        {false, 1, 0, 99.9f, MonsterRarity::COMMON},  // the steered eggs are common
        {false, 3, 0, 0.0f, MonsterRarity::COMMON},
        {false, 3, 0, 54.49f, MonsterRarity::COMMON},
        {false, 3, 0, 54.5f, MonsterRarity::UNCOMMON},
        {false, 3, 0, 89.5f, MonsterRarity::RARE},
        {false, 3, 0, 99.5f, MonsterRarity::EPIC},
        {false, 3, 0, 100.0f, MonsterRarity::EPIC},
        {true, 0, 0, 44.99f, MonsterRarity::RARE},
        {true, 5, 0, 49.0f, MonsterRarity::RARE},  // the first rare egg
        {true, 5, 1, 45.0f, MonsterRarity::EPIC},
        {true, 5, 1, 50.0f, MonsterRarity::EPIC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HatchMonsterScreen::PoolRarity(c.rare, c.eggs, c.rareEggs, c.roll), c.want)
            << "rare " << c.rare << " eggs " << c.eggs << " rare eggs " << c.rareEggs << " roll "
            << c.roll;
}

// Seeded, so the counts are fixed; the bounds are six standard deviations wide all the same,
// so a change of seed or of draw order cannot make them fail by chance.
TEST_F(HatchingTest, LaterEggsFollowTheRarityOdds) {
    constexpr int N = 20000;
    // Converting the count to double first keeps the division from being done in integers, which
    // would give 0 for every share below one.
    auto share = [](const std::vector<Monster*>& draws, MonsterRarity r) {
        return double(std::count_if(draws.begin(), draws.end(),
                                    [r](Monster* m) { return m->CharacterRarity() == r; })) /
               double(draws.size());
    };
    // Six standard deviations of a share over N draws. For p = 0.10 that is 6 * sqrt(0.09 /
    // 20000), about 0.013; for p = 0.005 it is about 0.003, so the epic share may lie between
    // roughly 0.002 and 0.008.
    auto bound = [](double p) { return 6.0 * std::sqrt(p * (1 - p) / N); };
    // With three eggs hatched the colour steering is over, so the draws below must bring five
    // colours and the full spread of rarities.
    SaveData::SetEggsHatched(3);
    std::vector<Monster*> normal = Draws(N, false);
    std::set<MonsterType> colours;
    for (Monster* m : normal) colours.insert(m->Type());
    EXPECT_EQ(colours.size(), 5u);
    // These are the widths between the edges of the roll: 54.5, then 89.5 - 54.5 = 35, then 10,
    // then the last 0.5 of a hundred.
    for (auto [rarity, p] : {std::pair{MonsterRarity::COMMON, 0.545},
                             {MonsterRarity::UNCOMMON, 0.35},
                             {MonsterRarity::RARE, 0.10},
                             {MonsterRarity::EPIC, 0.005}})
        EXPECT_NEAR(share(normal, rarity), p, bound(p)) << RarityName(rarity);

    // The count of rare eggs is still zero here, and drawing leaves it there, so all 2000 draws
    // fall under the rule for the first rare egg. The exact comparison works because n / n is
    // exactly 1.0.
    std::vector<Monster*> firstRare = Draws(2000, true);
    EXPECT_EQ(share(firstRare, MonsterRarity::RARE), 1.0) << "the first rare egg is rare";
    // One rare egg on record lifts that rule and lets epics in.
    SaveData::SetRareEggsHatched(1);
    std::vector<Monster*> rare = Draws(N, true);
    EXPECT_NEAR(share(rare, MonsterRarity::EPIC), 0.10, bound(0.10));
    // The bound for 0.10 serves for 0.90 too, since p * (1 - p) is the same for both.
    EXPECT_NEAR(share(rare, MonsterRarity::RARE), 0.90, bound(0.10));
}

// Each case starts with 1000 coins and 50 gems, so the expected balances show which currency was
// touched: 500 coins for a normal egg, 10 gems for a rare one. The order is the first hatch for
// nothing, then a free egg, then payment.
TEST_F(HatchingTest, ChargingOrderFreeEggsThenCoinsOrGems) {
    struct Case {
        const char* what;
        int freeEggs, eggsHatched;
        bool rare;
        int wantMoney, wantGems, wantFree;
    } cases[] = {
        {"a fresh install pays nothing", 0, 0, false, 1000, 50, 0},
        {"a free egg is used first", 1, 1, false, 1000, 50, 0},
        {"even for a rare egg", 2, 4, true, 1000, 50, 1},
        {"no free egg: coins", 0, 1, false, 500, 50, 0},
        {"no free egg, rare: gems", 0, 3, true, 1000, 40, 0},
    };
    for (const Case& c : cases) {
        SaveData::SetMoney(1000);
        SaveData::SetGems(50);
        SaveData::SetFreeEggs(c.freeEggs);
        SaveData::SetEggsHatched(c.eggsHatched);
        SaveData::SetRareEggsHatched(0);
        // Purple stands in for an earlier first hatch. ChargeUser may overwrite it only when no
        // egg was hatched before, while the previous colour is replaced each time.
        SaveData::SetFirstHatchedMonsterType(MonsterType::PURPLE);
        Monster& species = *scene.catalogue->CommonMonsters.front();
        screen->SetRare(c.rare);
        screen->ChargeUser(species);
        EXPECT_EQ(SaveData::Money(), c.wantMoney) << c.what;
        EXPECT_EQ(SaveData::Gems(), c.wantGems) << c.what;
        EXPECT_EQ(SaveData::FreeEggs(), c.wantFree) << c.what;
        EXPECT_EQ(SaveData::EggsHatched(), c.eggsHatched + 1) << c.what;
        // The rare counter starts at 0 in each case and goes up for a rare egg even when a free
        // egg paid for it, as in the third case.
        EXPECT_EQ(SaveData::RareEggsHatched(), c.rare ? 1 : 0) << c.what;
        EXPECT_EQ(SaveData::PreviousHatchedMonsterType(), species.Type()) << c.what;
        EXPECT_EQ(SaveData::FirstHatchedMonsterType(),
                  c.eggsHatched == 0 ? species.Type() : MonsterType::PURPLE)
            << c.what;
    }
}

TEST_F(HatchingTest, TheFirstHatchCannotBeClosedAndLandsOnTheStarterRound) {
    // With nothing hatched yet, asking for the map opens the hatch panel instead. The same call is
    // made again at the end, where it must reach the map.
    manager->ShowMapScreen();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->CloseButtonShown());
    EXPECT_TRUE(screen->hatchButtonShown);
    EXPECT_EQ(screen->titleText, "Tap To Hatch");
    manager->BackPressed();
    EXPECT_TRUE(panel->IsOpen()) << "the back key does not close the first hatch";

    Monster* shown = nullptr;
    bool first = false;
    // Records the species and the first-hatch flag that the panel passes on, so the hand-over can
    // be checked after GoToMonsterInfo.
    panel->ShowMonsterInfo = [&](Monster& m, bool firstHatch) {
        shown = &m;
        first = firstHatch;
    };
    screen->HatchMonster();
    Monster* hatched = screen->HatchedSpecies();
    ASSERT_NE(hatched, nullptr);
    EXPECT_TRUE(hatched->Unlocked());
    EXPECT_TRUE(SaveData::HatchedFirstMonster());
    EXPECT_EQ(SaveData::FirstHatchedMonsterType(), hatched->Type());
    EXPECT_EQ(screen->titleText, hatched->CharacterName());
    EXPECT_EQ(screen->rarityText, "Common");
    EXPECT_FALSE(screen->xpBarShown);
    EXPECT_FALSE(screen->infoButtonShown);
    // The info button is absent right after the hatch and has to be there 66 frames later;
    // GoToMonsterInfo is called only once it shows.
    Seconds(1.1f);
    EXPECT_TRUE(screen->infoButtonShown);
    screen->GoToMonsterInfo();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(shown, hatched);
    EXPECT_TRUE(first);
    // Hatched now: the start button's road leads to the map at the starter tournament.
    manager->ShowMapScreen();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(manager->GetCurrentScreenName(), "MapScreen");
    EXPECT_EQ(manager->mapScreen->TournamentName(),
              Tournaments::Instance()->TournamentList.front()->Name);
}

TEST_F(HatchingTest, TheOverlayOpensOnWhatThePlayerCanHatch) {
    SaveData::SetEggsHatched(1);
    // Without coins the free egg is the only thing to hatch, so the panel must open on the egg and
    // not on the choice.
    SaveData::SetMoney(0);
    SaveData::SetFreeEggs(1);
    manager->ShowMonsterMenu(false);
    EXPECT_TRUE(screen->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->eggChoicePanel->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->CloseButtonShown());
    EXPECT_TRUE(screen->hatchButtonShown) << "a free egg waits for its tap";
    screen->HatchMonster();
    EXPECT_EQ(SaveData::FreeEggs(), 0);
    // One egg was hatched before this test's own, so the back key closes the panel here, unlike on
    // the very first hatch.
    manager->BackPressed();
    EXPECT_FALSE(panel->IsOpen());

    manager->ShowMonsterMenu(false);
    EXPECT_TRUE(panel->eggChoicePanel->gameObject().ActiveSelf()) << "no egg left: the choice";
    EXPECT_FALSE(screen->gameObject().ActiveSelf());
    // The labels show the same prices that the charging test takes off: 500 and 10.
    EXPECT_EQ(panel->eggChoicePanel->hatchCostText, "500 <sprite=0>");
    EXPECT_EQ(panel->eggChoicePanel->hatchRareText, "10 <sprite=2>");
}

TEST_F(HatchingTest, BoughtEggsCostTheirPriceAndHatchByThemselves) {
    SaveData::SetEggsHatched(3);
    SaveData::SetRareEggsHatched(0);
    EggChoicePanel& choice = *panel->eggChoicePanel;
    // Each refused case is one short of the price while the other currency is plentiful, so
    // neither can make up for the other. Each accepted case holds exactly the price and nothing
    // else, which is why both balances must end at zero.
    struct Case {
        bool rare;
        int money, gems;
        bool opens;
    } cases[] = {{false, 499, 100, false},
                 {false, 500, 0, true},
                 {true, 1000, 9, false},
                 {true, 0, 10, true}};
    for (const Case& c : cases) {
        SaveData::SetMoney(c.money);
        SaveData::SetGems(c.gems);
        manager->ShowMonsterMenu(false);
        // The choice shows only when no free egg is waiting, so the purchase has to start from
        // here.
        ASSERT_TRUE(choice.gameObject().ActiveSelf());
        c.rare ? choice.HatchRareClick() : choice.HatchClick();
        EXPECT_EQ(screen->gameObject().ActiveSelf(), c.opens) << c.money << " coins " << c.gems;
        if (c.opens) {
            EXPECT_EQ(screen->IsRare(), c.rare);
            EXPECT_FALSE(screen->hatchButtonShown);
            EXPECT_TRUE(screen->titleText.empty());
            // 54 frames and then 12 more, so the hatch has to fall between 0.9 and 1.1 seconds
            // after the purchase.
            Seconds(0.9f);
            EXPECT_FALSE(screen->Hatched()) << "a bought egg waits a second";
            Seconds(0.2f);
            EXPECT_TRUE(screen->Hatched());
            EXPECT_EQ(SaveData::Money(), 0);
            EXPECT_EQ(SaveData::Gems(), 0);
            // Only the last case opens a rare egg. It is the first rare one on record, so its
            // species must be RARE and never EPIC.
            if (c.rare) {
                EXPECT_EQ(screen->HatchedSpecies()->CharacterRarity(), MonsterRarity::RARE);
            }
        } else {
            EXPECT_EQ(SaveData::Money(), c.money);
            EXPECT_EQ(SaveData::Gems(), c.gems);
        }
        // Closes the panel so that the next case opens it afresh on the choice.
        panel->Close(false);
    }
}

TEST_F(HatchingTest, ADuplicateTurnsIntoOneLevelOfExperience) {
    // With the whole catalogue owned, whichever species is drawn is a duplicate, and the test does
    // not depend on the seed.
    for (Monster* m : scene.catalogue->AllMonsters()) m->SetUnlocked(true);
    SaveData::SetEggsHatched(5);
    SaveData::SetFreeEggs(1);
    manager->ShowMonsterMenu(false);
    screen->HatchMonster();
    Monster& species = *screen->HatchedSpecies();
    ASSERT_TRUE(screen->WasDuplicate());
    EXPECT_EQ(screen->titleText, "Duplicate");
    EXPECT_TRUE(screen->xpBarShown);
    // Read right after the hatch, before the experience is paid. The gain is what the current
    // level needs, so it must be taken before the level changes.
    const int level = species.Level(), xp = species.XP(), gain = species.NextLevelXP();
    EXPECT_EQ(screen->levelTxt, std::to_string(level));
    EXPECT_EQ(screen->nextLevelTxt, std::to_string(level + 1));
    Seconds(1.9f);
    EXPECT_EQ(species.XP(), xp) << "the experience comes two seconds later";
    // This brings the time to 2.1 seconds, just past the payment.
    Seconds(0.2f);
    EXPECT_EQ(screen->subtitleText, "+" + std::to_string(gain) + "XP");
    // A whole level's worth: one level up, the same experience into the next.
    EXPECT_EQ(species.Level(), level + 1);
    // The gain equals the need of the old level, so the remainder is unchanged. With 30 of 100,
    // for instance, adding 100 makes 130; the level takes 100 and 30 are left.
    EXPECT_EQ(species.XP(), xp);
    // The species has already levelled up, but the label changes only as the bar passes the end of
    // the level. At 2.7 seconds the bar is still moving, and at 4.7 it has to be done.
    Seconds(0.6f);
    EXPECT_EQ(screen->levelTxt, std::to_string(level + 1)) << "the bar passed the level";
    EXPECT_FALSE(screen->Done());
    Seconds(2.0f);
    EXPECT_TRUE(screen->Done());
    // The bar ends on the share of the new level, whose need may differ from the old one.
    EXPECT_NEAR(screen->xpBarScale, float(species.XP()) / float(species.NextLevelXP()), 1e-5f);
}

TEST_F(HatchingTest, ClosingBeforeTheDuplicatesExperienceShowsStillPaysIt) {
    for (Monster* m : scene.catalogue->AllMonsters()) m->SetUnlocked(true);
    SaveData::SetEggsHatched(5);
    SaveData::SetFreeEggs(1);
    manager->ShowMonsterMenu(false);
    screen->HatchMonster();
    Monster& species = *screen->HatchedSpecies();
    const int level = species.Level(), xp = species.XP();
    // One second is before the payment at two seconds, so the level gained below can only come
    // from closing.
    Seconds(1.0f);
    manager->BackPressed();
    ASSERT_FALSE(panel->IsOpen());
    EXPECT_EQ(species.Level(), level + 1);
    EXPECT_EQ(species.XP(), xp);
    // Runs past the moment when the payment would have come, to show that closing did not leave it
    // pending. A second payment would add another level.
    Seconds(2.0f);
    EXPECT_EQ(species.Level(), level + 1) << "paid once only";
}

// Follows one timeline: the monster grows for a second, a pause of half a second follows, the egg
// shrinks for half a second, and then the stars grow. The checks sit at 0.5, 1.05, 1.75, 2.1 and
// 2.7 seconds.
TEST_F(HatchingTest, TheEggSceneGrowsShrinksAndBurstsOnTime) {
    SaveData::SetFreeEggs(1);
    manager->ShowMonsterMenu(false);
    // This reference is good only until the panel closes, because the egg scene goes with it. The
    // last check therefore asks the screen for its pointer instead.
    HatchMonsterRenderer& egg = *screen->hatchMonsterRenderer;
    screen->HatchMonster();
    Monster& species = *egg.CurrentPrefab();
    const float scale = species.Species().HatchScale;
    EXPECT_TRUE(egg.eggAnimator->Animator().GetBool(EggModel::OPEN_FLAG));
    EXPECT_FALSE(egg.stars->ActiveSelf());
    Seconds(0.5f);
    // The tolerance of 0.05 is three frames of a growth that takes 60.
    EXPECT_NEAR(egg.monsterHolder->GetTransform().LocalScale().x, 0.5f * scale, 0.05f * scale);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(egg.monsterHolder->GetTransform().LocalScale().x, scale);
    EXPECT_EQ(egg.monsterHolder->GetTransform().Parent(), &egg.transform()) << "out of the egg";
    Seconds(0.7f);  // past the half-second pause, halfway through the shrink
    EXPECT_NEAR(egg.eggAnimator->transform().LocalScale().x, 0.5f, 0.1f);
    // At 2.1 seconds the shrink is over: the egg is switched off and the stars take its place.
    Seconds(0.35f);
    EXPECT_FALSE(egg.eggAnimator->gameObject().ActiveSelf());
    EXPECT_TRUE(egg.stars->ActiveSelf());
    Seconds(0.6f);
    EXPECT_TRUE(egg.Finished());
    EXPECT_FLOAT_EQ(egg.stars->GetTransform().LocalScale().x, HatchMonsterRenderer::STARS_SCALE);
    bool crack = false;
    // Looks through the played clips, since other sounds may have been played before or after the
    // crack.
    for (const auto& clip : audio.PlayedClips()) crack |= clip.clip == SoundClip::EggCrack;
    EXPECT_TRUE(crack);
    // The monster keeps turning.
    glm::quat before = egg.HatchedModel()->GetTransform().LocalRotation();
    Seconds(0.5f);
    EXPECT_NE(before, egg.HatchedModel()->GetTransform().LocalRotation());
    panel->Close(false);
    EXPECT_EQ(screen->hatchMonsterRenderer, nullptr) << "the egg scene goes with the view";
}

TEST_F(HatchingTest, AFreeEggIsOfferedAfterEverySwitchButNotOverAHatchOverlay) {
    SaveData::SetEggsHatched(1);
    SaveData::SetFreeEggs(1);
    // The offer appears on the step after the switch, which is why a frame is run before the box
    // is looked for.
    manager->ShowCharacterSelectScreen(nullptr, 0);
    Frames(1);
    ASSERT_TRUE(KrMsgBox::IsShowingDialog());
    EXPECT_EQ(KrMsgBox::Instance()->CurrentMessage()->Title, "FREE EGG");
    KrMsgBox::Instance()->FinishMsgDialog(KrMsgBoxResponse::OK);
    EXPECT_TRUE(panel->IsOpen());
    // The panel stays open across these switches and the free egg is still unspent, so only the
    // open overlay holds the offer back. The empty queue shows that it is dropped rather than kept
    // for later.
    manager->ShowStartScreen();
    manager->ShowCharacterSelectScreen(nullptr, 0);
    Frames(1);
    EXPECT_FALSE(KrMsgBox::IsShowingDialog()) << "the overlay is open";
    EXPECT_TRUE(KrMsgBox::Instance()->Queue().empty());
    screen->HatchMonster();
    panel->Close(false);
    manager->ReturnToPreviousMenu(nullptr);
    SaveData::SetFreeEggs(0);
    manager->ShowStartScreen();
    Frames(1);
    EXPECT_FALSE(KrMsgBox::IsShowingDialog()) << "no egg, no box";
}

TEST_F(HatchingTest, ALockedSpeciesPreviewsUntilItsEggOpens) {
    SaveData::SetEggsHatched(2);
    SaveData::SetFreeEggs(0);
    // Exactly the price of one normal egg, with no free egg, so the choice is shown and HatchClick
    // can pay. Two hatched eggs keep this clear of the first hatch, which cannot be closed.
    SaveData::SetMoney(500);
    Monster& locked = *scene.catalogue->EpicMonster.front();
    manager->ShowMonsterMenuMonsterSelect(locked);
    HatchPanelMonsterSelect& select = *manager->hatchPanelMonsterSelect;
    ASSERT_TRUE(select.IsOpen());
    EXPECT_EQ(select.nameText, locked.CharacterName());
    EXPECT_EQ(select.rarityText, "EPIC");
    EXPECT_NE(select.Preview(), nullptr);
    EXPECT_TRUE(select.eggChoicePanel->gameObject().ActiveSelf());
    select.eggChoicePanel->HatchClick();
    EXPECT_EQ(select.Preview(), nullptr) << "the egg takes the preview's place";
    EXPECT_TRUE(select.hatchMonsterScreen->gameObject().ActiveSelf());
    bool refreshed = false;
    // Set before leaving, because BackPressed is what has to trigger it.
    select.RefreshMonsterSelectScroll = [&] { refreshed = true; };
    select.BackPressed();
    EXPECT_FALSE(select.IsOpen());
    EXPECT_TRUE(refreshed);
}

}  // namespace
}  // namespace klonky
