#pragma once
// Each screen's MenuSettings as content: what the screen manager applies when it switches to
// the screen (banner, bars, background, back key, speed lines, music), keyed by the screen's
// object name.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "game/shell/MenuSettings.h"

namespace klonky {

class Menu;

struct MenuContent {
    static constexpr const char* FILE = "shell/menus.json";
    // The screens of the game; a new screen adds its object name here and an entry to the file.
    static constexpr auto SCREENS = std::to_array<std::string_view>({
        "StartScreen",
        "BattleScreen",
        "SettingsScreen",
        "ConsentScreen",
        "CharacterSelectScreen",
        "ShopScreen",
        "PlayerLevelMenu",
        "TournamentInfoScreen",
        "CompletedTournamentScreen",
        "EndBattleScreen",
        "MapScreen",
        "DailyRewardScreen",
        "AchievementsScreen",
        "SavedGamesScreen",
    });
    std::map<std::string, MenuSettings, std::less<>> Screens;

    // The screen's own settings, by its object name; false when the file has none for it.
    bool ApplyTo(Menu& screen) const;
};

// Every screen of SCREENS exactly once, every field given; throws ContentError naming the
// file, the entry and the field.
MenuContent LoadMenuContent(const std::filesystem::path& contentDir);

}  // namespace klonky
