#pragma once
// The player's account-wide values: currencies, eggs, player level and XP, training charges,
// settings and one-time flags. Each is a static property over a fixed store key, read from the
// store every time. The scene's SaveData object also carries the two XP tables.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/persistence/ColourType.h"
#include "game/persistence/LocalPrefsInt.h"

namespace klonky {

class SaveData : public Behaviour<SaveData> {
  public:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    ~SaveData() override;

    void Awake() override;
    void OnDestroy() override;

    // The scene's SaveData once it has been created; null before.
    static SaveData* Instance() { return Singleton<SaveData>::Registered(); }

    // Set from the content tables when the scene is built.
    std::vector<int32_t> XPPerLevel;  // monster XP per level, read by the monster record
    AnimationCurve PlayerLevelXP;     // XP needed to reach a player level

    static constexpr int32_t maxTraining = 5;
    // Total play time in seconds, handed to the games service with a cloud save.
    static const std::shared_ptr<LocalPrefsInt> totalPlayTime;
    // Raised after every write of PlayerLevel.
    static inline Event<> PlayerLevelChanged;
    // Raised after each write of FirstHatchedMonsterType: the tournament list listens and sets
    // up the starter tutorial tournaments for that type (the campaign comes later than this).
    static inline Event<MonsterType> FirstHatchedMonsterTypeChanged;

    static int32_t Money();
    static void SetMoney(int32_t value);
    static int32_t Gems();
    static void SetGems(int32_t value);
    static int32_t FreeEggs();
    static void SetFreeEggs(int32_t value);

    static int32_t PlayerXP();
    // Levels up while the value is above the next level's need, then stores the rest.
    static void SetPlayerXP(int32_t value);
    static int32_t PlayerLevel();
    static void SetPlayerLevel(int32_t value);
    // XP to go from the current player level to the next; at least 1. Needs Instance.
    static int32_t NextLevelXP();

    static float Volume();
    static void SetVolume(float value);
    static int32_t TrainingLeft();
    // Stores at most maxTraining; no lower bound.
    static void SetTrainingLeft(int32_t value);

    static bool TrainingComplete();
    static void SetTrainingComplete(bool value);
    static bool UnlockedGauntlett();
    static void SetUnlockedGauntlett(bool value);
    static bool ShowGauntlettFirst();
    static void SetShowGauntlettFirst(bool value);
    static bool AskedToRate();
    static void SetAskedToRate(bool value);
    static bool AskToRateNext();
    static void SetAskToRateNext(bool value);
    static bool AskedToNotify();
    static void SetAskedToNotify(bool value);
    static bool Notifications();
    static void SetNotifications(bool value);
    static int32_t BattleLogLines();
    static void SetBattleLogLines(int32_t value);
    static bool ShowBattleLog();
    static void SetShowBattleLog(bool value);

    static int32_t EggsHatched();
    static void SetEggsHatched(int32_t value);
    static int32_t RareEggsHatched();
    static void SetRareEggsHatched(int32_t value);
    static bool HatchedFirstMonster();

    static MonsterType FirstHatchedMonsterType();
    static void SetFirstHatchedMonsterType(MonsterType type);
    static MonsterType PreviousHatchedMonsterType();
    static void SetPreviousHatchedMonsterType(MonsterType type);

    // True, storing `version`, when it differs from the stored one.
    static bool IsNewVersion(std::string_view version);
    static void SetVersion(std::string_view version);

  private:
};

}  // namespace klonky
