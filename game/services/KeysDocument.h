#pragma once
// The platform services: the registry of long-lived service objects and the "Keys"
// configuration document, which holds what differs between builds (advert unit keys, the
// house-advert feed, the store identifier, achievements, leaderboards, the support addresses).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/items/AchievementType.h"

namespace klonky {

struct KeysDocument {
    static constexpr const char* FILE = "config/Keys.json";
    nlohmann::json Root = nlohmann::json::object();
    size_t Achievements = 0;
    size_t Leaderboards = 0;
};

// Checks that every path the game reads is there with the right kind, so a broken document
// stops the game at start instead of leaving a service without its identifier; throws
// ContentError naming the file, the entry and the field.
KeysDocument LoadKeysDocument(const std::filesystem::path& contentDir);
// The same check of a document already read.
KeysDocument CheckKeysDocument(nlohmann::json document);
std::string DescribeKeysDocument(const KeysDocument& keys);

// How the document's texts read as values: a whole number with an optional sign and blanks
// around it; True or False in any letter case.
std::optional<int32_t> ReadWholeNumber(const std::string& text);
std::optional<bool> ReadBooleanWord(std::string text);
// A type's name, in exact case, or its decimal value.
std::optional<AchievementType> ReadAchievementType(const std::string& text);

}  // namespace klonky
