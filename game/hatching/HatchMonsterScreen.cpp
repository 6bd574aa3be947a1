/*
 * Runs one hatch from the egg to the info button. Show resets the view and either offers the hatch
 * button or, for a paid egg, starts AutoHatch; both lead to HatchMonster. That draws a species
 * from the saved counts, charges for it, and starts the sequence for a new species or a duplicate.
 * The draw must come before the charge, since ChargeUser changes the counts and types the draw
 * depends on. Hide can cut in at any point and settles experience still owed.
 */
#include "game/hatching/HatchMonsterScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/hatching/EggChoicePanel.h"
#include "game/hatching/HatchMonsterRenderer.h"
#include "game/hatching/HatchPanel.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/services/analytics/Analytics.h"

namespace klonky {
namespace {

const std::vector<Monster*>& PoolOf(const MonsterPrefabs& catalogue, MonsterRarity rarity) {
    switch (rarity) {
        case MonsterRarity::UNCOMMON:
            return catalogue.UncommonMonsters;
        case MonsterRarity::RARE:
            return catalogue.RareMonster;
        case MonsterRarity::EPIC:
            return catalogue.EpicMonster;
        default:
            return catalogue.CommonMonsters;
    }
}

// One stunning move is enough to count the species as a stunner.
bool StunsOpponent(const Monster& species) {
    const auto& moves = species.Species().movePrefabs;
    return std::any_of(moves.begin(), moves.end(),
                       [](const MoveInfo& move) { return move.StunsOpponent(); });
}

}  // namespace

const FieldList<HatchMonsterScreen>& HatchMonsterScreen::Fields() {
    static const FieldList<HatchMonsterScreen> fields{};
    return fields;
}

std::vector<MonsterType> HatchMonsterScreen::GetAllowedTypes(bool rare, int eggsHatched,
                                                             MonsterType firstHatched,
                                                             MonsterType previousHatched) {
    std::vector<MonsterType> types;
    // The second egg has a single possible type, derived from the first.
    if (!rare && eggsHatched == 1) {
        types = {SecondHatchType(firstHatched)};
    } else if (!rare && eggsHatched == 2) {
        // The third egg avoids both earlier types: after RED and BLUE, only GREEN and YELLOW
        // remain.
        for (MonsterType t :
             {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN, MonsterType::YELLOW})
            if (t != firstHatched && t != previousHatched) types.push_back(t);
    } else {
        // Reached by rare eggs, by the very first egg and from the fourth on; only here can PURPLE
        // come up.
        types = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN, MonsterType::YELLOW,
                 MonsterType::PURPLE};
    }
    Log::Info("ALLOWED LENGTH " + std::to_string(types.size()));
    return types;
}

MonsterRarity HatchMonsterScreen::PoolRarity(bool rare, int eggsHatched, int rareEggsHatched,
                                             float roll) {
    // Rare rolls run from 0 to 50, so the cut at 45 leaves a tenth of them for epic.
    if (rare) {
        // The first rare egg is always rare; later ones are epic one time in ten.
        if (roll < 45.0f || rareEggsHatched == 0) return MonsterRarity::RARE;
        return MonsterRarity::EPIC;
    }
    if (eggsHatched < 2) return MonsterRarity::COMMON;
    // The cuts are cumulative: 54.5% common, 35% uncommon, 10% rare and the last 0.5% epic. A roll
    // of 60 passes the first and gives uncommon.
    if (roll < 54.5f) return MonsterRarity::COMMON;
    if (roll < 89.5f) return MonsterRarity::UNCOMMON;
    if (roll < 99.5f) return MonsterRarity::RARE;
    return MonsterRarity::EPIC;
}

bool HatchMonsterScreen::Allowed(const Monster& species, bool rare, int eggsHatched,
                                 const std::vector<MonsterType>& types) {
    if (std::find(types.begin(), types.end(), species.Type()) == types.end()) return false;
    if (!species.Hatchable()) return false;
    // A new player's first two normal eggs give only common species without a stunning move.
    if (!rare && eggsHatched <= 1) {
        if (species.CharacterRarity() != MonsterRarity::COMMON) {
            Log::Info("dont allow " + species.CharacterName());
            return false;
        }
        if (StunsOpponent(species)) return false;
    }
    return true;
}

Monster* HatchMonsterScreen::GetRandomMonsterPrefab() const {
    // A catalogue set on the screen wins over the shared instance.
    MonsterPrefabs* prefabs = catalogue ? catalogue : MonsterPrefabs::Instance();
    if (!prefabs) return nullptr;
    const int eggs = SaveData::EggsHatched();
    std::vector<MonsterType> types = GetAllowedTypes(
        isRare, eggs, SaveData::FirstHatchedMonsterType(), SaveData::PreviousHatchedMonsterType());
    // The upper bound must match the cuts in PoolRarity: with 100 for a rare egg, epic would come
    // up more than half the time.
    float roll = Random::Battle().Range(0.0f, isRare ? 50.0f : 100.0f);
    const std::vector<Monster*>& pool =
        PoolOf(*prefabs, PoolRarity(isRare, eggs, SaveData::RareEggsHatched(), roll));
    Log::Info("size = " + std::to_string(pool.size()));
    const bool rare = isRare;
    // The count logged below and the pick use the same test, so the log shows how many candidates
    // the pick really had.
    const auto allowed = [&](const Monster& m) { return Allowed(m, rare, eggs, types); };
    Log::Info("size = " + std::to_string(std::count_if(pool.begin(), pool.end(),
                                                       [&](Monster* m) { return allowed(*m); })));
    return MonsterPrefabs::PickCandidate(pool, allowed);
}

// Settles one hatch in one of three ways. The very first egg costs nothing, uses up no free egg
// and records its type. After that a free egg is spent if there is one, and only without one are
// gems or coins taken. With 2 free eggs and 3 hatched, the player ends with 1 free egg, 4 hatched
// and the same money.
void HatchMonsterScreen::ChargeUser(const Monster& species) const {
    const int eggs = SaveData::EggsHatched();
    if (SaveData::FreeEggs() <= 0 && eggs > 0) {
        if (isRare)
            SaveData::SetGems(SaveData::Gems() - EggChoicePanel::HATCH_RARE_COST);
        else
            SaveData::SetMoney(SaveData::Money() - EggChoicePanel::HATCH_COST);
    } else if (eggs <= 0) {
        SaveData::SetFirstHatchedMonsterType(species.Type());
    } else {
        SaveData::SetFreeEggs(SaveData::FreeEggs() - 1);
    }
    // Overwrites the type that the next draw will steer away from, so the current draw must be
    // over.
    SaveData::SetPreviousHatchedMonsterType(species.Type());
    SaveData::SetEggsHatched(eggs + 1);
    if (isRare) SaveData::SetRareEggsHatched(SaveData::RareEggsHatched() + 1);
}

void HatchMonsterScreen::Show(HatchPanel& panel) {
    Log::Info("SHOW HATCH");
    hatchPanel = &panel;
    // Clears what an earlier showing left: its routines, its egg scene and any experience owed. It
    // also deactivates the object, hence the activation right after.
    Hide();
    gameObject().SetActive(true);
    if (eggWorld) {
        eggWorld->SetActive(true);
        hatchMonsterRenderer =
            &HatchMonsterRenderer::Build(gameObject().GetScene(), *eggWorld, isRare);
    }
    hatched = false;
    duplicate = false;
    hatchButtonShown = infoButtonShown = xpBarShown = subtitleShown = false;
    titleText = "Tap To Hatch";
    rarityText.clear();
    subtitleText.clear();
    // A free or first egg waits for the tap; a paid one opens by itself.
    if (SaveData::FreeEggs() != 0 || SaveData::EggsHatched() <= 0) {
        hatchButtonShown = true;
    } else {
        titleText.clear();
        StartRoutine(AutoHatch());
    }
    Changed.Invoke();
}

void HatchMonsterScreen::Hide() {
    // Stops AddXPToMonster first, so it cannot wake later and pay the same experience again.
    StopAllRoutines();
    // Closed before a duplicate's experience came up: it is paid all the same.
    if (Monster* owed = pendingXP) GrantDuplicateXP(*owed);
    DestroyEggScene();
    if (eggWorld) eggWorld->SetActive(false);
    gameObject().SetActive(false);
}

void HatchMonsterScreen::DestroyEggScene() {
    if (!hatchMonsterRenderer) return;
    // Destroys the renderer's root object, and the egg, stars and monster under it go too. The
    // pointer is cleared so that a second call does nothing.
    gameObject().GetScene().Destroy(hatchMonsterRenderer->gameObject());
    hatchMonsterRenderer = nullptr;
}

Routine HatchMonsterScreen::AutoHatch() {
    co_await Seconds(AUTO_HATCH_DELAY);
    HatchMonster();
}

void HatchMonsterScreen::HatchMonster() {
    // One hatch per Show: a tap during or after the hatch must not draw and charge again.
    if (hatched || !gameObject().ActiveSelf()) return;
    Singleton<Analytics>::Instance().LogEvent(
        "Egg Hatch", SaveData::FreeEggs() <= 0 ? "Bought" : "Gifted",
        hatchPanel && hatchPanel->CurrentScreenName ? hatchPanel->CurrentScreenName()
                                                    : std::string());
    Item::AchievementProgress.Invoke(AchievementType::HatchMonster, 1);
    Monster* species = GetRandomMonsterPrefab();
    if (!species) {
        Log::Error("The catalogue has no species to hatch");
        return;
    }
    // Must be read before the renderer runs, because hatching unlocks the species and each one
    // would then look like a duplicate.
    duplicate = species->Unlocked();
    if (hatchMonsterRenderer)
        hatchMonsterRenderer->HatchMonster(*species);
    else
        species->SetUnlocked(true);
    // Reached only with a species in hand, so an empty draw costs the player nothing.
    ChargeUser(*species);
    xpBarShown = duplicate;
    hatchButtonShown = false;
    if (duplicate) {
        titleText = "Duplicate";
        levelTxt = FormatN0(species->Level());
        nextLevelTxt = FormatN0(species->Level() + 1);
        // The bar's share of the level, 30 of 120 giving 0.25; max keeps a requirement of 0 from
        // dividing by zero.
        xpBarScale = std::clamp(float(species->XP()) / float(std::max(1, species->NextLevelXP())),
                                0.0f, 1.0f);
        StartRoutine(AddXPToMonster(*species));
    } else {
        titleText = species->CharacterName();
        StartRoutine(NewSpeciesSequence());
    }
    rarityText = std::string(RarityLabel(species->CharacterRarity()));
    hatched = true;
    hatchedSpecies = species;
    Changed.Invoke();
}

Routine HatchMonsterScreen::NewSpeciesSequence() {
    co_await Seconds(INFO_DELAY);
    infoButtonShown = true;
    Changed.Invoke();
}

int HatchMonsterScreen::GrantDuplicateXP(Monster& species) {
    // Cleared before the payment, so Hide finds nothing owed once the routine has paid.
    pendingXP = nullptr;
    // Read before SetXP, which may raise the level and with it the requirement.
    const int gained = species.NextLevelXP();
    species.SetXP(species.XP() + gained);
    return gained;
}

Routine HatchMonsterScreen::AddXPToMonster(Monster& species) {
    // Marks the debt for the length of the delay; if the view closes in that time, Hide pays it.
    pendingXP = &species;
    co_await Seconds(DUPLICATE_XP_DELAY);
    // Taken before the grant, so the loop below can count the display up to the new level.
    int shownLevel = species.Level();
    subtitleText = "+" + FormatN0(GrantDuplicateXP(species)) + "XP";
    subtitleShown = true;
    Changed.Invoke();
    while (shownLevel < species.Level()) {
        // The species already has its experience; only the display lags. From 0.4 the bar needs
        // 0.3 seconds to fill, then restarts at 0 with the next level's labels.
        xpBarScale += XP_BAR_SPEED * Time::DeltaTime();
        if (xpBarScale >= 1.0f) {
            ++shownLevel;
            xpBarScale = 0.0f;
            levelTxt = FormatN0(shownLevel);
            nextLevelTxt = FormatN0(shownLevel + 1);
        }
        Changed.Invoke();
        co_await NextFrame();
    }
    // Worked out after the grant, against the requirement of the level now reached.
    const float target =
        std::clamp(float(species.XP()) / float(std::max(1, species.NextLevelXP())), 0.0f, 1.0f);
    while (xpBarScale < target) {
        xpBarScale = std::min(xpBarScale + XP_BAR_SPEED * Time::DeltaTime(), target);
        Changed.Invoke();
        co_await NextFrame();
    }
    co_await Seconds(DUPLICATE_INFO_DELAY);
    infoButtonShown = true;
    Changed.Invoke();
}

void HatchMonsterScreen::GoToMonsterInfo() {
    if (!hatched || !hatchedSpecies || !hatchPanel) return;
    hatchPanel->Close(false);
    // ChargeUser has already counted this egg, so a total of 1 means it was the player's first.
    if (hatchPanel->ShowMonsterInfo)
        hatchPanel->ShowMonsterInfo(*hatchedSpecies, SaveData::EggsHatched() == 1);
}

}  // namespace klonky
