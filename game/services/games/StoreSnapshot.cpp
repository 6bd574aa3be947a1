/*
 * Turns the store's typed values into a flat list of save entries and rebuilds a store from such a
 * list. A text entry alone does not tell whether it was a float, so Entries notes the name of each
 * float it writes and Apply reads that note before it touches the store. Both pass over the save
 * folder's key, and Apply carries its value across the wipe.
 */
#include "game/services/games/StoreSnapshot.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <variant>

#include "engine/store/Store.h"

namespace klonky::StoreSnapshot {
namespace {

GameSaveEntry Named(const std::string& name, EntryType type) {
    GameSaveEntry entry;
    entry.Name = name;
    entry.Type = type;
    return entry;
}

// to_chars without a precision gives the shortest text that round-trips and ignores the locale:
// 0.1f becomes "0.1". A failure would give an empty text.
std::string RealText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// The whole text must be used up: "1.5" gives 1.5, while "1.5x" and "" give none.
std::optional<float> ParseReal(std::string_view text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One key a line: store keys are the game's own names, none with a line break.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // The text after the break is what remains, so "a\nb\n" gives "a" and "b" with no empty
        // last line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace

std::vector<GameSaveEntry> Entries(const Store& store) {
    std::vector<GameSaveEntry> entries;
    std::string realKeys;
    for (const auto& [key, value] : store.Snapshot()) {
        // A stored value under REAL_KEYS_ENTRY is left out too, or the list could hold two entries
        // of that name.
        if (key == SAVE_FOLDER_KEY || key == REAL_KEYS_ENTRY) continue;
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            entries.push_back(Named(key, EntryType::INT));
            entries.back().IntValue = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entries.push_back(Named(key, EntryType::STRING));
            entries.back().StringValue = RealText(*f);
            realKeys += key + "\n";
        } else {
            entries.push_back(Named(key, EntryType::STRING));
            entries.back().StringValue = std::get<std::string>(value);
        }
    }
    if (!realKeys.empty()) {
        entries.push_back(Named(std::string(REAL_KEYS_ENTRY), EntryType::STRING));
        entries.back().StringValue = std::move(realKeys);
    }
    return entries;
}

void Apply(std::span<const GameSaveEntry> entries, Store& store) {
    std::vector<std::string_view> realKeys;
    // A full pass before any write, so the key list may stand anywhere among the entries; the last
    // one found counts.
    for (const GameSaveEntry& e : entries)
        if (e.Name == REAL_KEYS_ENTRY && e.StringValue) realKeys = Lines(*e.StringValue);
    auto isReal = [&](const std::string& name) {
        return std::find(realKeys.begin(), realKeys.end(), name) != realKeys.end();
    };

    // Read before DeleteAll, which would wipe it; a store without the key stays without it.
    std::optional<std::string> folder;
    if (store.HasKey(SAVE_FOLDER_KEY)) folder = store.GetString(SAVE_FOLDER_KEY);
    store.DeleteAll();
    if (folder) store.SetString(SAVE_FOLDER_KEY, *folder);
    for (const GameSaveEntry& e : entries) {
        if (e.Name == REAL_KEYS_ENTRY || e.Name == SAVE_FOLDER_KEY) continue;
        switch (e.Type) {
            case EntryType::INT:
                store.SetInt(e.Name, e.IntValue);
                break;
            case EntryType::BOOL:
                store.SetInt(e.Name, e.BoolValue ? 1 : 0);
                break;
            case EntryType::DATETIME:
                store.SetString(e.Name, e.DateTimeValue.ToText());
                break;
            case EntryType::STRING: {
                std::string text = e.StringValue.value_or("");
                // A listed key whose text does not parse is kept as text rather than dropped.
                std::optional<float> real = isReal(e.Name) ? ParseReal(text) : std::nullopt;
                if (real)
                    store.SetFloat(e.Name, *real);
                else
                    store.SetString(e.Name, text);
                break;
            }
        }
    }
}

}  // namespace klonky::StoreSnapshot
