#include "game/services/games/GameServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/services/PluginInterface.h"
#include "game/services/games/LocalGameServices.h"

namespace klonky {

GameServices& PluginInterface::GameServicesInstance() {
    static const std::string NAME = "gameServicesManager";
    // A games service the scene was given (a platform's) is used as it is.
    if (Scene* scene = Scene::Current()) {
        if (GameServices* placed = scene->FindObjectOfType<GameServices>(true)) {
            placed->gameObject().SetName(NAME);
            return *placed;
        }
    }
    return Service<LocalGameServices>(NAME);
}

void GameServices::Create() {
    OnStart();
    leaderBoardList.clear();
    std::optional<nlohmann::json> boards = PluginInterface::GetArray("GameServices/Leaderboards");
    if (!boards) return;
    for (const nlohmann::json& board : *boards) {
        auto text = [&](const char* member) {
            auto found = board.find(member);
            return found != board.end() && found->is_string() ? found->get<std::string>() : "";
        };
        KrLeaderboardID id{text("Name"), text("AndroidID"), text("iOSID")};
        Log::Info("LB = " + id.Name);
        leaderBoardList.push_back(std::move(id));
    }
}

void GameServices::IncrementAchievement(const KrAchievementID&, int) {}

bool GameServices::UnlockAchievement(const KrAchievementID&) {
    return false;
}

void GameServices::SendAchievement(const KrAchievementID&, int) {}

void GameServices::ShowLeaderboard(const KrLeaderboardID&) {}

void GameServices::UpdateLeaderboard(const KrLeaderboardID&, int64_t) {}

// Saved games: built by the cloud-saves developer.
void GameServices::ShowGameSaveUI(const std::string&) {}

// Saved games: built by the cloud-saves developer.
void GameServices::ShowGameLoadUI(const std::string&) {}

// Saved games: built by the cloud-saves developer.
void GameServices::DeleteSaveData(const std::string&) {}

// Saved games: built by the cloud-saves developer.
void GameServices::CheckForCloudData(const std::string&) {}

}  // namespace klonky
