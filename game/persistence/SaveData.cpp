/*
 * The static properties go straight to the store on every call, passing a fallback for a missing
 * key. Monster types are stored by name, and Money and PlayerLevel use keys built once. Writing
 * experience is the one step that spans several members: it may raise the level repeatedly, taking
 * each need from the curve of the registered scene object. That object must therefore have run
 * Awake before experience is written.
 */
#include "game/persistence/SaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {

int32_t GetInt(std::string_view key, int32_t fallback) {
    return Store::Instance().GetInt(key, fallback);
}
void SetInt(std::string_view key, int32_t value) {
    Store::Instance().SetInt(key, value);
}

// Flags are 1 or 0; anything but exactly 1 reads as false.
bool GetFlag(std::string_view key, bool fallback) {
    // The fallback takes the same 1-or-0 form, so a missing key goes through the same test; a
    // stored 2 reads as false even where the fallback is true.
    return GetInt(key, fallback ? 1 : 0) == 1;
}
void SetFlag(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// A missing key yields RED's own name, which is then parsed like a stored one. An unknown name
// warns on each read, because the bad text stays in the store.
MonsterType GetType(std::string_view key) {
    std::string name = Store::Instance().GetString(key, MonsterTypeName(MonsterType::RED));
    std::optional<MonsterType> type = ParseMonsterType(name);
    if (!type) {
        Log::Warning("Stored monster type \"" + name + "\" under " + std::string(key) +
                     " is not a type; reading RED");
        return MonsterType::RED;
    }
    return *type;
}

// Money and the player level are read by every item check and coin move of a battle.
const StoreKey& MoneyKey() {
    static const StoreKey key("Money");
    return key;
}
const StoreKey& PlayerLevelKey() {
    static const StoreKey key("PlayerLevel");
    return key;
}

}  // namespace

// Made during static initialisation, before any scene object; this enrols it in the save registry,
// while the store is first touched when a value is read or written.
const std::shared_ptr<LocalPrefsInt> SaveData::totalPlayTime =
    LocalPrefsInt::Make("TotalPlayTime", 0);

// Also covers an object that goes away without OnDestroy, so Unregister has to accept an object
// already unregistered or never registered.
SaveData::~SaveData() {
    Singleton<SaveData>::Unregister(this);
}

void SaveData::Awake() {
    Singleton<SaveData>::Register(this);
}

void SaveData::OnDestroy() {
    Singleton<SaveData>::Unregister(this);
}

int32_t SaveData::Money() {
    return Store::Instance().GetInt(MoneyKey(), 0);
}
void SaveData::SetMoney(int32_t value) {
    Store::Instance().SetInt(MoneyKey(), value);
}
int32_t SaveData::Gems() {
    return GetInt("Gems", 0);
}
void SaveData::SetGems(int32_t value) {
    SetInt("Gems", value);
}
int32_t SaveData::FreeEggs() {
    return GetInt("FreeEggs", 0);
}
void SaveData::SetFreeEggs(int32_t value) {
    SetInt("FreeEggs", value);
}

int32_t SaveData::PlayerXP() {
    return GetInt("PlayerXP", 1);
}

// With needs of 100 and then 150, a value of 260 at level 0 passes level 1 with 160 left and level
// 2 with 10 left, and 10 is stored. A value equal to the need does not level up. Each level gained
// raises PlayerLevelChanged, before the remainder is written.
void SaveData::SetPlayerXP(int32_t value) {
    // Ends: NextLevelXP is at least 1, so every pass takes something off the value.
    while (value > NextLevelXP()) {
        // Taken before the level is raised, since NextLevelXP depends on the stored level and
        // would afterwards give the following level's need.
        int32_t need = NextLevelXP();
        SetPlayerLevel(PlayerLevel() + 1);
        value -= need;
    }
    SetInt("PlayerXP", value);
}

int32_t SaveData::PlayerLevel() {
    return Store::Instance().GetInt(PlayerLevelKey(), 0);
}

void SaveData::SetPlayerLevel(int32_t value) {
    Store::Instance().SetInt(PlayerLevelKey(), value);
    PlayerLevelChanged.Invoke();
}

int32_t SaveData::NextLevelXP() {
    SaveData* data = Instance();
    if (!data) throw std::logic_error("SaveData::NextLevelXP used before the scene made SaveData");
    // Widened before adding 1, so a stored level at the int32 maximum does not overflow.
    float need = data->PlayerLevelXP.Evaluate(static_cast<float>(int64_t{PlayerLevel()} + 1));
    // Truncated toward zero; a need below 1 (the content checks forbid it) counts as 1, since a
    // zero or negative need would never let the level-up loop end.
    if (!(need >= 1.0f)) return 1;
    // The bound is 2 to the 31st, one past the largest int32; converting a float that large is
    // undefined behaviour. A need of 149.9 passes both tests and becomes 149.
    if (need >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(need);
}

float SaveData::Volume() {
    return Store::Instance().GetFloat("Volume", 1.0f);
}
void SaveData::SetVolume(float value) {
    Store::Instance().SetFloat("Volume", value);
}

int32_t SaveData::TrainingLeft() {
    return GetInt("TrainingLeft", 5);
}
void SaveData::SetTrainingLeft(int32_t value) {
    SetInt("TrainingLeft", std::min(value, maxTraining));
}

bool SaveData::TrainingComplete() {
    return GetFlag("TrainingComplete", false);
}
void SaveData::SetTrainingComplete(bool value) {
    SetFlag("TrainingComplete", value);
}
bool SaveData::UnlockedGauntlett() {
    return GetFlag("UnlockedGauntlett", false);
}
void SaveData::SetUnlockedGauntlett(bool value) {
    SetFlag("UnlockedGauntlett", value);
}
bool SaveData::ShowGauntlettFirst() {
    return GetFlag("ShowGauntlettFirst", false);
}
void SaveData::SetShowGauntlettFirst(bool value) {
    SetFlag("ShowGauntlettFirst", value);
}
bool SaveData::AskedToRate() {
    return GetFlag("AskedToRate", false);
}
void SaveData::SetAskedToRate(bool value) {
    SetFlag("AskedToRate", value);
}
bool SaveData::AskToRateNext() {
    return GetFlag("AskToRateNext", false);
}
void SaveData::SetAskToRateNext(bool value) {
    SetFlag("AskToRateNext", value);
}
bool SaveData::AskedToNotify() {
    return GetFlag("AskedToNotify", false);
}
void SaveData::SetAskedToNotify(bool value) {
    SetFlag("AskedToNotify", value);
}
bool SaveData::Notifications() {
    return GetFlag("Notifications", true);
}
void SaveData::SetNotifications(bool value) {
    SetFlag("Notifications", value);
}
int32_t SaveData::BattleLogLines() {
    return GetInt("BattleLogLines", 4);
}
void SaveData::SetBattleLogLines(int32_t value) {
    SetInt("BattleLogLines", value);
}
bool SaveData::ShowBattleLog() {
    return GetFlag("ShowBattleLog", true);
}
void SaveData::SetShowBattleLog(bool value) {
    SetFlag("ShowBattleLog", value);
}

int32_t SaveData::EggsHatched() {
    return GetInt("EggsHatched", 0);
}
void SaveData::SetEggsHatched(int32_t value) {
    SetInt("EggsHatched", value);
}
int32_t SaveData::RareEggsHatched() {
    return GetInt("RareEggsHatched", 0);
}
void SaveData::SetRareEggsHatched(int32_t value) {
    SetInt("RareEggsHatched", value);
}
bool SaveData::HatchedFirstMonster() {
    return EggsHatched() > 0;
}

MonsterType SaveData::FirstHatchedMonsterType() {
    return GetType("FirstHatchedMonsterType");
}

void SaveData::SetFirstHatchedMonsterType(MonsterType type) {
    std::string_view name = MonsterTypeName(type);
    Log::Info("First type = " + std::string(name));
    // Stored before the event is raised, so a listener that reads the property back gets the new
    // type.
    Store::Instance().SetString("FirstHatchedMonsterType", name);
    FirstHatchedMonsterTypeChanged.Invoke(type);
}

MonsterType SaveData::PreviousHatchedMonsterType() {
    return GetType("PreviousHatchedMonsterType");
}
void SaveData::SetPreviousHatchedMonsterType(MonsterType type) {
    Store::Instance().SetString("PreviousHatchedMonsterType", MonsterTypeName(type));
}

// Asking also stores: a changed version returns true once, and a second call with the same text
// returns false. The test is plain inequality, so going back to an older version counts as new
// too.
bool SaveData::IsNewVersion(std::string_view version) {
    if (Store::Instance().GetString("VersionNumber", "") == version) return false;
    SetVersion(version);
    return true;
}

void SaveData::SetVersion(std::string_view version) {
    Store::Instance().SetString("VersionNumber", version);
}

}  // namespace klonky
