#include "game/monsters/MonsterContent.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/monsters/Monster.h"
#include "game/persistence/ProgressionTables.h"

namespace klonky {
namespace {

using nlohmann::json;

// A misspelt field would otherwise fall back to its default without a word.
void CheckFields(const json& object, const std::set<std::string>& known, const ContentPlace& place) {
    if (!object.is_object()) Content::Fail(place, "", "must be an object");
    for (const auto& [field, value] : object.items())
        if (!known.contains(field)) Content::Fail(place, field, "is not a known field");
}

float Finite(float value, std::string_view field, const ContentPlace& place) {
    if (!std::isfinite(value)) Content::Fail(place, field, "must be a finite number");
    return value;
}

float FloatIn(const json& o, std::string_view field, float fallback, float low, float high,
              const ContentPlace& place) {
    float value = Finite(Content::OptionalFloat(o, field, fallback, place), field, place);
    if (value < low || value > high)
        Content::Fail(place, field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

int IntIn(const json& o, std::string_view field, int fallback, int low, int high, const ContentPlace& place) {
    int value = Content::OptionalInt(o, field, fallback, place);
    if (value < low || value > high)
        Content::Fail(place, field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

template <typename E, size_t N>
E RequiredEnum(const json& o, std::string_view field, const EnumNames<E, N>& names, const ContentPlace& place) {
    std::string text = Content::RequireString(o, field, place);
    auto value = names.Parse(text);
    if (!value) Content::Fail(place, field, "\"" + text + "\" is not a known value");
    return *value;
}

template <typename E, size_t N>
E OptionalEnum(const json& o, std::string_view field, const EnumNames<E, N>& names, E fallback,
               const ContentPlace& place) {
    return o.contains(field) ? RequiredEnum(o, field, names, place) : fallback;
}

std::vector<klonky::StatusEffects> VisualList(const json& o, std::string_view field, const ContentPlace& place) {
    std::vector<klonky::StatusEffects> list;
    if (!o.contains(field)) return list;
    for (const json& item : Content::RequireArray(o, field, place)) {
        if (!item.is_string()) Content::Fail(place, field, "must list visual names");
        auto visual = ParseStatusEffects(item.get<std::string>());
        if (!visual) Content::Fail(place, field, "\"" + item.get<std::string>() + "\" is not a known visual");
        list.push_back(*visual);
    }
    return list;
}

std::vector<SoundClip> ClipList(const json& o, std::string_view field, const ContentPlace& place) {
    std::vector<SoundClip> list;
    if (!o.contains(field)) return list;
    for (const json& item : Content::RequireArray(o, field, place)) {
        if (!item.is_string()) Content::Fail(place, field, "must list sound names");
        auto clip = ClipFromName(item.get<std::string>());
        if (!clip) Content::Fail(place, field, "\"" + item.get<std::string>() + "\" is not a known sound");
        list.push_back(*clip);
    }
    return list;
}

// ---- status effects ----

const std::set<std::string> STATUS_FIELDS = {
    "Name", "Duration", "Icon", "AttackModifier", "DefenceModifier", "SpeedMultiplyer", "HealthChange",
    "DamageBlock", "CriticalHitModifier", "Stun", "Sleep", "HealBlock", "Stackable", "EffectsToPlay",
    "OpposingEffect", "IsNegative"};

StatusEffect ReadStatusEffect(const json& o, ContentPlace& place) {
    StatusEffect e;
    e.Name = Content::RequireString(o, "Name", place);
    if (e.Name.empty()) Content::Fail(place, "Name", "must not be empty");
    place.entry += " (" + e.Name + ")";
    CheckFields(o, STATUS_FIELDS, place);
    e.Duration = Content::OptionalInt(o, "Duration", -1, place);
    if (e.Duration == 0 || e.Duration < -1)
        Content::Fail(place, "Duration", "must be -1 (never runs out) or at least 1");
    e.Icon = Content::OptionalString(o, "Icon", "", place);
    e.AttackModifier = FloatIn(o, "AttackModifier", 1.0f, 0.0f, 10.0f, place);
    e.DefenceModifier = FloatIn(o, "DefenceModifier", 1.0f, 0.0f, 10.0f, place);
    e.SpeedMultiplyer = FloatIn(o, "SpeedMultiplyer", 1.0f, 0.0f, 10.0f, place);
    e.HealthChange = FloatIn(o, "HealthChange", 0.0f, -1.0f, 1.0f, place);
    e.DamageBlock = IntIn(o, "DamageBlock", 0, 0, 100000, place);
    e.CriticalHitModifier = FloatIn(o, "CriticalHitModifier", 1.0f, 0.0f, 10.0f, place);
    e.Stun = Content::OptionalBool(o, "Stun", false, place);
    e.Sleep = Content::OptionalBool(o, "Sleep", false, place);
    e.HealBlock = Content::OptionalBool(o, "HealBlock", false, place);
    e.Stackable = Content::OptionalBool(o, "Stackable", false, place);
    e.EffectsToPlay = VisualList(o, "EffectsToPlay", place);
    e.OpposingEffect = Content::OptionalString(o, "OpposingEffect", "", place);
    e.IsNegative = Content::OptionalBool(o, "IsNegative", false, place);
    return e;
}

std::map<std::string, StatusEffect> ReadStatusEffects(const std::filesystem::path& dir) {
    const char* file = MonsterContent::STATUS_EFFECTS_FILE;
    json root = Content::LoadJson(dir, file);
    ContentPlace top{file, ""};
    CheckFields(root, {"StatusEffects"}, top);
    const json& list = Content::RequireArray(root, "StatusEffects", top);
    std::map<std::string, StatusEffect> effects;
    std::vector<ContentPlace> places;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentPlace place{file, "StatusEffects[" + std::to_string(i) + "]"};
        StatusEffect e = ReadStatusEffect(list[i], place);
        if (effects.contains(e.Name)) Content::Fail(place, "Name", "is used by an earlier effect");
        places.push_back(place);
        effects.emplace(e.Name, std::move(e));
    }
    for (const ContentPlace& place : places) {
        std::string name = place.entry.substr(place.entry.find('(') + 1);
        name.pop_back();
        const StatusEffect& e = effects.at(name);
        if (e.OpposingEffect.empty()) continue;
        auto other = effects.find(e.OpposingEffect);
        if (other == effects.end() || other->first == e.Name)
            Content::Fail(place, "OpposingEffect", "\"" + e.OpposingEffect + "\" is not another status effect");
        // Cancelling works from whichever side comes second, so pairs must name each other.
        if (other->second.OpposingEffect != e.Name)
            Content::Fail(place, "OpposingEffect", "\"" + e.OpposingEffect + "\" does not name this effect back");
    }
    for (const char* name : MonsterContent::REQUIRED_EFFECTS)
        if (!effects.contains(name))
            Content::Fail(top, "StatusEffects", std::string("has no \"") + name + "\" effect, which the items use");
    return effects;
}

// ---- moves ----

const std::set<std::string> MOVE_FIELDS = {
    "Id", "moveName", "moveDesctiption", "Icon", "MoveTypeForUI", "PlaysAnimation", "AnimationName",
    "MoveDuration", "AttackDamage", "LeaveAtLeastThisMuchHealth", "Accuracy", "CanCriticalHit",
    "MultiHitChance", "MultiHitMaxStrikes", "SelfDamage", "HealAmount", "CoinReward", "EffectOnMe",
    "EffectOnMeProbability", "EffectOnOpponent", "EffectOnOpponentProbability", "DelayMyEffect",
    "MyEffectsToPlay", "EnemyEffectsToPlay", "AttackEffect", "EnemyHitParticleDelay", "PlaysSound",
    "SoundTime", "Sound", "PlaysMultiSound", "MultiSound", "MoveCameraPosition1", "MoveCameraPosition2",
    "MoveCameraPosition2Time", "RampageMoveToTarget", "CameraRampageBackground", "MoveCameraEffect",
    "DefenceNegation", "CarryAfterShield", "CoolDownDuration"};

std::vector<StatusEffect> EffectList(const json& o, std::string_view field,
                                     const std::map<std::string, StatusEffect>& effects,
                                     const ContentPlace& place) {
    std::vector<StatusEffect> list;
    if (!o.contains(field)) return list;
    for (const json& item : Content::RequireArray(o, field, place)) {
        if (!item.is_string()) Content::Fail(place, field, "must list status effect names");
        auto it = effects.find(item.get<std::string>());
        if (it == effects.end())
            Content::Fail(place, field, "\"" + item.get<std::string>() + "\" is not a status effect");
        list.push_back(it->second);
    }
    return list;
}

MoveInfo ReadMove(const json& o, const std::map<std::string, StatusEffect>& effects, ContentPlace& place) {
    MoveInfo m;
    m.Id = Content::RequireString(o, "Id", place);
    place.entry += " (" + m.Id + ")";
    CheckFields(o, MOVE_FIELDS, place);
    m.moveName = Content::RequireString(o, "moveName", place);
    if (m.moveName.empty()) Content::Fail(place, "moveName", "must not be empty");
    m.moveDesctiption = Content::RequireString(o, "moveDesctiption", place);
    if (m.moveDesctiption.empty()) Content::Fail(place, "moveDesctiption", "must not be empty");
    m.Icon = Content::OptionalString(o, "Icon", "", place);
    m.MoveTypeForUI = RequiredEnum(o, "MoveTypeForUI", MOVE_TYPE_NAMES, place);
    m.PlaysAnimation = Content::OptionalBool(o, "PlaysAnimation", false, place);
    m.AnimationName = Content::OptionalString(o, "AnimationName", "", place);
    if (m.PlaysAnimation && m.AnimationName.empty())
        Content::Fail(place, "AnimationName", "must name the animation the move plays");
    m.MoveDuration = FloatIn(o, "MoveDuration", 2.0f, 0.1f, 10.0f, place);
    m.AttackDamage = FloatIn(o, "AttackDamage", 0.0f, 0.0f, 1000.0f, place);
    m.LeaveAtLeastThisMuchHealth = IntIn(o, "LeaveAtLeastThisMuchHealth", 0, 0, 100000, place);
    m.Accuracy = FloatIn(o, "Accuracy", 1.0f, 0.0f, 1.0f, place);
    m.CanCriticalHit = Content::OptionalBool(o, "CanCriticalHit", true, place);
    m.MultiHitChance = FloatIn(o, "MultiHitChance", 0.0f, 0.0f, 1.0f, place);
    m.MultiHitMaxStrikes = IntIn(o, "MultiHitMaxStrikes", 1, 1, 10, place);
    if (m.MultiHitChance > 0.0f && m.MultiHitMaxStrikes < 2)
        Content::Fail(place, "MultiHitMaxStrikes", "must be at least 2 when MultiHitChance is above 0");
    m.SelfDamage = FloatIn(o, "SelfDamage", 0.0f, 0.0f, 1.0f, place);
    m.HealAmount = IntIn(o, "HealAmount", 0, 0, 1000, place);
    m.CoinReward = IntIn(o, "CoinReward", 0, 0, 1000, place);
    m.EffectOnMe = EffectList(o, "EffectOnMe", effects, place);
    m.EffectOnMeProbability = FloatIn(o, "EffectOnMeProbability", 1.0f, 0.0f, 1.0f, place);
    m.EffectOnOpponent = EffectList(o, "EffectOnOpponent", effects, place);
    m.EffectOnOpponentProbability = FloatIn(o, "EffectOnOpponentProbability", 1.0f, 0.0f, 1.0f, place);
    m.DelayMyEffect = Content::OptionalBool(o, "DelayMyEffect", false, place);
    m.MyEffectsToPlay = VisualList(o, "MyEffectsToPlay", place);
    m.EnemyEffectsToPlay = VisualList(o, "EnemyEffectsToPlay", place);
    if (o.contains("AttackEffect")) {
        for (const json& item : Content::RequireArray(o, "AttackEffect", place)) {
            MoveAttackEffect effect;
            effect.Effect = RequiredEnum(item, "Effect", ATTACK_EFFECT_NAMES, place);
            effect.delay = FloatIn(item, "delay", 0.0f, 0.0f, 10.0f, place);
            m.AttackEffect.push_back(effect);
        }
    }
    m.EnemyHitParticleDelay = FloatIn(o, "EnemyHitParticleDelay", 0.0f, 0.0f, 10.0f, place);
    m.PlaysSound = Content::OptionalBool(o, "PlaysSound", false, place);
    m.SoundTime = FloatIn(o, "SoundTime", 0.0f, 0.0f, 10.0f, place);
    m.Sound = ClipList(o, "Sound", place);
    if (m.PlaysSound && m.Sound.empty()) Content::Fail(place, "Sound", "must list a sound when PlaysSound is set");
    m.PlaysMultiSound = Content::OptionalBool(o, "PlaysMultiSound", false, place);
    m.MultiSound = ClipList(o, "MultiSound", place);
    if (m.PlaysMultiSound && m.MultiSound.empty())
        Content::Fail(place, "MultiSound", "must list a sound when PlaysMultiSound is set");
    constexpr CameraPosition standard = CameraPosition::STANDARD;
    m.MoveCameraPosition1 = OptionalEnum(o, "MoveCameraPosition1", CAMERA_POSITION_NAMES, standard, place);
    m.MoveCameraPosition2 = OptionalEnum(o, "MoveCameraPosition2", CAMERA_POSITION_NAMES, standard, place);
    m.MoveCameraPosition2Time = FloatIn(o, "MoveCameraPosition2Time", 0.0f, 0.0f, 10.0f, place);
    if (o.contains("RampageMoveToTarget")) {
        const json& v = Content::RequireArray(o, "RampageMoveToTarget", place);
        if (v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); }))
            Content::Fail(place, "RampageMoveToTarget", "must be three numbers");
        m.RampageMoveToTarget = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    m.CameraRampageBackground = OptionalEnum(o, "CameraRampageBackground", RAMPAGE_BACKGROUND_NAMES,
                                             RampageBackground::NONE, place);
    m.MoveCameraEffect = OptionalEnum(o, "MoveCameraEffect", CAMERA_EFFECT_NAMES, CameraEffect::NONE, place);
    m.DefenceNegation = FloatIn(o, "DefenceNegation", 0.0f, 0.0f, 1.0f, place);
    m.CarryAfterShield = Content::OptionalBool(o, "CarryAfterShield", false, place);
    m.CoolDownDuration = IntIn(o, "CoolDownDuration", 0, 0, 10, place);
    if (m.AttackDamage == 0.0f && m.HealAmount == 0 && m.EffectOnMe.empty() && m.EffectOnOpponent.empty() &&
        m.CoinReward == 0)
        Content::Fail(place, "AttackDamage", "the move does nothing: no damage, heal, coins or effect");
    return m;
}

std::map<std::string, MoveInfo> ReadMoves(const std::filesystem::path& dir,
                                          const std::map<std::string, StatusEffect>& effects) {
    const char* file = MonsterContent::MOVES_FILE;
    json root = Content::LoadJson(dir, file);
    ContentPlace top{file, ""};
    CheckFields(root, {"Moves"}, top);
    const json& list = Content::RequireArray(root, "Moves", top);
    std::map<std::string, MoveInfo> moves;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentPlace place{file, "Moves[" + std::to_string(i) + "]"};
        MoveInfo move = ReadMove(list[i], effects, place);
        if (moves.contains(move.Id)) Content::Fail(place, "Id", "is used by an earlier move");
        moves.emplace(move.Id, std::move(move));
    }
    return moves;
}

// ---- species ----

const std::set<std::string> SPECIES_FIELDS = {
    "Id", "Description", "Type", "CharacterRarity", "Portrait", "Hatchable", "HatchScale", "eggCameraOffset",
    "MonsterToEvolveTo", "EvolutionLevel", "HealthCurve", "DefenceCurve", "AttackCurve", "SpeedCurve",
    "DammitTrellMaxLevel", "MaxLevel", "Moves", "RampageMove", "rampageLimit", "defaultAIController",
    "ModelPath", "Look"};

const std::set<std::string> LOOK_FIELDS = {"Body", "Head", "Limbs", "Crest", "Eyes", "Mouth", "Pattern", "Tail",
                                           "Height"};

using Look = MonsterLook;
constexpr EnumNames<Look::BodyShape, 5> BODY_NAMES{{"Round", "Pear", "Tall", "Wide", "Blob"}};
constexpr EnumNames<Look::HeadShape, 4> HEAD_NAMES{{"OnBody", "Round", "Wide", "Snout"}};
constexpr EnumNames<Look::LimbStyle, 5> LIMB_NAMES{{"Stubby", "Long", "Tentacles", "Winged", "FourLegged"}};
constexpr EnumNames<Look::CrestStyle, 7> CREST_NAMES{
    {"None", "Horns", "CurlyHorns", "Ears", "LongEars", "Spikes", "Antennae"}};
constexpr EnumNames<Look::EyeStyle, 5> EYE_NAMES{{"Two", "One", "Three", "Sleepy", "Angry"}};
constexpr EnumNames<Look::MouthStyle, 5> MOUTH_NAMES{{"Smile", "Fangs", "Grin", "Beak", "Open"}};
constexpr EnumNames<Look::PatternStyle, 5> PATTERN_NAMES{{"None", "Belly", "Spots", "Stripes", "Patches"}};
constexpr EnumNames<Look::TailStyle, 4> TAIL_NAMES{{"None", "Round", "Spiky", "Long"}};

MonsterLook ReadLook(const json& species, CharacterId id, MonsterType type, const ContentPlace& place) {
    const json& o = Content::RequireObject(species, "Look", place);
    CheckFields(o, LOOK_FIELDS, place);
    ContentPlace at{place.file, place.entry + " Look"};
    MonsterLook look;
    look.Body = RequiredEnum(o, "Body", BODY_NAMES, at);
    look.Head = RequiredEnum(o, "Head", HEAD_NAMES, at);
    look.Limbs = RequiredEnum(o, "Limbs", LIMB_NAMES, at);
    look.Crest = RequiredEnum(o, "Crest", CREST_NAMES, at);
    look.Eyes = RequiredEnum(o, "Eyes", EYE_NAMES, at);
    look.Mouth = RequiredEnum(o, "Mouth", MOUTH_NAMES, at);
    look.Pattern = RequiredEnum(o, "Pattern", PATTERN_NAMES, at);
    look.Tail = RequiredEnum(o, "Tail", TAIL_NAMES, at);
    look.Height = FloatIn(o, "Height", 2.2f, 1.0f, 5.0f, at);
    look.ColourType = static_cast<int>(type);
    look.Colors = PaletteFor(look.ColourType);
    look.Seed = static_cast<uint32_t>(id) * 2654435761u + 12345u;
    return look;
}

StatCurve ReadCurve(const json& species, const std::string& field, const ContentPlace& place) {
    const json& o = Content::RequireObject(species, field, place);
    CheckFields(o, {"x", "y"}, place);
    StatCurve c;
    c.x = Finite(Content::RequireFloat(o, "x", place), field + ".x", place);
    c.y = Finite(Content::RequireFloat(o, "y", place), field + ".y", place);
    if (c.x < 1.0f || c.y < c.x || c.y > 10000.0f)
        Content::Fail(place, field, "must rise from at least 1 (x) to at most 10000 (y)");
    return c;
}

AIControllerSettings ReadAI(const json& species, const ContentPlace& place) {
    const json& o = Content::RequireObject(species, "defaultAIController", place);
    CheckFields(o, {"Name", "Move1Priority", "Move2Priority", "Move3Priority", "Move4Priority", "HealThreshold"},
                place);
    AIControllerSettings ai;
    ai.Name = Content::RequireString(o, "Name", place);
    for (size_t i = 0; i < 4; ++i)
        ai.MovePriority[i] = FloatIn(o, "Move" + std::to_string(i + 1) + "Priority", 1.0f, 0.0f, 100.0f, place);
    ai.HealThreshold = FloatIn(o, "HealThreshold", 0.5f, 0.0f, 100000.0f, place);
    if (std::all_of(ai.MovePriority.begin(), ai.MovePriority.end(), [](float p) { return p == 0.0f; }))
        Content::Fail(place, "defaultAIController", "gives every move a weight of 0");
    return ai;
}

const MoveInfo& MoveRef(const json& value, const std::string& field, const std::map<std::string, MoveInfo>& moves,
                        const ContentPlace& place) {
    if (!value.is_string()) Content::Fail(place, field, "must name a move");
    auto it = moves.find(value.get<std::string>());
    if (it == moves.end()) Content::Fail(place, field, "\"" + value.get<std::string>() + "\" is not a move");
    return it->second;
}

MonsterBreed ReadSpecies(const json& o, const std::map<std::string, MoveInfo>& moves, ContentPlace& place) {
    MonsterBreed s;
    std::string idText = Content::RequireString(o, "Id", place);
    auto id = ParseCharacterId(idText);
    if (!id || *id == CharacterId::NOTACHARACTER) Content::Fail(place, "Id", "\"" + idText + "\" is not a species");
    s.Id = *id;
    place.entry += " (" + idText + ")";
    CheckFields(o, SPECIES_FIELDS, place);
    s.Description = Content::RequireString(o, "Description", place);
    std::string type = Content::RequireString(o, "Type", place);
    auto parsedType = ParseMonsterType(type);
    if (!parsedType) Content::Fail(place, "Type", "\"" + type + "\" is not a colour type");
    s.Type = *parsedType;
    std::string rarity = Content::RequireString(o, "CharacterRarity", place);
    auto parsedRarity = ParseRarity(rarity);
    if (!parsedRarity) Content::Fail(place, "CharacterRarity", "\"" + rarity + "\" is not a rarity");
    if (*parsedRarity == MonsterRarity::EXOTIC)
        Content::Fail(place, "CharacterRarity", "EXOTIC has no catalogue, so the species could never be found");
    s.CharacterRarity = *parsedRarity;
    s.Portrait = Content::OptionalString(o, "Portrait", "portraits/" + idText, place);
    s.Hatchable = Content::OptionalBool(o, "Hatchable", true, place);
    s.HatchScale = FloatIn(o, "HatchScale", 1.7f, 0.1f, 10.0f, place);
    s.eggCameraOffset = FloatIn(o, "eggCameraOffset", 0.67f, -10.0f, 10.0f, place);
    s.HealthCurve = ReadCurve(o, "HealthCurve", place);
    s.DefenceCurve = ReadCurve(o, "DefenceCurve", place);
    s.AttackCurve = ReadCurve(o, "AttackCurve", place);
    s.SpeedCurve = ReadCurve(o, "SpeedCurve", place);
    // A span is counted in levels too, so it stays within the same bound as the cap.
    s.DammitTrellMaxLevel = FloatIn(o, "DammitTrellMaxLevel", 25.0f, 1.0f,
                                    static_cast<float>(Monster::MAX_SANE_LEVEL), place);
    s.MaxLevel = IntIn(o, "MaxLevel", 20, 1, Monster::MAX_SANE_LEVEL, place);
    const json& moveList = Content::RequireArray(o, "Moves", place);
    if (moveList.size() != 4) Content::Fail(place, "Moves", "must name exactly four moves");
    for (size_t i = 0; i < 4; ++i) s.movePrefabs[i] = MoveRef(moveList[i], "Moves", moves, place);
    // Move 1 is the basic attack: the first-battle tutorial offers only it, and an AI with
    // every move cooling down falls back to it.
    if (s.movePrefabs[0].AttackDamage <= 0.0f || s.movePrefabs[0].CoolDownDuration != 0)
        Content::Fail(place, "Moves", "the first move must deal damage and have no cooldown");
    s.rampagePrefab = MoveRef(Content::Require(o, "RampageMove", place), "RampageMove", moves, place);
    if (s.rampagePrefab.AttackDamage <= 0.0f) Content::Fail(place, "RampageMove", "must deal damage");
    s.rampageLimit = FloatIn(o, "rampageLimit", 1.0f, 0.05f, 5.0f, place);
    // The meter is measured against MaxHealth; it needs at least one hit point at level 1.
    if (s.rampageLimit * s.HealthCurve.x < 1.0f)
        Content::Fail(place, "rampageLimit", "gives a rampage of less than 1 hit point at level 1");
    s.defaultAIControllerPrefab = ReadAI(o, place);
    s.ModelPath = Content::OptionalString(o, "ModelPath", "monsters/" + idText, place);
    s.Look = ReadLook(o, s.Id, s.Type, place);
    if (o.contains("MonsterToEvolveTo")) {
        std::string target = Content::RequireString(o, "MonsterToEvolveTo", place);
        auto targetId = ParseCharacterId(target);
        if (!targetId || *targetId == CharacterId::NOTACHARACTER || *targetId == s.Id)
            Content::Fail(place, "MonsterToEvolveTo", "\"" + target + "\" is not another species");
        s.MonsterToEvolveTo = *targetId;
        s.EvolutionLevel = IntIn(o, "EvolutionLevel", 0, 2, s.MaxLevel, place);
        if (!o.contains("EvolutionLevel")) Content::Fail(place, "EvolutionLevel", "is missing");
    } else if (o.contains("EvolutionLevel")) {
        Content::Fail(place, "EvolutionLevel", "is set but MonsterToEvolveTo is not");
    }
    return s;
}

// ---- rules over the whole catalogue ----

bool StunFree(const MonsterBreed& s) {
    return std::none_of(s.movePrefabs.begin(), s.movePrefabs.end(), [](const MoveInfo& m) { return m.StunsOpponent(); });
}

bool AnyHatchable(const MonsterContent& content, MonsterRarity rarity, const std::set<MonsterType>& types,
                  bool starter) {
    return std::any_of(content.Species.begin(), content.Species.end(), [&](const auto& s) {
        return s->Hatchable && s->CharacterRarity == rarity && types.contains(s->Type) && (!starter || StunFree(*s));
    });
}

std::string TypeList(const std::set<MonsterType>& types) {
    std::string text;
    for (MonsterType t : types) text += (text.empty() ? "" : ", ") + std::string(MonsterTypeName(t));
    return text;
}

// Every pool a hatch can draw from must have a species in it: the steered first hatches and
// the rarity rolls that follow them.
void CheckHatchPools(const MonsterContent& content) {
    ContentPlace place{MonsterContent::BREEDS_FILE, "Species"};
    const std::set<MonsterType> all = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN, MonsterType::YELLOW,
                                       MonsterType::PURPLE};
    const std::set<MonsterType> four = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN, MonsterType::YELLOW};
    for (MonsterType t : four)
        if (!AnyHatchable(content, MonsterRarity::COMMON, {t}, true))
            Content::Fail(place, "Hatchable",
                          "no hatchable COMMON " + std::string(MonsterTypeName(t)) + " species without a stunning move");
    auto secondType = [](MonsterType first) {
        switch (first) {
            case MonsterType::RED: return MonsterType::GREEN;
            case MonsterType::BLUE: return MonsterType::YELLOW;
            case MonsterType::GREEN: return MonsterType::RED;
            case MonsterType::YELLOW: return MonsterType::BLUE;
            case MonsterType::PURPLE: break;
        }
        return MonsterType::GREEN;
    };
    const MonsterRarity rarities[] = {MonsterRarity::COMMON, MonsterRarity::UNCOMMON, MonsterRarity::RARE,
                                      MonsterRarity::EPIC};
    for (MonsterType first : all) {
        if (!AnyHatchable(content, MonsterRarity::COMMON, {first}, true)) continue;  // cannot be hatched first
        MonsterType second = secondType(first);
        if (!AnyHatchable(content, MonsterRarity::COMMON, {second}, true))
            Content::Fail(place, "Hatchable", "no starter species for the second hatch of type " +
                                                  std::string(MonsterTypeName(second)));
        std::set<MonsterType> third = four;
        third.erase(first);
        third.erase(second);
        for (MonsterRarity r : rarities)
            if (!AnyHatchable(content, r, third, false))
                Content::Fail(place, "Hatchable", "no hatchable " + std::string(RarityName(r)) + " species of types " +
                                                      TypeList(third) + " for a third hatch");
    }
    for (MonsterRarity r : rarities)
        if (!AnyHatchable(content, r, all, false))
            Content::Fail(place, "Hatchable", "no hatchable " + std::string(RarityName(r)) + " species");
}

}  // namespace

const MonsterBreed* MonsterContent::Find(CharacterId id) const {
    for (const auto& s : Species)
        if (s->Id == id) return s.get();
    return nullptr;
}

MonsterContent LoadMonsterContent(const std::filesystem::path& contentDir, const std::vector<int32_t>& xpPerLevel) {
    // Entries past the one read at the highest possible cap describe levels no monster reaches.
    constexpr size_t XP_ENTRIES = static_cast<size_t>(Monster::MAX_SANE_LEVEL) + 2;
    if (xpPerLevel.size() > XP_ENTRIES)
        Content::Fail({ProgressionTables::FILE, "XPPerLevel"}, "XPPerLevel",
                      "has " + std::to_string(xpPerLevel.size()) + " entries; levels stop at " +
                          std::to_string(Monster::MAX_SANE_LEVEL) + ", so at most " +
                          std::to_string(XP_ENTRIES) + " are read");
    MonsterContent content;
    content.StatusEffects = ReadStatusEffects(contentDir);
    content.Moves = ReadMoves(contentDir, content.StatusEffects);

    const char* file = MonsterContent::BREEDS_FILE;
    json root = Content::LoadJson(contentDir, file);
    ContentPlace top{file, ""};
    CheckFields(root, {"Species"}, top);
    const json& list = Content::RequireArray(root, "Species", top);
    std::vector<std::shared_ptr<MonsterBreed>> byId(CHARACTER_ID_COUNT);
    std::vector<ContentPlace> places(CHARACTER_ID_COUNT);
    for (size_t i = 0; i < list.size(); ++i) {
        ContentPlace place{file, "Species[" + std::to_string(i) + "]"};
        auto species = std::make_shared<MonsterBreed>(ReadSpecies(list[i], content.Moves, place));
        auto index = static_cast<size_t>(species->Id);
        if (byId[index]) Content::Fail(place, "Id", "is used by an earlier species");
        // NextLevelXP is read at the cap too (a duplicate hatch fills the bar towards it).
        if (static_cast<size_t>(species->MaxLevel) + 2 > xpPerLevel.size())
            Content::Fail(place, "MaxLevel", "needs XPPerLevel up to index " + std::to_string(species->MaxLevel + 1) +
                                                 ", but the table has " + std::to_string(xpPerLevel.size()) + " entries");
        for (size_t j = 1; j < byId.size(); ++j)
            if (byId[j] && byId[j]->Look.SameShape(species->Look))
                Content::Fail(place, "Look", "has the same shape as " + std::string(CharacterIdName(byId[j]->Id)) + "'s");
        places[index] = place;
        byId[index] = std::move(species);
    }
    for (size_t i = 1; i < byId.size(); ++i)
        if (!byId[i])
            Content::Fail(top, "Species", "has no entry for " + std::string(CharacterIdName(static_cast<CharacterId>(i))));
    for (size_t i = 1; i < byId.size(); ++i) {
        const MonsterBreed& s = *byId[i];
        if (s.MonsterToEvolveTo == CharacterId::NOTACHARACTER) continue;
        const MonsterBreed& target = *byId[static_cast<size_t>(s.MonsterToEvolveTo)];
        // An evolved monster starts at the level it evolved at, which must be one it can hold.
        if (s.EvolutionLevel > target.MaxLevel)
            Content::Fail(places[i], "EvolutionLevel", "is above the level cap of " + std::string(CharacterIdName(target.Id)));
    }
    for (size_t i = 1; i < byId.size(); ++i) content.Species.push_back(std::move(byId[i]));
    CheckHatchPools(content);
    return content;
}

std::string ValidateMonsterContent(const std::filesystem::path& contentDir) {
    ProgressionTables tables = LoadProgressionTables(contentDir);
    MonsterContent content = LoadMonsterContent(contentDir, tables.XPPerLevel);
    return std::to_string(content.Species.size()) + " species, " + std::to_string(content.Moves.size()) + " moves, " +
           std::to_string(content.StatusEffects.size()) + " status effects";
}

Monster& CreateMonsterTemplate(Scene& scene, std::shared_ptr<const MonsterBreed> species, GameObject* parent) {
    std::string name(CharacterIdName(species->Id));
    GameObject& object = scene.CreateObject(name, parent);
    object.SetActive(false);
    return object.AddComponent<Monster>(std::move(species));
}

}  // namespace klonky
