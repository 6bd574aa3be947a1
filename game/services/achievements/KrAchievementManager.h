#pragma once
// The game's own record of every achievement, read from the configuration document when the
// manager is made. Progress events (from items, tournaments, hatching and the gauntlet, through
// Item::AchievementProgress or AddProgressToAchievements) advance every achievement of their
// type; one that reaches its goal is unlocked with the games service.
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/items/AchievementType.h"
#include "game/services/achievements/KrAchievementID.h"

namespace klonky {

class GameServices;

class KrAchievementManager : public Behaviour<KrAchievementManager> {
  public:
    // Nothing is declared: a copy reads the document again.
    static const FieldList<KrAchievementManager>& Fields();
    // The scene's manager, made on first use.
    static KrAchievementManager& Instance();

    KrAchievementManager();

    void Awake() override;
    void OnDestroy() override;

    // The list from "GameServices/Achievements", then each one's stored values.
    void LoadAll();
    void LoadAchievements();
    // A malformed entry (a missing member, a goal that is not a number, an unknown type) is
    // logged and left out; the rest load.
    static std::optional<KrAchievementID> ReadAchievement(const nlohmann::json& entry, int index);

    void AddProgressToAchievements(AchievementType type, int progress);
    // At the end of each battle: a one-run achievement not yet complete starts again from 0.
    void ResetOneRunAchievements();

    const std::vector<KrAchievementID>& AchievementList() const { return achievementList; }
    // For tests and a phone's port; by default the service registry's.
    void UseGameServices(GameServices* services) { gameServices = services; }

  private:
    GameServices& Services();

    std::vector<KrAchievementID> achievementList;
    GameServices* gameServices = nullptr;
    Subscription progressEvents;
};

}  // namespace klonky
