/*
 * Reads the gauntlet document into one GauntlettContent, resolving each name against the stage and
 * monster tables, which must be loaded first. The result keeps a pointer to the stage it found, so
 * the stage content has to stay alive as long as this one is used.
 */
#include "game/battle/GauntlettContent.h"

#include "engine/content/ContentObject.h"
#include "game/battle/stage/StageContent.h"
#include "game/monsters/MonsterContent.h"

namespace klonky {

GauntlettContent LoadGauntlettContent(const std::filesystem::path& contentDir,
                                      const MonsterContent& monsters, const StageContent& stages) {
    nlohmann::json document = Content::LoadJson(contentDir, GauntlettContent::FILE);
    ContentObject root(document, {GauntlettContent::FILE, ""});
    root.RejectUnknownFields({"Stage", "PerkEffects", "ForceMonster"});
    GauntlettContent content;
    std::string stage = root.Required<std::string>("Stage");
    content.Stage = stages.Find(stage);
    if (!content.Stage) root.Fail("Stage", "\"" + stage + "\" is not a stage");

    ContentObject perks = root.Object("PerkEffects");
    perks.RejectUnknownFields(
        {"SpeedUp", "DefenceUp", "AttackUp", "SpeedDown", "DefenceDown", "AttackDown"});
    // Shared by the six perk fields, so each name is looked up and reported the same way.
    auto effect = [&](const char* field) -> StatusEffect {
        return perks.Reference(field, monsters.StatusEffects, "a status effect");
    };
    content.SpeedUp = effect("SpeedUp");
    content.DefenceUp = effect("DefenceUp");
    content.AttackUp = effect("AttackUp");
    content.SpeedDown = effect("SpeedDown");
    content.DefenceDown = effect("DefenceDown");
    content.AttackDown = effect("AttackDown");

    std::string forced = root.Optional<std::string>("ForceMonster", "");
    if (!forced.empty()) {
        std::optional<CharacterId> id = ParseCharacterId(forced);
        // The name must parse and also have monster data; testing id first keeps an empty optional
        // from being dereferenced.
        if (!id || !monsters.Find(*id))
            root.Fail("ForceMonster", "\"" + forced + "\" is not a species");
        content.ForceMonster = id;
    }
    return content;
}

}  // namespace klonky
