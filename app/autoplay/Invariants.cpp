/*
 * Holds a store against the limits set by the game's content and reports the first breach, or
 * nothing. The constructor flattens the content into lists of keys and caps, and CheckStore runs
 * through them in order: types, negative values, levels and energy, then ladder progress. It
 * remembers the progress it has seen, so calls on one object build on each other, and an unrelated
 * save needs a new object. CheckSaveFile keeps no state and examines the file through SQLite.
 */
#include "app/autoplay/Invariants.h"

#include <sqlite3.h>

#include <array>
#include <string_view>
#include <variant>

#include "engine/store/Store.h"
#include "game/campaign/Tournament.h"
#include "game/items/Item.h"
#include "game/monsters/CharacterId.h"
#include "game/monsters/Monster.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

// Whole numbers the game reads with GetInt, besides each species', item's and tournament's: a
// value of another type there reads as the default and silently loses the player's progress.
constexpr std::array<std::string_view, 6> COUNT_KEYS{"Money",    "Gems",     "PlayerLevel",
                                                     "PlayerXP", "FreeEggs", "EggsHatched"};
// The player-level ladder's claims, as far as any level a test or a run reaches.
constexpr int CLAIM_LEVELS = 100;

std::string Number(int value) {
    return std::to_string(value);
}

}  // namespace

Invariants::Invariants(const GameContent& content) {
    auto addLadder = [this](const TournamentRecord& record) {
        ladders.push_back({std::string(Tournament::PROGRESS_KEY_PREFIX) + record.Record.Name,
                           static_cast<int>(record.Record.Rounds.size())});
    };
    for (const TournamentRecord& record : content.campaign.Starters) addLadder(record);
    for (const TournamentRecord& record : content.campaign.Ladder) addLadder(record);
    for (const auto& breed : content.monsters.Species) {
        species.push_back({std::string(CharacterIdName(breed->Id)), breed->MaxLevel});
        // The first three suffixes begin with a space and the last does not. The spelling matters:
        // a key that is not in the store passes the checks, so a mistyped one would go unnoticed.
        for (const char* suffix : {" Level", " XP", " energyRemaining", "Unlocked"})
            countKeys.push_back(std::string(CharacterIdName(breed->Id)) + suffix);
    }
    for (std::string_view key : COUNT_KEYS) countKeys.emplace_back(key);
    for (const auto& item : content.items.ItemPrefabs)
        countKeys.push_back(std::string(Item::AMOUNT_KEY_PREFIX) + item->DisplayName());
    for (int level = 1; level <= CLAIM_LEVELS; ++level)
        countKeys.push_back("LevelClaimed" + Number(level));
    // Ladder keys join the counts too, which gives them the type and below-zero checks; the later
    // loop only tests the upper end and the direction.
    for (const Ladder& ladder : ladders) countKeys.push_back(ladder.key);
}

std::optional<Violation> Invariants::CheckStore(const Store& store) {
    // Readable first: a value of the wrong type would pass every range check as its default.
    for (const std::string& key : countKeys) {
        // A missing key is no fault, since the game may not have written it yet.
        const StoreValue* value = store.Find(key);
        if (value && !std::holds_alternative<int32_t>(*value))
            return Violation{key, "holds a value that is not a whole number"};
    }
    for (const std::string& key : countKeys)
        if (int value = store.GetInt(key, 0); value < 0)
            return Violation{key, "is below zero: " + Number(value)};
    for (const Species& s : species) {
        const std::string levelKey = s.name + " Level";
        if (int level = store.GetInt(levelKey, 1); level > s.maxLevel)
            return Violation{
                levelKey, "level " + Number(level) + " is past the cap of " + Number(s.maxLevel)};
        const std::string energyKey = s.name + " energyRemaining";
        // Missing energy reads as full, so an untouched monster passes.
        if (int energy = store.GetInt(energyKey, Monster::MaxEnergy); energy > Monster::MaxEnergy)
            return Violation{energyKey,
                             "energy " + Number(energy) + " is past " + Number(Monster::MaxEnergy)};
    }
    for (const Ladder& ladder : ladders) {
        const int progress = store.GetInt(ladder.key, 0);
        // Equality is allowed: a ladder of 5 rounds may hold 0 to 5, where 5 means all are won.
        if (progress > ladder.rounds)
            return Violation{ladder.key, "progress " + Number(progress) + " is past its " +
                                             Number(ladder.rounds) + " rounds"};
        // Inserts only on the first sight of a ladder, which then has nothing to fall from. After
        // 3, a reading of 2 is reported and the stored 3 is kept, so the next call reports it
        // again.
        auto [last, fresh] = lastProgress.try_emplace(ladder.key, progress);
        if (!fresh && progress < last->second)
            return Violation{ladder.key, "progress fell from " + Number(last->second) + " to " +
                                             Number(progress)};
        last->second = progress;
    }
    return std::nullopt;
}

std::optional<Violation> Invariants::CheckSaveFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const std::string name = file.string();
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed. The message is copied first because it belongs to that connection.
        std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return Violation{name, "cannot be opened: " + why};
    }
    std::string answer;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        // A sound file gives the single row "ok"; otherwise the rows describe problems and are
        // joined with semicolons. If stepping fails before any row, the answer stays empty and
        // still counts as a violation.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            if (!answer.empty()) answer += "; ";
            answer += text ? reinterpret_cast<const char*>(text) : "";
        }
    } else {
        answer = sqlite3_errmsg(db);
    }
    // The statement goes first, as sqlite3_close refuses a connection with unfinalized statements.
    // Finalizing null, after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (answer == "ok") return std::nullopt;
    return Violation{name, "fails its integrity check: " + answer};
}

}  // namespace klonky
