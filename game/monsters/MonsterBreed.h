#pragma once
// A species (breed) as the content gives it: identity, type, rarity, stat curves, level cap, moves,
// rampage size, hatching and evolution, its default AI and its look. Shared, unchanged, by the
// template and every instance copied from it.
#include <array>
#include <string>

#include "game/art/MonsterLook.h"
#include "game/monsters/CharacterId.h"
#include "game/monsters/MonsterKinds.h"
#include "game/monsters/MoveInfo.h"

namespace klonky {

// A stat from level 1 (x) to level 1 + DammitTrellMaxLevel (y).
struct StatCurve {
    float x = 10.0f;
    float y = 100.0f;
};

// The default controller of an AI-controlled copy: weights of the four moves and the hit-point
// threshold under which a pure heal may be chosen. The battle's AI reads these.
struct AIControllerSettings {
    std::string Name;
    std::array<float, 4> MovePriority{1.0f, 1.0f, 1.0f, 1.0f};
    float HealThreshold = 0.5f;
};

struct MonsterBreed {
    CharacterId Id = CharacterId::NOTACHARACTER;
    std::string Description;
    MonsterType Type = MonsterType::RED;
    MonsterRarity CharacterRarity = MonsterRarity::COMMON;
    std::string Portrait;
    bool Hatchable = true;
    float HatchScale = 1.7f;
    float eggCameraOffset = 0.67f;
    CharacterId MonsterToEvolveTo = CharacterId::NOTACHARACTER;  // NOTACHARACTER: none
    int EvolutionLevel = 0;

    StatCurve HealthCurve;
    StatCurve DefenceCurve;
    StatCurve AttackCurve;
    StatCurve SpeedCurve;
    float DammitTrellMaxLevel = 25.0f;
    int MaxLevel = 20;

    std::array<MoveInfo, 4> movePrefabs;
    MoveInfo rampagePrefab;
    float rampageLimit = 1.0f;

    AIControllerSettings defaultAIControllerPrefab;
    std::string ModelPath;
    MonsterLook Look;  // shape parts from the content, colours from the type's palette
};

}  // namespace klonky
