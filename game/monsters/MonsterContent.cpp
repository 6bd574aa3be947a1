/*
 * Loads the monster catalogue from the content directory, checking every value as it is read and
 * the links between entries afterwards. The order is fixed by references: status effects come
 * first, moves look up their effects by name, and species look up their moves. Each reader fills
 * one record from a ContentObject and refuses fields it doesn't know. Rules that need more than
 * one species run only once all of them are held by id. The code after each Fail call relies on
 * that call not returning. A separate function turns a finished species into an inactive template
 * object in a scene.
 */
#include "game/monsters/MonsterContent.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/monsters/Monster.h"
#include "game/persistence/ProgressionTables.h"

namespace klonky {
namespace {

using nlohmann::json;

// Both bounds are themselves allowed. The fallback passes through the same check as a given value,
// so a default outside its own range would fail every object that leaves the field out.
float FloatIn(const ContentObject& o, std::string_view field, float fallback, float low,
              float high) {
    float value = o.Optional<float>(field, fallback);
    if (value < low || value > high)
        o.Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

int IntIn(const ContentObject& o, std::string_view field, int fallback, int low, int high) {
    int value = o.Optional<int32_t>(field, fallback);
    if (value < low || value > high)
        o.Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// ---- status effects ----

StatusEffect ReadStatusEffect(ContentObject& o) {
    StatusEffect e;
    // The name is read and set as the label before anything else, so the label is in place when a
    // later field fails.
    e.Name = o.Required<std::string>("Name");
    if (e.Name.empty()) o.Fail("Name", "must not be empty");
    o.Label(e.Name);
    o.RejectUnknownFields({"Name", "Duration", "Icon", "AttackModifier", "DefenceModifier",
                           "SpeedMultiplyer", "HealthChange", "DamageBlock", "CriticalHitModifier",
                           "Stun", "Sleep", "HealBlock", "Stackable", "EffectsToPlay",
                           "OpposingEffect", "IsNegative"});
    e.Duration = o.Optional<int32_t>("Duration", -1);
    // As 0 and everything below -1 are refused, -1 is the one negative duration a loaded effect
    // can have, and a test for it is enough to tell an endless effect.
    if (e.Duration == 0 || e.Duration < -1)
        o.Fail("Duration", "must be -1 (never runs out) or at least 1");
    e.Icon = o.Optional<std::string>("Icon", "");
    // The modifiers fall back to 1, neutral for a factor, while HealthChange and DamageBlock fall
    // back to 0, neutral for an amount. HealthChange is the one number in this group that may be
    // negative.
    e.AttackModifier = FloatIn(o, "AttackModifier", 1.0f, 0.0f, 10.0f);
    e.DefenceModifier = FloatIn(o, "DefenceModifier", 1.0f, 0.0f, 10.0f);
    e.SpeedMultiplyer = FloatIn(o, "SpeedMultiplyer", 1.0f, 0.0f, 10.0f);
    e.HealthChange = FloatIn(o, "HealthChange", 0.0f, -1.0f, 1.0f);
    e.DamageBlock = IntIn(o, "DamageBlock", 0, 0, 100000);
    e.CriticalHitModifier = FloatIn(o, "CriticalHitModifier", 1.0f, 0.0f, 10.0f);
    e.Stun = o.Optional<bool>("Stun", false);
    e.Sleep = o.Optional<bool>("Sleep", false);
    e.HealBlock = o.Optional<bool>("HealBlock", false);
    e.Stackable = o.Optional<bool>("Stackable", false);
    e.EffectsToPlay = o.EnumList("EffectsToPlay", ParseStatusEffects, "a known visual");
    // Only the name is kept here. Its partner may stand further down the file, so
    // ReadStatusEffects checks the link once all effects are in the map.
    e.OpposingEffect = o.Optional<std::string>("OpposingEffect", "");
    e.IsNegative = o.Optional<bool>("IsNegative", false);
    return e;
}

// Works in two passes: the first fills the map, the second checks the opposing pairs, which may
// point forwards. If A names B and B names A, both pass; if B names some C instead, the load fails
// at A.
std::map<std::string, StatusEffect> ReadStatusEffects(const std::filesystem::path& dir) {
    const char* file = MonsterContent::STATUS_EFFECTS_FILE;
    json document = Content::LoadJson(dir, file);
    ContentObject root(document, {file, ""});
    root.RejectUnknownFields({"StatusEffects"});
    std::map<std::string, StatusEffect> effects;
    // Kept in a variable because both passes walk it: the second needs the original objects so
    // that a bad link is reported against the entry that holds it.
    std::vector<ContentObject> entries = root.Objects("StatusEffects");
    for (ContentObject& o : entries) {
        StatusEffect e = ReadStatusEffect(o);
        if (effects.contains(e.Name)) o.Fail("Name", "is used by an earlier effect");
        // Passing e.Name beside std::move(e) is sound: the move is only a cast, and the pair
        // builds its key before it moves the effect into its value.
        effects.emplace(e.Name, std::move(e));
    }
    for (const ContentObject& o : entries) {
        // This lookup cannot miss, since the first pass stored an effect under the name of each
        // entry.
        const StatusEffect& e = effects.at(o.Required<std::string>("Name"));
        if (e.OpposingEffect.empty()) continue;
        auto other = effects.find(e.OpposingEffect);
        // The end test must come first, as the second half reads through the iterator. An effect
        // that names itself is refused too, although it would pass the check for naming back.
        if (other == effects.end() || other->first == e.Name)
            o.Fail("OpposingEffect", "\"" + e.OpposingEffect + "\" is not another status effect");
        // Cancelling works from whichever side comes second, so pairs must name each other.
        if (other->second.OpposingEffect != e.Name)
            o.Fail("OpposingEffect", "\"" + e.OpposingEffect + "\" does not name this effect back");
    }
    // These names are fixed in the code, so renaming or removing such an effect in the content
    // stops the load.
    for (const char* name : MonsterContent::REQUIRED_EFFECTS)
        if (!effects.contains(name))
            root.Fail("StatusEffects",
                      std::string("has no \"") + name + "\" effect, which the items use");
    return effects;
}

// ---- moves ----

MoveInfo ReadMove(ContentObject& o, const std::map<std::string, StatusEffect>& effects) {
    // Builds one move, checking fields that depend on each other as soon as both have been read.
    // Effect names are resolved against the map passed in, which must therefore be complete by
    // now.
    MoveInfo m;
    m.Id = o.Required<std::string>("Id");
    o.Label(m.Id);
    o.RejectUnknownFields({"Id",
                           "moveName",
                           "moveDesctiption",
                           "Icon",
                           "MoveTypeForUI",
                           "PlaysAnimation",
                           "AnimationName",
                           "MoveDuration",
                           "AttackDamage",
                           "LeaveAtLeastThisMuchHealth",
                           "Accuracy",
                           "CanCriticalHit",
                           "MultiHitChance",
                           "MultiHitMaxStrikes",
                           "SelfDamage",
                           "HealAmount",
                           "CoinReward",
                           "EffectOnMe",
                           "EffectOnMeProbability",
                           "EffectOnOpponent",
                           "EffectOnOpponentProbability",
                           "DelayMyEffect",
                           "MyEffectsToPlay",
                           "EnemyEffectsToPlay",
                           "AttackEffect",
                           "EnemyHitParticleDelay",
                           "PlaysSound",
                           "SoundTime",
                           "Sound",
                           "PlaysMultiSound",
                           "MultiSound",
                           "MoveCameraPosition1",
                           "MoveCameraPosition2",
                           "MoveCameraPosition2Time",
                           "RampageMoveToTarget",
                           "CameraRampageBackground",
                           "MoveCameraEffect",
                           "DefenceNegation",
                           "CarryAfterShield",
                           "CoolDownDuration"});
    m.moveName = o.Required<std::string>("moveName");
    if (m.moveName.empty()) o.Fail("moveName", "must not be empty");
    m.moveDesctiption = o.Required<std::string>("moveDesctiption");
    if (m.moveDesctiption.empty()) o.Fail("moveDesctiption", "must not be empty");
    m.Icon = o.Optional<std::string>("Icon", "");
    m.MoveTypeForUI = o.Enum("MoveTypeForUI", MOVE_TYPE_NAMES, "a known value");
    m.PlaysAnimation = o.Optional<bool>("PlaysAnimation", false);
    m.AnimationName = o.Optional<std::string>("AnimationName", "");
    // A switch without the thing it switches on is refused, but a name given while the switch is
    // off is accepted. PlaysSound and PlaysMultiSound follow the same rule with their lists.
    if (m.PlaysAnimation && m.AnimationName.empty())
        o.Fail("AnimationName", "must name the animation the move plays");
    m.MoveDuration = FloatIn(o, "MoveDuration", 2.0f, 0.1f, 10.0f);
    m.AttackDamage = FloatIn(o, "AttackDamage", 0.0f, 0.0f, 1000.0f);
    m.LeaveAtLeastThisMuchHealth = IntIn(o, "LeaveAtLeastThisMuchHealth", 0, 0, 100000);
    m.Accuracy = FloatIn(o, "Accuracy", 1.0f, 0.0f, 1.0f);
    m.CanCriticalHit = o.Optional<bool>("CanCriticalHit", true);
    m.MultiHitChance = FloatIn(o, "MultiHitChance", 0.0f, 0.0f, 1.0f);
    m.MultiHitMaxStrikes = IntIn(o, "MultiHitMaxStrikes", 1, 1, 10);
    // The strikes fall back to 1, so a move that sets only MultiHitChance, say to 0.3, fails here:
    // with at most one strike the chance could have no result.
    if (m.MultiHitChance > 0.0f && m.MultiHitMaxStrikes < 2)
        o.Fail("MultiHitMaxStrikes", "must be at least 2 when MultiHitChance is above 0");
    m.SelfDamage = FloatIn(o, "SelfDamage", 0.0f, 0.0f, 1.0f);
    m.HealAmount = IntIn(o, "HealAmount", 0, 0, 1000);
    m.CoinReward = IntIn(o, "CoinReward", 0, 0, 1000);
    m.EffectOnMe = o.ReferenceList("EffectOnMe", effects, "a status effect");
    m.EffectOnMeProbability = FloatIn(o, "EffectOnMeProbability", 1.0f, 0.0f, 1.0f);
    m.EffectOnOpponent = o.ReferenceList("EffectOnOpponent", effects, "a status effect");
    m.EffectOnOpponentProbability = FloatIn(o, "EffectOnOpponentProbability", 1.0f, 0.0f, 1.0f);
    m.DelayMyEffect = o.Optional<bool>("DelayMyEffect", false);
    m.MyEffectsToPlay = o.EnumList("MyEffectsToPlay", ParseStatusEffects, "a known visual");
    m.EnemyEffectsToPlay = o.EnumList("EnemyEffectsToPlay", ParseStatusEffects, "a known visual");
    // Unknown fields are refused inside each entry as well; otherwise a misspelt delay would
    // quietly become 0.
    for (const ContentObject& item : o.OptionalObjects("AttackEffect")) {
        item.RejectUnknownFields({"Effect", "delay"});
        MoveAttackEffect effect;
        effect.Effect = item.Enum("Effect", ATTACK_EFFECT_NAMES, "a known value");
        effect.delay = FloatIn(item, "delay", 0.0f, 0.0f, 10.0f);
        m.AttackEffect.push_back(effect);
    }
    m.EnemyHitParticleDelay = FloatIn(o, "EnemyHitParticleDelay", 0.0f, 0.0f, 10.0f);
    m.PlaysSound = o.Optional<bool>("PlaysSound", false);
    m.SoundTime = FloatIn(o, "SoundTime", 0.0f, 0.0f, 10.0f);
    m.Sound = o.EnumList("Sound", ClipFromName, "a known sound");
    if (m.PlaysSound && m.Sound.empty())
        o.Fail("Sound", "must list a sound when PlaysSound is set");
    m.PlaysMultiSound = o.Optional<bool>("PlaysMultiSound", false);
    m.MultiSound = o.EnumList("MultiSound", ClipFromName, "a known sound");
    if (m.PlaysMultiSound && m.MultiSound.empty())
        o.Fail("MultiSound", "must list a sound when PlaysMultiSound is set");
    constexpr CameraPosition standard = CameraPosition::STANDARD;
    m.MoveCameraPosition1 =
        o.OptionalEnum("MoveCameraPosition1", CAMERA_POSITION_NAMES, "a known value", standard);
    m.MoveCameraPosition2 =
        o.OptionalEnum("MoveCameraPosition2", CAMERA_POSITION_NAMES, "a known value", standard);
    m.MoveCameraPosition2Time = FloatIn(o, "MoveCameraPosition2Time", 0.0f, 0.0f, 10.0f);
    // Without this field the move keeps the default that MoveInfo itself gives, whereas most
    // optional fields here state their fallback at the call.
    if (o.Has("RampageMoveToTarget")) {
        auto [x, y, z] = o.Numbers<3>("RampageMoveToTarget");
        m.RampageMoveToTarget = {x, y, z};
    }
    m.CameraRampageBackground = o.OptionalEnum("CameraRampageBackground", RAMPAGE_BACKGROUND_NAMES,
                                               "a known value", RampageBackground::NONE);
    m.MoveCameraEffect = o.OptionalEnum("MoveCameraEffect", CAMERA_EFFECT_NAMES, "a known value",
                                        CameraEffect::NONE);
    m.DefenceNegation = FloatIn(o, "DefenceNegation", 0.0f, 0.0f, 1.0f);
    m.CarryAfterShield = o.Optional<bool>("CarryAfterShield", false);
    m.CoolDownDuration = IntIn(o, "CoolDownDuration", 0, 0, 10);
    // Comparing floats with exactly 0 works because 0 is both the fallback and the lowest value
    // allowed. SelfDamage, sounds and visuals don't count as doing something: a move with only
    // SelfDamage 0.2 is refused.
    if (m.AttackDamage == 0.0f && m.HealAmount == 0 && m.EffectOnMe.empty() &&
        m.EffectOnOpponent.empty() && m.CoinReward == 0)
        o.Fail("AttackDamage", "the move does nothing: no damage, heal, coins or effect");
    return m;
}

// The map is keyed by Id because species name their moves that way. A repeated Id has to be caught
// by hand: emplace leaves an existing entry alone and would drop the later move without a word.
std::map<std::string, MoveInfo> ReadMoves(const std::filesystem::path& dir,
                                          const std::map<std::string, StatusEffect>& effects) {
    const char* file = MonsterContent::MOVES_FILE;
    json document = Content::LoadJson(dir, file);
    ContentObject root(document, {file, ""});
    root.RejectUnknownFields({"Moves"});
    std::map<std::string, MoveInfo> moves;
    for (ContentObject& o : root.Objects("Moves")) {
        MoveInfo move = ReadMove(o, effects);
        if (moves.contains(move.Id)) o.Fail("Id", "is used by an earlier move");
        moves.emplace(move.Id, std::move(move));
    }
    return moves;
}

// ---- species ----

using Look = MonsterLook;
// These tables hold names and no values, so a name stands for the enumerator at its position.
// Reordering a table or its enum alone would change the look of existing species; the spellings
// are those the content must use.
constexpr EnumNames<Look::BodyShape, 5> BODY_NAMES{{"Round", "Pear", "Tall", "Wide", "Blob"}};
constexpr EnumNames<Look::HeadShape, 4> HEAD_NAMES{{"OnBody", "Round", "Wide", "Snout"}};
constexpr EnumNames<Look::LimbStyle, 5> LIMB_NAMES{
    {"Stubby", "Long", "Tentacles", "Winged", "FourLegged"}};
constexpr EnumNames<Look::CrestStyle, 7> CREST_NAMES{
    {"None", "Horns", "CurlyHorns", "Ears", "LongEars", "Spikes", "Antennae"}};
constexpr EnumNames<Look::EyeStyle, 6> EYE_NAMES{
    {"Two", "One", "Three", "Sleepy", "Angry", "Slit"}};
constexpr EnumNames<Look::MouthStyle, 6> MOUTH_NAMES{
    {"Smile", "Fangs", "Grin", "Beak", "Open", "Tusks"}};
constexpr EnumNames<Look::PatternStyle, 7> PATTERN_NAMES{
    {"None", "Belly", "Spots", "Stripes", "Patches", "Mask", "Bands"}};
constexpr EnumNames<Look::TailStyle, 4> TAIL_NAMES{{"None", "Round", "Spiky", "Long"}};

// Only shape and height come from the content. Colour type, palette, grandeur and seed are derived
// from the species' type, rarity and id, and setting them in the content fails as an unknown
// field.
MonsterLook ReadLook(const ContentObject& o, CharacterId id, MonsterType type,
                     MonsterRarity rarity) {
    o.RejectUnknownFields(
        {"Body", "Head", "Limbs", "Crest", "Eyes", "Mouth", "Pattern", "Second", "Tail", "Height"});
    MonsterLook look;
    look.Body = o.Enum("Body", BODY_NAMES, "a known value");
    look.Head = o.Enum("Head", HEAD_NAMES, "a known value");
    look.Limbs = o.Enum("Limbs", LIMB_NAMES, "a known value");
    look.Crest = o.Enum("Crest", CREST_NAMES, "a known value");
    look.Eyes = o.Enum("Eyes", EYE_NAMES, "a known value");
    look.Mouth = o.Enum("Mouth", MOUTH_NAMES, "a known value");
    look.Pattern = o.Enum("Pattern", PATTERN_NAMES, "a known value");
    look.Tail = o.Enum("Tail", TAIL_NAMES, "a known value");
    look.Height = FloatIn(o, "Height", 2.2f, 1.0f, 5.0f);
    look.ColourType = static_cast<int>(type);
    look.Colors = PaletteFor(look.ColourType);
    look.Second = o.Enum("Second", SecondColourNamed, "a known second colour");
    look.Grandeur = static_cast<int>(rarity);
    // Depends on the id alone, so a species gets the same seed on every load. The unsigned product
    // wraps modulo 2^32: id 1 gives 2654448106, id 2 gives 1013916571. As the multiplier is odd,
    // different ids never share a seed.
    look.Seed = static_cast<uint32_t>(id) * 2654435761u + 12345u;
    return look;
}

// Range errors are raised on the species, not on the curve object, so that they name the curve at
// fault. Equal ends pass, giving a flat stat: 10 to 100 and 50 to 50 are accepted, 50 to 40 is
// not. Bounding y also bounds x, which can't exceed it.
StatCurve ReadCurve(const ContentObject& species, const std::string& field) {
    ContentObject o = species.Object(field);
    o.RejectUnknownFields({"x", "y"});
    StatCurve c;
    c.x = o.Required<float>("x");
    c.y = o.Required<float>("y");
    if (c.x < 1.0f || c.y < c.x || c.y > 10000.0f)
        species.Fail(field, "must rise from at least 1 (x) to at most 10000 (y)");
    return c;
}

AIControllerSettings ReadAI(const ContentObject& species) {
    ContentObject o = species.Object("defaultAIController");
    o.RejectUnknownFields({"Name", "Move1Priority", "Move2Priority", "Move3Priority",
                           "Move4Priority", "HealThreshold"});
    AIControllerSettings ai;
    ai.Name = o.Required<std::string>("Name");
    // Field names count from 1 and the array from 0: i = 0 reads Move1Priority. The weights are
    // matched to the species' Moves by position, so reordering that list means reordering these.
    for (size_t i = 0; i < 4; ++i)
        ai.MovePriority[i] =
            FloatIn(o, "Move" + std::to_string(i + 1) + "Priority", 1.0f, 0.0f, 100.0f);
    ai.HealThreshold = FloatIn(o, "HealThreshold", 0.5f, 0.0f, 100000.0f);
    // One weight above 0 is enough, as in 0, 0, 1, 0. An omitted weight falls back to 1, so this
    // fails only when all four are written as 0.
    if (std::all_of(ai.MovePriority.begin(), ai.MovePriority.end(),
                    [](float p) { return p == 0.0f; }))
        species.Fail("defaultAIController", "gives every move a weight of 0");
    return ai;
}

// NOTACHARACTER is the empty slot, never a species of its own.
std::optional<CharacterId> ParseSpecies(std::string_view name) {
    auto id = ParseCharacterId(name);
    // An empty result doesn't equal NOTACHARACTER and is passed on as it is, so the caller refuses
    // an unknown name and the empty slot in the same way.
    if (id == CharacterId::NOTACHARACTER) return std::nullopt;
    return id;
}

// Checks what can be judged from one species and the moves. Duplicate ids, shared shapes, the XP
// table and the evolution target's cap are left to LoadMonsterContent, which sees the other
// species.
MonsterBreed ReadSpecies(ContentObject& o, const std::map<std::string, MoveInfo>& moves) {
    MonsterBreed s;
    s.Id = o.Enum("Id", ParseSpecies, "a species");
    // This text is the label and also the tail of the default Portrait and ModelPath, so renaming
    // an id moves the default asset paths with it.
    std::string idText(CharacterIdName(s.Id));
    o.Label(idText);
    o.RejectUnknownFields({"Id",
                           "Description",
                           "Type",
                           "CharacterRarity",
                           "Portrait",
                           "Hatchable",
                           "HatchScale",
                           "eggCameraOffset",
                           "MonsterToEvolveTo",
                           "EvolutionLevel",
                           "HealthCurve",
                           "DefenceCurve",
                           "AttackCurve",
                           "SpeedCurve",
                           "DammitTrellMaxLevel",
                           "MaxLevel",
                           "Moves",
                           "RampageMove",
                           "rampageLimit",
                           "defaultAIController",
                           "ModelPath",
                           "Look"});
    s.Description = o.Required<std::string>("Description");
    s.Type = o.Enum("Type", ParseMonsterType, "a colour type");
    s.CharacterRarity = o.Enum("CharacterRarity", ParseRarity, "a rarity");
    if (s.CharacterRarity == MonsterRarity::EXOTIC)
        o.Fail("CharacterRarity", "EXOTIC has no catalogue, so the species could never be found");
    s.Portrait = o.Optional<std::string>("Portrait", "portraits/" + idText);
    s.Hatchable = o.Optional<bool>("Hatchable", true);
    s.HatchScale = FloatIn(o, "HatchScale", 1.7f, 0.1f, 10.0f);
    s.eggCameraOffset = FloatIn(o, "eggCameraOffset", 0.67f, -10.0f, 10.0f);
    s.HealthCurve = ReadCurve(o, "HealthCurve");
    s.DefenceCurve = ReadCurve(o, "DefenceCurve");
    s.AttackCurve = ReadCurve(o, "AttackCurve");
    s.SpeedCurve = ReadCurve(o, "SpeedCurve");
    // A span is counted in levels too, so it stays within the same bound as the cap.
    s.DammitTrellMaxLevel =
        FloatIn(o, "DammitTrellMaxLevel", 25.0f, 1.0f, static_cast<float>(Monster::MAX_SANE_LEVEL));
    s.MaxLevel = IntIn(o, "MaxLevel", 20, 1, Monster::MAX_SANE_LEVEL);
    // The size must be checked before the copy below, which writes into a four-element array
    // without looking at its bounds: a fifth name would write past the end, and a missing one
    // would leave a blank move.
    if (o.List("Moves").size() != 4) o.Fail("Moves", "must name exactly four moves");
    std::vector<MoveInfo> moveList = o.ReferenceList("Moves", moves, "a move");
    std::copy(moveList.begin(), moveList.end(), s.movePrefabs.begin());
    // Move 1 is the basic attack: the first-battle tutorial offers only it, and an AI with
    // every move cooling down falls back to it.
    if (s.movePrefabs[0].AttackDamage <= 0.0f || s.movePrefabs[0].CoolDownDuration != 0)
        o.Fail("Moves", "the first move must deal damage and have no cooldown");
    s.rampagePrefab = o.Reference("RampageMove", moves, "a move");
    if (s.rampagePrefab.AttackDamage <= 0.0f) o.Fail("RampageMove", "must deal damage");
    // Read after HealthCurve because the next check multiplies the two. At level 1 health is the
    // curve's x, so a limit of 0.05 with x = 10 gives 0.5 and fails, while x = 30 gives 1.5 and
    // passes.
    s.rampageLimit = FloatIn(o, "rampageLimit", 1.0f, 0.05f, 5.0f);
    // The meter is measured against MaxHealth; it needs at least one hit point at level 1.
    if (s.rampageLimit * s.HealthCurve.x < 1.0f)
        o.Fail("rampageLimit", "gives a rampage of less than 1 hit point at level 1");
    s.defaultAIControllerPrefab = ReadAI(o);
    s.ModelPath = o.Optional<std::string>("ModelPath", "monsters/" + idText);
    // Needs the id, type and rarity, so it has to stay after those three are read.
    s.Look = ReadLook(o.Object("Look"), s.Id, s.Type, s.CharacterRarity);
    if (o.Has("MonsterToEvolveTo")) {
        s.MonsterToEvolveTo = o.Enum("MonsterToEvolveTo", ParseSpecies, "another species");
        if (s.MonsterToEvolveTo == s.Id)
            o.Fail("MonsterToEvolveTo", "\"" + idText + "\" is not another species");
        if (!o.Has("EvolutionLevel")) o.Fail("EvolutionLevel", "is missing");
        // The fallback of 0 lies outside the range but is never used, as the field is known to be
        // present. Evolution can't happen at level 1; a species with MaxLevel 1 has no valid value
        // here and so cannot evolve.
        s.EvolutionLevel = IntIn(o, "EvolutionLevel", 0, 2, s.MaxLevel);
    } else if (o.Has("EvolutionLevel")) {
        o.Fail("EvolutionLevel", "is set but MonsterToEvolveTo is not");
    }
    return s;
}

// ---- rules over the whole catalogue ----

bool StunFree(const MonsterBreed& s) {
    // Looks at the four ordinary moves only: a stunning rampage doesn't rule a species out as a
    // starter.
    return std::none_of(s.movePrefabs.begin(), s.movePrefabs.end(),
                        [](const MoveInfo& m) { return m.StunsOpponent(); });
}

// One match is enough. The types are alternatives, not a list to be covered, and starter adds the
// demand for no stunning move.
bool AnyHatchable(const MonsterContent& content, MonsterRarity rarity,
                  const std::set<MonsterType>& types, bool starter) {
    return std::any_of(content.Species.begin(), content.Species.end(), [&](const auto& s) {
        return s->Hatchable && s->CharacterRarity == rarity && types.contains(s->Type) &&
               (!starter || StunFree(*s));
    });
}

std::string TypeList(const std::set<MonsterType>& types) {
    std::string text;
    for (MonsterType t : types)
        text += (text.empty() ? "" : ", ") + std::string(MonsterTypeName(t));
    return text;
}

// Every pool a hatch can draw from must have a species in it: the steered first hatches and
// the rarity rolls that follow them.
void CheckHatchPools(const MonsterContent& content) {
    // Failures point at the species list as a whole, since an empty pool is no single entry's
    // fault.
    ContentPlace place{MonsterContent::BREEDS_FILE, "Species"};
    const std::set<MonsterType> all = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN,
                                       MonsterType::YELLOW, MonsterType::PURPLE};
    const std::set<MonsterType> four = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN,
                                        MonsterType::YELLOW};
    // PURPLE is left out, so the content need not offer a purple starter. The next loop still
    // checks what would follow one if it exists.
    for (MonsterType t : four)
        if (!AnyHatchable(content, MonsterRarity::COMMON, {t}, true))
            Content::Fail(place, "Hatchable",
                          "no hatchable COMMON " + std::string(MonsterTypeName(t)) +
                              " species without a stunning move");
    const MonsterRarity rarities[] = {MonsterRarity::COMMON, MonsterRarity::UNCOMMON,
                                      MonsterRarity::RARE, MonsterRarity::EPIC};
    for (MonsterType first : all) {
        // The loop above has already proved a starter for the other four types, so only PURPLE can
        // be skipped here.
        if (!AnyHatchable(content, MonsterRarity::COMMON, {first}, true))
            continue;  // cannot be hatched first
        MonsterType second = SecondHatchType(first);
        if (!AnyHatchable(content, MonsterRarity::COMMON, {second}, true))
            Content::Fail(place, "Hatchable",
                          "no starter species for the second hatch of type " +
                              std::string(MonsterTypeName(second)));
        // A third hatch avoids the types of the first two. If they were RED and BLUE, GREEN and
        // YELLOW remain, and each rarity needs a species of either one. Erasing a type that isn't
        // in the set, such as PURPLE, does nothing. The stun rule no longer applies.
        std::set<MonsterType> third = four;
        third.erase(first);
        third.erase(second);
        for (MonsterRarity r : rarities)
            if (!AnyHatchable(content, r, third, false))
                Content::Fail(place, "Hatchable",
                              "no hatchable " + std::string(RarityName(r)) + " species of types " +
                                  TypeList(third) + " for a third hatch");
    }
    for (MonsterRarity r : rarities)
        if (!AnyHatchable(content, r, all, false))
            Content::Fail(place, "Hatchable",
                          "no hatchable " + std::string(RarityName(r)) + " species");
}

}  // namespace

// The pointer is borrowed from the catalogue's shared entry, so it must not be deleted or outlive
// the last owner. NOTACHARACTER finds nothing in loaded content, and callers have to handle null.
const MonsterBreed* MonsterContent::Find(CharacterId id) const {
    for (const auto& s : Species)
        if (s->Id == id) return s.get();
    return nullptr;
}

MonsterContent LoadMonsterContent(const std::filesystem::path& contentDir,
                                  const std::vector<int32_t>& xpPerLevel) {
    // Entries past the one read at the highest possible cap describe levels no monster reaches.
    constexpr size_t XP_ENTRIES = static_cast<size_t>(Monster::MAX_SANE_LEVEL) + 2;
    // The XP table is checked from both sides. It may hold at most 1002 entries, as a cap of 1000
    // reads index 1001; below, each species needs MaxLevel + 2 entries, so a cap of 20 needs 22.
    if (xpPerLevel.size() > XP_ENTRIES)
        Content::Fail({ProgressionTables::FILE, "XPPerLevel"}, "XPPerLevel",
                      "has " + std::to_string(xpPerLevel.size()) + " entries; levels stop at " +
                          std::to_string(Monster::MAX_SANE_LEVEL) + ", so at most " +
                          std::to_string(XP_ENTRIES) + " are read");
    MonsterContent content;
    content.StatusEffects = ReadStatusEffects(contentDir);
    content.Moves = ReadMoves(contentDir, content.StatusEffects);

    const char* file = MonsterContent::BREEDS_FILE;
    json document = Content::LoadJson(contentDir, file);
    ContentObject root(document, {file, ""});
    root.RejectUnknownFields({"Species"});
    // Slots are indexed by id. Slot 0 belongs to NOTACHARACTER, which ParseSpecies refuses, so it
    // stays empty and the loops below start at 1.
    std::vector<std::shared_ptr<MonsterBreed>> byId(CHARACTER_ID_COUNT);
    std::vector<ContentPlace> places(CHARACTER_ID_COUNT);
    for (ContentObject& o : root.Objects("Species")) {
        auto species = std::make_shared<MonsterBreed>(ReadSpecies(o, content.Moves));
        auto index = static_cast<size_t>(species->Id);
        if (byId[index]) o.Fail("Id", "is used by an earlier species");
        // NextLevelXP is read at the cap too (a duplicate hatch fills the bar towards it).
        if (static_cast<size_t>(species->MaxLevel) + 2 > xpPerLevel.size())
            o.Fail("MaxLevel", "needs XPPerLevel up to index " +
                                   std::to_string(species->MaxLevel + 1) + ", but the table has " +
                                   std::to_string(xpPerLevel.size()) + " entries");
        // Compares with the species read so far, and so covers each pair once whatever the file
        // order. It must run before this species is stored, or it would match itself.
        for (size_t j = 1; j < byId.size(); ++j)
            if (byId[j] && byId[j]->Look.SameShape(species->Look))
                o.Fail("Look",
                       "has the same shape as " + std::string(CharacterIdName(byId[j]->Id)) + "'s");
        // The place is kept because the evolution check runs after this loop, when the entry's
        // object is gone.
        places[index] = o.Place();
        byId[index] = std::move(species);
    }
    // Each id in the enum needs an entry, so adding an id means adding its species. The loops that
    // follow depend on this, as they dereference each slot without a test.
    for (size_t i = 1; i < byId.size(); ++i)
        if (!byId[i])
            root.Fail("Species", "has no entry for " +
                                     std::string(CharacterIdName(static_cast<CharacterId>(i))));
    // Waits until all species are read, since a target may come later in the file. Evolving at
    // level 16 into a species capped at 15 fails; equal levels pass.
    for (size_t i = 1; i < byId.size(); ++i) {
        const MonsterBreed& s = *byId[i];
        if (s.MonsterToEvolveTo == CharacterId::NOTACHARACTER) continue;
        const MonsterBreed& target = *byId[static_cast<size_t>(s.MonsterToEvolveTo)];
        // An evolved monster starts at the level it evolved at, which must be one it can hold.
        if (s.EvolutionLevel > target.MaxLevel)
            Content::Fail(places[i], "EvolutionLevel",
                          "is above the level cap of " + std::string(CharacterIdName(target.Id)));
    }
    // Leaves the catalogue in id order, not file order, with id n at position n - 1. The slots are
    // empty afterwards, so nothing below may use byId; the hatch check reads content.Species and
    // must follow this.
    for (size_t i = 1; i < byId.size(); ++i) content.Species.push_back(std::move(byId[i]));
    CheckHatchPools(content);
    return content;
}

std::string ValidateMonsterContent(const std::filesystem::path& contentDir) {
    // The progression tables are loaded first because the species caps are checked against their
    // XP list. The catalogue is dropped on return; only its summary is passed back.
    ProgressionTables tables = LoadProgressionTables(contentDir);
    return DescribeMonsterContent(LoadMonsterContent(contentDir, tables.XPPerLevel));
}

std::string DescribeMonsterContent(const MonsterContent& content) {
    return std::to_string(content.Species.size()) + " species, " +
           std::to_string(content.Moves.size()) + " moves, " +
           std::to_string(content.StatusEffects.size()) + " status effects";
}

// The object is switched off before the component is added, so the Monster is never attached to an
// active object. The name is taken first because the species pointer is moved away in the last
// line.
Monster& CreateMonsterTemplate(Scene& scene, std::shared_ptr<const MonsterBreed> species,
                               GameObject* parent) {
    std::string name(CharacterIdName(species->Id));
    GameObject& object = scene.CreateObject(name, parent);
    object.SetActive(false);
    return object.AddComponent<Monster>(std::move(species));
}

}  // namespace klonky
