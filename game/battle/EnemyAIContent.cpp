#include "game/battle/EnemyAIContent.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Content.h"
#include "game/items/ItemContent.h"

namespace klonky {
namespace {

using nlohmann::json;
using Tutorial = TutorialInfo::Tutorial;

void CheckFields(const json& o, const std::set<std::string>& known, const ContentPlace& place) {
    if (!o.is_object()) Content::Fail(place, "", "must be an object");
    for (const auto& [field, value] : o.items())
        if (!known.contains(field)) Content::Fail(place, field, "is not a known field");
}

float Weight(const json& o, const std::string& field, float fallback, const ContentPlace& place) {
    float value = Content::OptionalFloat(o, field, fallback, place);
    if (!std::isfinite(value) || value < 0.0f)
        Content::Fail(place, field, "must be a number of 0 or more");
    return value;
}

std::optional<Tutorial> ParseTutorial(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(Tutorial::TAP_TRAIN); ++i)
        if (TutorialInfo::TutorialName(static_cast<Tutorial>(i)) == name)
            return static_cast<Tutorial>(i);
    return std::nullopt;
}

EnemyAI ReadController(const json& o, const ItemContent& items,
                       const std::map<std::string, MoveInfo>& moves, const ContentPlace& place) {
    CheckFields(o,
                {"Name", "Move1Priority", "Move2Priority", "Move3Priority", "Move4Priority",
                 "HealThreshold", "AIItems", "WhichTutorial", "TutorialMove"},
                place);
    EnemyAI ai;
    ai.Name = Content::RequireString(o, "Name", place);
    if (ai.Name.empty()) Content::Fail(place, "Name", "must not be empty");
    for (size_t i = 0; i < 4; ++i)
        ai.MovePriority[i] = Weight(o, "Move" + std::to_string(i + 1) + "Priority", 1.0f, place);
    ai.HealThreshold = Weight(o, "HealThreshold", 0.5f, place);
    if (o.contains("AIItems")) {
        for (const json& entry : Content::RequireArray(o, "AIItems", place)) {
            CheckFields(entry, {"Item", "UseOnTurn", "UseWhenFirstBelowHealth"}, place);
            std::string name = Content::RequireString(entry, "Item", place);
            AIItem item;
            item.EnemyItem = items.Find(name);
            if (!item.EnemyItem) Content::Fail(place, "AIItems", "\"" + name + "\" is not an item");
            item.UseOnTurn = Content::OptionalInt(entry, "UseOnTurn", -1, place);
            item.UseWhenFirstBelowHealth =
                Content::OptionalFloat(entry, "UseWhenFirstBelowHealth", 0.0f, place);
            if (!(item.UseWhenFirstBelowHealth >= 0.0f && item.UseWhenFirstBelowHealth <= 1.0f))
                Content::Fail(place, "AIItems", "UseWhenFirstBelowHealth must be from 0 to 1");
            ai.AIItems.push_back(item);
        }
    }
    std::string tutorial = Content::OptionalString(o, "WhichTutorial", "NONE", place);
    auto which = ParseTutorial(tutorial);
    if (!which) Content::Fail(place, "WhichTutorial", "\"" + tutorial + "\" is not a tutorial");
    ai.WhichTutorial = *which;
    if (o.contains("TutorialMove")) {
        std::string id = Content::RequireString(o, "TutorialMove", place);
        auto move = moves.find(id);
        if (move == moves.end())
            Content::Fail(place, "TutorialMove", "\"" + id + "\" is not a move");
        ai.TutorialMove = move->second;
    }
    // A tutorial with no move to play would fall back to the weights without a word.
    if (ai.WhichTutorial != Tutorial::NONE && !ai.TutorialMove)
        Content::Fail(place, "TutorialMove", "is needed with a tutorial");
    return ai;
}

}  // namespace

const EnemyAI* EnemyAIContent::Find(const std::string& name) const {
    auto it = Controllers.find(name);
    return it == Controllers.end() ? nullptr : &it->second;
}

EnemyAIContent LoadEnemyAIContent(const std::filesystem::path& contentDir, const ItemContent& items,
                                  const std::map<std::string, MoveInfo>& moves) {
    json root = Content::LoadJson(contentDir, EnemyAIContent::FILE);
    ContentPlace top{EnemyAIContent::FILE, ""};
    CheckFields(root, {"Controllers"}, top);
    EnemyAIContent content;
    const json& list = Content::RequireArray(root, "Controllers", top);
    for (size_t i = 0; i < list.size(); ++i) {
        ContentPlace place{EnemyAIContent::FILE, "Controllers[" + std::to_string(i) + "]"};
        EnemyAI ai = ReadController(list[i], items, moves, place);
        place.entry += " (" + ai.Name + ")";
        if (content.Controllers.contains(ai.Name))
            Content::Fail(place, "Name", "is used by an earlier controller");
        content.Controllers.emplace(ai.Name, std::move(ai));
    }
    return content;
}

}  // namespace klonky
