#pragma once
// The daily reward's days, from content/progression/daily_rewards.json: each day pays coins or
// one free egg. Checked as it is read, so a day that pays nothing stops the game at start.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace klonky {

struct DailyRewardTable {
    static constexpr const char* FILE = "progression/daily_rewards.json";
    // The panel has one tile a day.
    static constexpr size_t DAYS = 14;
    struct Day {
        int32_t Coins = 0;  // not paid on an egg day
        bool Egg = false;   // one free egg instead of coins
    };
    std::vector<Day> Days;
};

// Throws ContentError naming the file, entry, field and problem.
DailyRewardTable LoadDailyRewardTable(const std::filesystem::path& contentDir);

}  // namespace klonky
