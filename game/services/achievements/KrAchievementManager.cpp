/*
 * Reads the achievements from the configuration, binds each to its stored progress and advances
 * them as progress events come in. The constructor fills the list and Awake subscribes to the
 * events. Each event goes to the achievements of its type; one at its goal is sent to the games
 * service until the service confirms it. That confirmation lives only in memory, while progress
 * and completion are stored.
 */
#include "game/services/achievements/KrAchievementManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/items/Item.h"
#include "game/services/KeysDocument.h"
#include "game/services/PluginInterface.h"
#include "game/services/games/GameServices.h"

namespace klonky {

const FieldList<KrAchievementManager>& KrAchievementManager::Fields() {
    static const FieldList<KrAchievementManager> fields{};
    return fields;
}

KrAchievementManager& KrAchievementManager::Instance() {
    return Singleton<KrAchievementManager>::Instance();
}

KrAchievementManager::KrAchievementManager() {
    LoadAll();
}

void KrAchievementManager::Awake() {
    progressEvents = Item::AchievementProgress.Subscribe(
        [this](AchievementType type, int progress) { AddProgressToAchievements(type, progress); });
}

// The handler captures this, so the subscription has to end before the manager goes away.
void KrAchievementManager::OnDestroy() {
    progressEvents.Reset();
}

// The list comes first, since it is rebuilt from nothing; until Load runs on them, the new entries
// report 0 progress and ignore changes.
void KrAchievementManager::LoadAll() {
    LoadAchievements();
    for (KrAchievementID& achievement : achievementList) {
        achievement.Load();
        Log::Info("Progress " + std::to_string(achievement.Progress()) + " >= goal " +
                  std::to_string(achievement.Goal));
    }
}

void KrAchievementManager::LoadAchievements() {
    achievementList.clear();
    std::optional<nlohmann::json> list = PluginInterface::GetArray("GameServices/Achievements");
    if (!list) return;
    int index = 0;
    for (const nlohmann::json& entry : *list) {
        // The index advances only for entries that are kept: if the second of three is malformed,
        // the others get 0 and 1, with no gap.
        if (std::optional<KrAchievementID> achievement = ReadAchievement(entry, index)) {
            achievementList.push_back(std::move(*achievement));
            ++index;
        }
    }
    Log::Info("Achievements = " + list->dump());
}

std::optional<KrAchievementID> KrAchievementManager::ReadAchievement(const nlohmann::json& entry,
                                                                     int index) {
    // Each member must be a JSON string, even the goal and the one-run flag: "10" is read as a
    // goal, while a bare 10 counts as missing and drops the entry.
    auto text = [&](const char* member) -> std::optional<std::string> {
        if (!entry.is_object()) return std::nullopt;
        auto found = entry.find(member);
        if (found == entry.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    auto name = text("Name"), description = text("Description"), goal = text("Goal");
    auto androidId = text("AndroidID"), iosId = text("iOSID"), oneRun = text("OneRun");
    auto type = text("Type");
    std::optional<int32_t> goalValue = goal ? ReadWholeNumber(*goal) : std::nullopt;
    std::optional<bool> oneRunValue = oneRun ? ReadBooleanWord(*oneRun) : std::nullopt;
    std::optional<AchievementType> typeValue = type ? ReadAchievementType(*type) : std::nullopt;
    if (!name || !description || !androidId || !iosId || !goalValue || !oneRunValue || !typeValue) {
        Log::Warning("An achievement of the configuration is left out, it is not well formed: " +
                     entry.dump());
        return std::nullopt;
    }
    KrAchievementID achievement;
    achievement.Title = *name;
    achievement.index = index;
    achievement.AndroidID = *androidId;
    achievement.iOSID = *iosId;
    achievement.Description = *description;
    achievement.OneRun = *oneRunValue;
    achievement.Goal = *goalValue;
    achievement.Type = *typeValue;
    return achievement;
}

// Chosen at each call, so a service set through UseGameServices takes effect at once and passing
// null returns to the registry's. The pointer is not owned here.
GameServices& KrAchievementManager::Services() {
    return gameServices ? *gameServices : PluginInterface::GameServicesInstance();
}

void KrAchievementManager::AddProgressToAchievements(AchievementType type, int progress) {
    for (KrAchievementID& achievement : achievementList) {
        if (achievement.Type != type) continue;
        int32_t before = achievement.Progress();
        // Added as unsigned because signed overflow is undefined; a sum past the int32 range wraps
        // instead.
        achievement.SetProgress(
            static_cast<int32_t>(static_cast<uint32_t>(before) + static_cast<uint32_t>(progress)));
        int32_t now = achievement.Progress();
        Log::Info("Add Progress to Achievement\nOriginal Progress: " + std::to_string(before) +
                  "\nProgress Added: " + std::to_string(progress) +
                  "\nTitle: " + achievement.Title + "\nProgress: " + std::to_string(now) +
                  "\nGoal: " + std::to_string(achievement.Goal) +
                  "\nSubmitted: " + (achievement.Submitted ? "True" : "False"));
        // Also true for an achievement completed in an earlier session: its progress stays at the
        // goal and Submitted starts false, so the next event of its type sends the unlock again.
        // If the service answers false, the event after that tries once more.
        if (now >= achievement.Goal && !achievement.Submitted) {
            Log::Info(achievement.Title + ": Progress >= goal");
            achievement.Submitted = Services().UnlockAchievement(achievement);
        }
    }
}

// Those at their goal are passed over, so a finished one-run achievement keeps its full progress.
void KrAchievementManager::ResetOneRunAchievements() {
    for (KrAchievementID& achievement : achievementList)
        if (achievement.OneRun && achievement.Progress() < achievement.Goal)
            achievement.SetProgress(0);
}

}  // namespace klonky
