/*
 * Plays one battle move as a coroutine that stretches over many frames, for either side.
 * PerformMove is the core: PerformRampage hands it the monster's rampage move, and the AI's turn
 * goes through the battle screen's controller instead. The helpers above it write log lines, pick
 * sounds, and run visuals and timed attack effects, some awaited and some left running beside the
 * move. Battle rolls come from one shared random stream, so the order and number of draws decide
 * how a seeded battle goes. Log, audio, camera, stage and effect player are each tested before
 * use, so a bare battle runs the same rules.
 */
#include "game/battle/PerformMove.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/AttackEffectPlayer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleStage.h"
#include "game/battle/EnemyAI.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Saturating.h"
#include "game/monsters/StatusEffectManager.h"
#include "game/persistence/SaveData.h"
#include "game/shell/AudioManager.h"

namespace klonky {
namespace {

// The colour holds for the text that follows it, which is why callers put WHITE_COLOR right after
// the name.
std::string_view SideColour(const Monster& monster) {
    return monster.IsEnemy() ? BattleLog::ENEMY_COLOR : BattleLog::CHARACTER_NAME_COLOR;
}

// The parts are views, some into temporary strings such as a formatted number, so they are joined
// into an owned string before the call returns.
void WriteLine(std::initializer_list<std::string_view> parts) {
    BattleLog* log = BattleLog::Instance();
    if (!log) return;
    std::string line;
    for (std::string_view part : parts) line += part;
    log->SetNextLine(line);
}

// Extends the newest log line instead of starting one, so call order decides where the text lands:
// damage must be appended before another WriteLine.
void AppendLine(std::initializer_list<std::string_view> parts) {
    BattleLog* log = BattleLog::Instance();
    if (!log) return;
    std::string text;
    for (std::string_view part : parts) text += part;
    log->AppendLastLine(text);
}

// A damage of 12 adds " (-12)" to the line announcing the move. The log is tested here as well, so
// no text is built without one.
void AppendDamage(int damage) {
    if (BattleLog::Instance())
        AppendLine(
            {BattleLog::WHITE_COLOR, BattleLog::DAMAGE_COLOR, " (-", std::to_string(damage), ")"});
}

// Sound picks are cosmetic: they never touch the battle's rolls.
void PlayRandomClip(const std::vector<SoundClip>& clips) {
    if (clips.empty()) return;
    SoundClip clip = clips[Random::Cosmetic().Pick(clips.size())];
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

// Each visual but the last is awaited; the last plays on while the move goes on.
Routine PlayVisuals(StatusEffectManager& manager, const std::vector<StatusEffects>& visuals,
                    MonsterView* material) {
    // With three visuals the first two run one after the other, and the third is started on the
    // manager so the caller resumes without waiting for it.
    for (size_t i = 0; i < visuals.size(); ++i) {
        if (i + 1 < visuals.size())
            co_await manager.PlayStatusEffect(visuals[i], material);
        else
            manager.StartRoutine(manager.PlayStatusEffect(visuals[i], material));
    }
}

// A plain function, not a coroutine: it lets callers await the result without testing for a
// manager or for an empty list themselves.
Routine PlayVisualsIfAny(StatusEffectManager* manager, const std::vector<StatusEffects>& visuals,
                         MonsterView* material) {
    if (!manager || visuals.empty()) return {};
    return PlayVisuals(*manager, visuals, material);
}

// Each run keeps its own record of what it fired: the strikes of a multi-hit overlap, and
// one strike's start must not make another fire its effects again.
Routine RunAttackEffects(Monster& monster, const MoveInfo& move, AttackEffectPlayer& player) {
    // The list is taken once, and later frames read this local instead of going back to the move.
    const SharedList<MoveAttackEffect> effects = move.AttackEffect;
    std::vector<bool> played(effects.size(), false);
    float end = 0.0f;
    for (const MoveAttackEffect& entry : effects) end = std::max(end, entry.delay);
    float t = 0.0f;
    // The loop ends only once t is beyond the longest delay, and an entry fires when its delay is
    // strictly below t, so none is left out. With a delay of 0.5 and frames of 0.25, the passes at
    // 0.25 and 0.5 do nothing and the one at 0.75 fires it.
    while (t <= end) {
        t += Time::DeltaTime();
        for (size_t i = 0; i < effects.size(); ++i) {
            const MoveAttackEffect& entry = effects[i];
            if (played[i] || !(entry.delay < t)) continue;
            played[i] = true;
            std::optional<AttackEffectMount> mount;
            // Only effects fired from the mouth get a mount; the rest are passed an empty one.
            if (AttackEffectPlayer::FiredFromMouth(entry.Effect))
                mount = AttackEffectMount{monster.View().MouthAttachPoint()};
            player.Fire(entry.Effect, mount);
        }
        co_await NextFrame();
    }
}

// Without a player nothing can fire, so nothing needs to run.
void StartAttackEffects(Monster& monster, MoveInfo& move, AttackEffectPlayer* player) {
    if (player && !move.AttackEffect.empty())
        monster.StartRoutine(RunAttackEffects(monster, move, *player));
}

GameObject* CameraTargetOf(Monster& monster) {
    return monster.gameObject().Child("CameraTarget");
}

void ShowParticles(const MoveInfo& move, bool shown) {
    if (move.EnemyHitParticleSystem) move.EnemyHitParticleSystem->SetActive(shown);
}

// Shared by a lost turn and a played one, so status effects are processed either way and the
// move's particles never stay on into the next turn.
void EndOfTurn(Monster& monster, const MoveInfo& move) {
    monster.ProcessStatusEffects();
    ShowParticles(move, false);
}

// The messages go to the log before the effect is awaited, so the text is not held back by it. The
// list is held by reference and must outlive the routine.
Routine ApplyEffects(Monster& monster, const std::vector<StatusEffect>& effects) {
    for (const StatusEffect& effect : effects) {
        if (BattleLog* log = BattleLog::Instance())
            for (const std::string& line :
                 ApplicationMessages(effect, SideColour(monster), monster.CharacterName()))
                log->SetNextLine(line);
        co_await monster.AddStatusEffect(effect);
    }
}

}  // namespace

// The monsters and the move are held by reference across many frames, so they must stay alive and
// in place until the routine ends. The context is copied, but what it points to must live as long.
Routine PerformMove(Monster& monster, Monster& enemy, MoveInfo& move, MoveContext context) {
    // A rampage is recognised by address, not by content: a copy of the rampage move would play as
    // a regular one and spend nothing.
    const bool isRampage = &move == &monster.Rampage();
    StatusEffectManager* myVisuals = monster.GetStatusEffectManager();

    // 1. Can the monster act at all?
    if (!monster.GetStatusEffectsIsAbleToAttack()) {
        // A turn lost to a status still counts towards the cooldowns, but it costs nothing and
        // draws none of the rolls below.
        monster.LowerMoveCooldowns();
        // Stun is tested first, so a monster both stunned and asleep shows and logs only the stun.
        if (monster.IsStunned()) {
            if (myVisuals)
                co_await myVisuals->PlayStatusEffect(StatusEffects::STUN, &monster.View());
            WriteLine({SideColour(monster), monster.CharacterName(), BattleLog::WHITE_COLOR,
                       " is stunned"});
        } else if (monster.IsAsleep()) {
            if (myVisuals)
                co_await myVisuals->PlayStatusEffect(StatusEffects::SLEEP, &monster.View());
            WriteLine({SideColour(monster), monster.CharacterName(), BattleLog::WHITE_COLOR,
                       " is asleep"});
        }
        EndOfTurn(monster, move);
        co_return;
    }

    // 2. Costs and announcement.
    if (isRampage) monster.SpendRampage();
    WriteLine({SideColour(monster), monster.CharacterName(), BattleLog::WHITE_COLOR, " used ",
               BattleLog::ATTACK_COLOR, move.moveName});
    // All cooldowns drop before this move gets its own. The other way round, the new cooldown
    // would be shortened in the turn that set it.
    monster.LowerMoveCooldowns();
    // Paid before the hit roll, so a miss earns the coins too. The sum saturates instead of
    // overflowing.
    if (move.CoinReward != 0) SaveData::SetMoney(SaturatingAdd(SaveData::Money(), move.CoinReward));
    move.SetCoolDownLeft(move.CoolDownDuration);

    // 3. Opening camera, for the player's moves.
    bool backgroundShowing = false;
    // Opening and closing shots are for the player's moves only, while the second shot in the
    // timed phase is taken for both sides.
    if (!monster.IsAI() && context.camera) {
        if (move.MoveCameraPosition1 == CameraPosition::PLAYER_MONSTER_FRONT)
            co_await context.camera->MoveCamera(CameraPosition::PLAYER_MONSTER_FRONT, true,
                                                CameraTargetOf(monster), move.RampageMoveToTarget,
                                                move.MoveCameraPosition2Time - 0.5f);
        else
            co_await context.camera->MoveCamera(move.MoveCameraPosition1, false, nullptr,
                                                glm::vec3(0.0f), 0.0f);
        if (move.CameraRampageBackground != RampageBackground::NONE) {
            backgroundShowing = true;
            co_await context.camera->ShowRampageBackground(move.CameraRampageBackground,
                                                           monster.Type());
        }
    }

    // 4. The rolls, in this order.
    const bool hit = monster.MoveHits(enemy, move);
    // An empty effect list skips its draw, while a filled one draws even if the move missed.
    // Reordering these tests, or drawing before testing for empty, would shift every later roll of
    // a seeded battle.
    const bool myEffects = !move.EffectOnMe.empty() &&
                           move.EffectOnMeProbability >= Random::Battle().Range(0.0f, 1.0f);
    const bool targetEffects =
        !move.EffectOnOpponent.empty() &&
        Random::Battle().Range(0.0f, 1.0f) <= move.EffectOnOpponentProbability;
    // Sums all strikes, since the recoil is taken from the total and not from the last strike.
    int damageSoFar = 0;
    int strikes = 1;

    // 5. Animation; 6. the extra strikes of a multi-hit.
    if (move.PlaysAnimation) {
        monster.View().Play(move.AnimationName);
        StartAttackEffects(monster, move, context.attackEffects);
        if (move.PlaysMultiSound) PlayRandomClip(move.MultiSound);
        // Each pass deals the current strike, waits, then starts the next one's animation and
        // rolls for another. With a maximum of 3 and rolls that succeed, the passes deal strikes 1
        // and 2, the count reaches 3 and the loop stops, leaving strike 3 to the outcome. A
        // multi-hit that lands therefore strikes at least twice.
        if (hit && move.MultiHitChance > 0.0f) {
            while (true) {
                if (move.AttackDamage != 0.0f) {
                    int damage = monster.EvaluateDamage(monster, enemy, move, false);
                    damageSoFar = SaturatingAdd(damageSoFar, damage);
                    enemy.Hurt(damage);
                    AppendDamage(damage);
                }
                co_await Seconds(move.MoveDuration);
                strikes += 1;
                if (move.PlaysMultiSound) PlayRandomClip(move.MultiSound);
                monster.View().Play(move.AnimationName);
                StartAttackEffects(monster, move, context.attackEffects);
                // Drawn before the health and strike limits are looked at, so each pass uses one
                // roll here even when the limits end the loop.
                float again = Random::Battle().Range(0.0f, 1.0f);
                // The last strike is dealt with the outcome below.
                if (!(again < move.MultiHitChance && enemy.CurrentHealth() > 0 &&
                      strikes < move.MultiHitMaxStrikes))
                    break;
            }
        }
    }

    // 7. The mover's own visuals, unless they wait for the end.
    if (hit && myEffects && !move.DelayMyEffect)
        co_await PlayVisualsIfAny(myVisuals, move.MyEffectsToPlay, &monster.View());

    // 8. The timed phase: one pass per frame; awaited camera moves and visuals hold the clock.
    {
        float t = 0.0f;
        bool secondCameraDone = false;
        bool soundDone = false;
        bool targetVisualsDone = false;
        // Events fire on the first pass where t exceeds their time, so one long frame can fire
        // several, in the order written. A 2-second move under a 4-second frame does all its due
        // events in a single pass. A duration of zero skips the phase.
        while (t < move.MoveDuration) {
            t += Time::DeltaTime();
            if (move.EnemyHitParticleSystem && t > move.EnemyHitParticleDelay)
                ShowParticles(move, true);
            if (!soundDone && move.PlaysSound && t > move.SoundTime) {
                soundDone = true;
                PlayRandomClip(move.Sound);
            }
            if (!secondCameraDone && t > move.MoveCameraPosition2Time) {
                secondCameraDone = true;
                // Kept outside the camera test, so the rampage's hit on the enemy also starts in a
                // battle without a camera.
                if (isRampage) {
                    monster.View().Play("Attack Effect");
                    enemy.StartRampageHit();
                }
                if (context.camera) {
                    if (move.MoveCameraPosition2 == CameraPosition::ENEMY_MONSTER_FRONT)
                        co_await context.camera->MoveCamera(CameraPosition::ENEMY_MONSTER_FRONT,
                                                            true, CameraTargetOf(enemy),
                                                            move.RampageMoveToTarget, 0.0f);
                    else
                        co_await context.camera->MoveCamera(move.MoveCameraPosition2, false,
                                                            nullptr, glm::vec3(0.0f), 0.0f);
                }
            }
            if (!targetVisualsDone && targetEffects && t > move.EnemyHitParticleDelay) {
                targetVisualsDone = true;
                co_await PlayVisualsIfAny(enemy.GetStatusEffectManager(), move.EnemyEffectsToPlay,
                                          &monster.View());
            }
            co_await NextFrame();
        }
    }

    // 9. Outcome.
    if (hit) {
        if (move.AttackDamage != 0.0f) {
            int damage = monster.EvaluateDamage(monster, enemy, move, false);
            damageSoFar = SaturatingAdd(damageSoFar, damage);
            // Comes before the strike count line, so the number still lands on the line that
            // announced the move.
            if (damageSoFar > 0) AppendDamage(damage);
            enemy.Hurt(damage);
        }
        if (strikes > 1)
            WriteLine({BattleLog::ATTACK_COLOR, move.moveName, BattleLog::WHITE_COLOR, " hit ",
                       std::to_string(strikes), " times"});
        if (move.HealAmount != 0) {
            int heal = monster.EvaluateHeal(monster, move);
            // Listeners get the full heal, before the new health is set and before the cap below.
            monster.HealthChanged.Invoke(heal);
            monster.SetHealth(SaturatingAdd(monster.Health(), heal));
            if (BattleLog::Instance())
                AppendLine({BattleLog::WHITE_COLOR, BattleLog::HEAL_COLOR, " (+",
                            std::to_string(heal), ")"});
        }
        if (move.SelfDamage != 0.0f) {
            co_await Seconds(0.3);
            // Strikes of 10 and 14 with a SelfDamage of 0.25 give a recoil of 6.
            int recoil = SaturatingTruncate(static_cast<float>(damageSoFar) * move.SelfDamage);
            monster.Hurt(recoil);
            WriteLine({SideColour(monster), monster.CharacterName(), BattleLog::WHITE_COLOR,
                       " is hurt by recoil ", BattleLog::DAMAGE_COLOR, "(", std::to_string(recoil),
                       ")"});
        }
        if (monster.Health() > monster.MaxHealth()) monster.SetHealth(monster.MaxHealth());
        // Effects go on after damage, heal and recoil are worked out, so they cannot change this
        // move's own numbers.
        if (myEffects) co_await ApplyEffects(monster, move.EffectOnMe);
        if (targetEffects) co_await ApplyEffects(enemy, move.EffectOnOpponent);
    } else {
        WriteLine({BattleLog::ATTACK_COLOR, move.moveName, BattleLog::WHITE_COLOR, " missed"});
        monster.MoveMissed.Invoke();
    }

    // 10. Closing camera, for the player's moves; then the rampage lands on the city.
    if (!monster.IsAI() && context.camera) {
        // The background goes only if this move put one up, and before the camera returns to its
        // standard place.
        if (backgroundShowing) co_await context.camera->EndRampageBackground();
        co_await context.camera->MoveCamera(CameraPosition::STANDARD, true, nullptr,
                                            glm::vec3(0.0f), 0.0f);
    }
    if (isRampage) {
        // Closes what StartRampageHit began in the timed phase, for either side and with or
        // without a camera.
        enemy.EndRampageHit();
        if (context.stage) context.stage->DestroyBuildingsByRampage();
    }

    // 11. The mover's own visuals, when they wait for the end.
    if (hit && myEffects && move.DelayMyEffect)
        co_await PlayVisualsIfAny(myVisuals, move.MyEffectsToPlay, &monster.View());

    // 12. End of the mover's turn.
    if (monster.HaveAnyHealthChangeStatusEffects()) co_await Seconds(1.0);
    // Runs last, so effects the mover gained from this very move are already on it when its
    // statuses are processed.
    EndOfTurn(monster, move);
}

// Passes the monster's own rampage object by reference, which is what PerformMove's address test
// relies on.
Routine PerformRampage(Monster& monster, Monster& enemy, MoveContext context) {
    return PerformMove(monster, enemy, monster.Rampage(), context);
}

Routine PerformAITurn(Monster& monster, BattleScreen& battleScreen, Monster& enemy) {
    return battleScreen.EnemyController().CalculateMove(battleScreen, monster, enemy);
}

}  // namespace klonky
