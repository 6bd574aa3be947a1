#pragma once
// The hatching view inside the hatch overlay: the egg, the tap that hatches it, and what the
// egg gave. It draws the species (steered for a new player's first three eggs, then by the
// rarity odds), charges the player for it, and turns a duplicate into a level's experience.
// Headless: the view reads the labels and what is shown from here, on Changed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/monsters/MonsterKinds.h"
#include "game/persistence/ColourType.h"

namespace klonky {

class GameObject;
class HatchMonsterRenderer;
class HatchPanel;
class Monster;
class MonsterPrefabs;

class HatchMonsterScreen : public Behaviour<HatchMonsterScreen> {
  public:
    // A paid hatch opens by itself after this long.
    static constexpr float AUTO_HATCH_DELAY = 1.0f;
    // The info button comes up this long after a new species.
    static constexpr float INFO_DELAY = 1.0f;
    // A duplicate's experience shows after this long, the bar filling two bars a second.
    static constexpr float DUPLICATE_XP_DELAY = 2.0f;
    static constexpr float XP_BAR_SPEED = 2.0f;
    static constexpr float DUPLICATE_INFO_DELAY = 1.0f;

    static const FieldList<HatchMonsterScreen>& Fields();

    // ---- the draw's rules, apart so that they read (and test) on their own ----
    // The colour types the next egg may give.
    static std::vector<MonsterType> GetAllowedTypes(bool rare, int eggsHatched,
                                                    MonsterType firstHatched,
                                                    MonsterType previousHatched);
    // The rarity pool a draw of `roll` picks (roll in [0, 100] for a normal egg, [0, 50] for
    // a rare one).
    static MonsterRarity PoolRarity(bool rare, int eggsHatched, int rareEggsHatched, float roll);
    // Whether a species may come out of this egg at all.
    static bool Allowed(const Monster& species, bool rare, int eggsHatched,
                        const std::vector<MonsterType>& types);
    // The species the next egg gives, from the battle's random source.
    Monster* GetRandomMonsterPrefab() const;
    // Pays for the hatch of `species` and counts it.
    void ChargeUser(const Monster& species) const;

    // ---- the view's operations ----
    void Show(HatchPanel& panel);
    // Leaves the view; its egg scene goes with it.
    void Hide();
    void HatchMonster();
    void GoToMonsterInfo();
    void SetRare(bool rare) { isRare = rare; }
    bool IsRare() const { return isRare; }
    bool Hatched() const { return hatched; }
    // The duplicate's experience is in and the info button is up (or the new species' is).
    bool Done() const { return infoButtonShown; }
    bool WasDuplicate() const { return duplicate; }
    Monster* HatchedSpecies() const { return hatchedSpecies; }

    // Where the egg scene is built, and the catalogue the egg draws from.
    GameObject* eggWorld = nullptr;
    MonsterPrefabs* catalogue = nullptr;
    HatchMonsterRenderer* hatchMonsterRenderer = nullptr;
    HatchPanel* hatchPanel = nullptr;

    // What the view shows.
    std::string titleText, subtitleText, rarityText, levelTxt, nextLevelTxt;
    bool subtitleShown = false, hatchButtonShown = false, infoButtonShown = false,
         xpBarShown = false;
    float xpBarScale = 0.0f;
    Event<> Changed;

  private:
    Routine AutoHatch();
    Routine NewSpeciesSequence();
    Routine AddXPToMonster(Monster& species);
    // One level's worth of experience to the duplicate's species; returns what it was.
    int GrantDuplicateXP(Monster& species);
    void DestroyEggScene();

    bool isRare = false;
    bool hatched = false;
    bool duplicate = false;
    Monster* hatchedSpecies = nullptr;
    // A duplicate whose experience is still to come.
    Monster* pendingXP = nullptr;
};

}  // namespace klonky
