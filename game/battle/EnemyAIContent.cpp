/*
 * Turns the controllers document into EnemyAI values kept in a map by name. LoadEnemyAIContent
 * walks the list in file order, and ReadController builds one entry at a time, looking up item and
 * move names in tables that must therefore be filled beforehand. Loading ends at the first broken
 * rule, so a caller never receives a half-read set.
 */
#include "game/battle/EnemyAIContent.h"

#include "engine/content/ContentObject.h"
#include "game/items/ItemContent.h"

namespace klonky {
namespace {

using Tutorial = TutorialInfo::Tutorial;

float Weight(const ContentObject& o, const std::string& field, float fallback) {
    float value = o.Optional<float>(field, fallback);
    if (value < 0.0f) o.Fail(field, "must be a number of 0 or more");
    return value;
}

// Tries each enumerator from 0 up to TAP_TRAIN, so a tutorial added after TAP_TRAIN is not
// recognised until this bound moves too.
std::optional<Tutorial> ParseTutorial(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(Tutorial::TAP_TRAIN); ++i)
        if (TutorialInfo::TutorialName(static_cast<Tutorial>(i)) == name)
            return static_cast<Tutorial>(i);
    return std::nullopt;
}

EnemyAI ReadController(const ContentObject& o, const ItemContent& items,
                       const std::map<std::string, MoveInfo>& moves) {
    // A misspelt optional field would otherwise go unnoticed and leave its default in force.
    o.RejectUnknownFields({"Name", "Move1Priority", "Move2Priority", "Move3Priority",
                           "Move4Priority", "HealThreshold", "AIItems", "WhichTutorial",
                           "TutorialMove"});
    EnemyAI ai;
    ai.Name = o.Required<std::string>("Name");
    if (ai.Name.empty()) o.Fail("Name", "must not be empty");
    // The fields count from 1 and the array from 0, so Move1Priority lands in MovePriority[0].
    // Moves left out share the weight 1.
    for (size_t i = 0; i < 4; ++i)
        ai.MovePriority[i] = Weight(o, "Move" + std::to_string(i + 1) + "Priority", 1.0f);
    ai.HealThreshold = Weight(o, "HealThreshold", 0.5f);
    if (o.Has("AIItems")) {
        for (const nlohmann::json& json : o.List("AIItems")) {
            // Named as the controller's AIItems, where a content author looks for them.
            ContentObject entry(json, o.Place());
            entry.RejectUnknownFields({"Item", "UseOnTurn", "UseWhenFirstBelowHealth"});
            std::string name = entry.Required<std::string>("Item");
            AIItem item;
            item.EnemyItem = items.Find(name);
            if (!item.EnemyItem) o.Fail("AIItems", "\"" + name + "\" is not an item");
            item.UseOnTurn = entry.Optional<int32_t>("UseOnTurn", -1);
            item.UseWhenFirstBelowHealth = entry.Optional<float>("UseWhenFirstBelowHealth", 0.0f);
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well; 0.25 passes and 25 does not.
            if (!(item.UseWhenFirstBelowHealth >= 0.0f && item.UseWhenFirstBelowHealth <= 1.0f))
                o.Fail("AIItems", "UseWhenFirstBelowHealth must be from 0 to 1");
            ai.AIItems.push_back(item);
        }
    }
    ai.WhichTutorial = o.OptionalEnum("WhichTutorial", ParseTutorial, "a tutorial", Tutorial::NONE);
    if (o.Has("TutorialMove")) ai.TutorialMove = o.Reference("TutorialMove", moves, "a move");
    // A tutorial with no move to play would fall back to the weights without a word.
    if (ai.WhichTutorial != Tutorial::NONE && !ai.TutorialMove)
        o.Fail("TutorialMove", "is needed with a tutorial");
    return ai;
}

}  // namespace

// Gives null for an unknown name. The pointer leads into the map itself, so it must not outlive
// this content.
const EnemyAI* EnemyAIContent::Find(const std::string& name) const {
    auto it = Controllers.find(name);
    return it == Controllers.end() ? nullptr : &it->second;
}

EnemyAIContent LoadEnemyAIContent(const std::filesystem::path& contentDir, const ItemContent& items,
                                  const std::map<std::string, MoveInfo>& moves) {
    nlohmann::json document = Content::LoadJson(contentDir, EnemyAIContent::FILE);
    ContentObject root(document, {EnemyAIContent::FILE, ""});
    root.RejectUnknownFields({"Controllers"});
    EnemyAIContent content;
    for (ContentObject& o : root.Objects("Controllers")) {
        EnemyAI ai = ReadController(o, items, moves);
        // Labelled before the duplicate check, so the name is already set when that check fails.
        o.Label(ai.Name);
        if (content.Controllers.contains(ai.Name))
            o.Fail("Name", "is used by an earlier controller");
        // The pair builds its key before its value, so the name is copied before the move empties
        // it.
        content.Controllers.emplace(ai.Name, std::move(ai));
    }
    return content;
}

}  // namespace klonky
