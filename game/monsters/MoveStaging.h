#pragma once
// How a move is staged: camera placements and shakes, the rampage backdrop, the attack effects
// fired during the move, and the move's kind on the move buttons. The camera and the stage
// that play these out live with the battle; the move only names them.
#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"

namespace klonky {

enum class CameraPosition {
    STANDARD = 0,
    STAGE_RIGHT = 1,
    PLAYER_MONSTER_FRONT = 2,
    ENEMY_MONSTER_FRONT = 3,
    PLAYER_MONSTER_CAMERA = 4,
    ENEMY_MONSTER_CAMERA = 5,
    TRAINING = 6,
};
inline constexpr EnumNames<CameraPosition, 7> CAMERA_POSITION_NAMES{
    {"STANDARD", "STAGE_RIGHT", "PLAYER_MONSTER_FRONT", "ENEMY_MONSTER_FRONT",
     "PLAYER_MONSTER_CAMERA", "ENEMY_MONSTER_CAMERA", "TRAINING"}};

enum class CameraEffect { NONE = 0, SHAKE = 1, SHAKE_BIG = 2 };
inline constexpr EnumNames<CameraEffect, 3> CAMERA_EFFECT_NAMES{{"NONE", "SHAKE", "SHAKE_BIG"}};

enum class RampageBackground { NONE = 0, MONSTER_TYPE = 1 };
inline constexpr EnumNames<RampageBackground, 2> RAMPAGE_BACKGROUND_NAMES{{"NONE", "MONSTER_TYPE"}};

enum class AttackEffects {
    NONE = 0,
    RAMPAGE_CHARGE,
    FAST_LINES,
    FIREWORK,
    GROUND_SMASH,
    GROUND_SMASH_DOUBLE,
    PARTICLES,
    PUNCH,
    SLASH,
    SLASH_DOUBLE,
    SLASH_MULTI,
    SOUND_WAVES,
    SPIN,
    TEETH,
    TEETH_MULTI,
    WHIRLWIND,
    THROW_FIRE,
    RAIN_FIRE,
    MUD_BEAM,
    ELEPHANT_WATER,
    RAIN_COINS,
    MUD_SLIDE,
};
inline constexpr EnumNames<AttackEffects, 22> ATTACK_EFFECT_NAMES{
    {"NONE",         "RAMPAGE_CHARGE", "FAST_LINES",
     "FIREWORK",     "GROUND_SMASH",   "GROUND_SMASH_DOUBLE",
     "PARTICLES",    "PUNCH",          "SLASH",
     "SLASH_DOUBLE", "SLASH_MULTI",    "SOUND_WAVES",
     "SPIN",         "TEETH",          "TEETH_MULTI",
     "WHIRLWIND",    "THROW_FIRE",     "RAIN_FIRE",
     "MUD_BEAM",     "ELEPHANT_WATER", "RAIN_COINS",
     "MUD_SLIDE"}};

enum class MoveType { BASIC_ATTACK = 0, STRONG_ATTACK = 1, STAT_CHANGE = 2, POISON = 3, HEAL = 4 };
inline constexpr EnumNames<MoveType, 5> MOVE_TYPE_NAMES{
    {"BASIC_ATTACK", "STRONG_ATTACK", "STAT_CHANGE", "POISON", "HEAL"}};

// One attack effect of a move, fired `delay` seconds after the move starts.
struct MoveAttackEffect {
    AttackEffects Effect = AttackEffects::NONE;
    float delay = 0.0f;
};

}  // namespace klonky
