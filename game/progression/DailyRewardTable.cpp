/*
 * Reads the day table from its JSON file, checking each entry before it is added, so a caller gets
 * either the full table or an exception.
 */
#include "game/progression/DailyRewardTable.h"

#include "engine/content/ContentObject.h"

namespace klonky {

DailyRewardTable LoadDailyRewardTable(const std::filesystem::path& contentDir) {
    nlohmann::json document = Content::LoadJson(contentDir, DailyRewardTable::FILE);
    ContentObject root(document, {DailyRewardTable::FILE, ""});
    root.RejectUnknownFields({"Days"});
    std::vector<ContentObject> days = root.Objects("Days");
    if (days.size() != DailyRewardTable::DAYS)
        root.Fail("Days", "has " + std::to_string(days.size()) + " days; the panel shows " +
                              std::to_string(DailyRewardTable::DAYS));
    DailyRewardTable table;
    for (const ContentObject& day : days) {
        day.RejectUnknownFields({"Coins", "Egg"});
        // Equal answers mean a day with both fields or with neither; exactly one must be present.
        if (day.Has("Coins") == day.Has("Egg"))
            day.Fail("Coins", "must be given on a day without Egg, and only there");
        if (day.Has("Egg")) {
            // A written false is refused, because such a day has no Coins to pay either.
            if (!day.Required<bool>("Egg")) day.Fail("Egg", "must be true on an egg day");
            // The 0 only fills the field; the flag decides what the day pays.
            table.Days.push_back({0, true});
            continue;
        }
        int32_t coins = day.Required<int32_t>("Coins");
        if (coins < 1) day.Fail("Coins", "must be at least 1");
        table.Days.push_back({coins, false});
    }
    return table;
}

}  // namespace klonky
