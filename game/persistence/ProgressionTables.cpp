/*
 * Loads the monster XP list and the player XP curve from one JSON document and checks them before
 * handing them out. The loader turns down unknown top-level fields, then runs one reader per
 * table. Validation runs that same load and adds only a summary, so it applies exactly the same
 * checks.
 */
#include "game/persistence/ProgressionTables.h"

#include <cmath>

#include "engine/content/ContentObject.h"

namespace klonky {
namespace {

std::vector<int32_t> ReadXPPerLevel(const nlohmann::json& root) {
    ContentPlace place{ProgressionTables::FILE, "XPPerLevel"};
    const nlohmann::json& list = ContentObject(root, place).List("XPPerLevel");
    if (list.size() < ProgressionTables::MIN_XP_LEVELS)
        Content::Fail(place, "XPPerLevel",
                      "has " + std::to_string(list.size()) + " levels; at least " +
                          std::to_string(ProgressionTables::MIN_XP_LEVELS) + " are needed");
    std::vector<int32_t> xp;
    xp.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ContentPlace at{ProgressionTables::FILE, "XPPerLevel[" + std::to_string(i) + "]"};
        const nlohmann::json& value = list[i];
        // The type test comes first, so only integers are converted. Reading 64 bits catches
        // values too big for the list: 3000000000 fails here instead of being narrowed.
        if (!value.is_number_integer() || value.get<int64_t>() < 1 ||
            value.get<int64_t>() > INT32_MAX)
            Content::Fail(at, "XPPerLevel", "must be a whole number from 1 to 2147483647");
        xp.push_back(value.get<int32_t>());
    }
    return xp;
}

AnimationCurve ReadPlayerLevelXP(const ContentObject& root) {
    ContentPlace place{ProgressionTables::FILE, "PlayerLevelXP"};
    std::vector<ContentObject> list = root.Objects("PlayerLevelXP");
    // Failing must end the read here, because the code below takes the last key of the curve.
    if (list.empty()) Content::Fail(place, "PlayerLevelXP", "has no keys");
    std::vector<Keyframe> keys;
    for (const ContentObject& o : list) {
        o.RejectUnknownFields({"time", "value", "inTangent", "outTangent"});
        Keyframe key;
        key.Time = o.Required<float>("time");
        key.Value = o.Required<float>("value");
        if (o.Has("inTangent")) key.InTangent = o.Required<float>("inTangent");
        if (o.Has("outTangent")) key.OutTangent = o.Required<float>("outTangent");
        // Written as a negated range so that a NaN, which fails every comparison, is turned down
        // too.
        if (!(key.Time >= 0.0f && key.Time <= ProgressionTables::MAX_KEY_TIME))
            o.Fail("time", "must be from 0 to 100000");
        // Equal times are refused as well, so the keys reach the curve in strictly rising order.
        if (!keys.empty() && !(key.Time > keys.back().Time))
            o.Fail("time", "must be later than the previous key's time");
        if (!(key.Value > 0.0f)) o.Fail("value", "must be above 0");
        keys.push_back(key);
    }
    AnimationCurve curve(std::move(keys));
    // The need for the next level is read at PlayerLevel + 1, from 1 up; past the last key the
    // curve holds its last value, so checking one level past it covers every level there is.
    auto last = static_cast<int64_t>(std::ceil(curve.Keys().back().Time)) + 1;
    // Checking the keys alone is not enough: a key may hold 0.5, and tangents can make the curve
    // dip between two good keys. With the last key at 9.5, levels 1 to 11 are tried. The limit on
    // key times also bounds this loop.
    for (int64_t level = 1; level <= last; ++level) {
        float need = curve.Evaluate(static_cast<float>(level));
        if (!(need >= 1.0f))
            Content::Fail(place, "PlayerLevelXP",
                          "gives less than 1 XP (" + std::to_string(need) + ") for player level " +
                              std::to_string(level));
    }
    return curve;
}

}  // namespace

ProgressionTables LoadProgressionTables(const std::filesystem::path& contentDir) {
    nlohmann::json document = Content::LoadJson(contentDir, ProgressionTables::FILE);
    ContentObject root(document, {ProgressionTables::FILE, ""});
    // A misspelt table name is reported as unknown instead of being ignored.
    root.RejectUnknownFields({"XPPerLevel", "PlayerLevelXP"});
    ProgressionTables tables;
    tables.XPPerLevel = ReadXPPerLevel(document);
    tables.PlayerLevelXP = ReadPlayerLevelXP(root);
    return tables;
}

std::string ValidateProgressionTables(const std::filesystem::path& contentDir) {
    return DescribeProgressionTables(LoadProgressionTables(contentDir));
}

std::string DescribeProgressionTables(const ProgressionTables& tables) {
    return std::to_string(tables.XPPerLevel.size()) + " monster XP levels, player XP curve with " +
           std::to_string(tables.PlayerLevelXP.Length()) + " keys";
}

}  // namespace klonky
