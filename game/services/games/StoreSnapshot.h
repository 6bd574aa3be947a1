#pragma once
// The whole store as cloud-save entries and back, so that a save carries everything the player
// has: integers as INT entries, texts as STRING entries. The blob has no real-number entry, so
// a real number travels as the shortest text that reads back to the same float, and the names
// of those keys go in one more STRING entry, REAL_KEYS_ENTRY, for the way back.
#include <span>
#include <string_view>
#include <vector>

#include "game/persistence/GameSaveEntry.h"

namespace klonky {

class Store;

namespace StoreSnapshot {

inline constexpr std::string_view REAL_KEYS_ENTRY = "CloudSaveRealNumberKeys";
// Where the saves live on this machine: a setting of the machine, not of the player's
// progress, so it neither travels in a save nor is replaced by one.
inline constexpr std::string_view SAVE_FOLDER_KEY = "CloudSaveFolder";

// Sorted by key: the same store always gives the same blob.
std::vector<GameSaveEntry> Entries(const Store& store);
// Replaces every value of the store with the entries' (keeping SAVE_FOLDER_KEY). A BOOL
// entry is stored as 1 or 0 and a DATETIME entry as its text, as the typed values keep them.
void Apply(std::span<const GameSaveEntry> entries, Store& store);

}  // namespace StoreSnapshot
}  // namespace klonky
