/*
 * Builds two inactive template hierarchies under a parent: the camera rig and the set of attack
 * effects. The rig gets a controller wired to its child camera and backdrop, plus one stage's
 * camera placements. The effects root gets an AttackEffectManager, and below it each effect is an
 * object with an AttackEffectController that is filled in and then registered with SetEffect under
 * its kind. Small helpers build the animated, particle and rain effects, while the mud beam is
 * assembled in place. Both roots are switched off before any component is added to them.
 */
#include "game/battle/stage/StagePrefabs.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/world/AnimationController.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/camera/RampageBackdrop.h"
#include "game/battle/stage/AttackEffectController.h"
#include "game/battle/stage/AttackEffectManager.h"
#include "game/battle/stage/AttackEffectShape.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/battle/stage/StageContent.h"

namespace klonky {
namespace {

// Positions in the frame of the attack effects: the opponent stands along -z.
constexpr float SPACING = CityBattleStage::MONSTER_SPACING;
constexpr glm::vec3 SELF{0.0f, 1.1f, 0.0f};
// In front of the body, 0.7 towards the opponent, so breath and sound effects do not start inside
// the monster.
constexpr glm::vec3 MOUTH{0.0f, 1.6f, -0.7f};
// One MONSTER_SPACING away, so effects on the opponent follow a change to that constant.
constexpr glm::vec3 TARGET{0.0f, 1.2f, -SPACING};
constexpr glm::vec3 TARGET_GROUND{0.0f, 0.1f, -SPACING};
// A direction, not a position. It rises 0.12 for each unit forward, about 7 degrees, and is
// slightly longer than a unit vector.
constexpr glm::vec3 TOWARD_TARGET{0.0f, 0.12f, -1.0f};

// The position is local to the parent, which is what lets the constants above be written in the
// frame of the attack effects. The object is named after its kind.
GameObject& EffectObject(Scene& scene, GameObject& parent, AttackEffects kind, glm::vec3 at) {
    GameObject& o = scene.CreateObject(std::string(ATTACK_EFFECT_NAMES.Name(kind)), &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

// Gives the object a resting state and an attack state that lasts the given seconds and names Done
// as its successor. Starting in Done means that building the effect does not set off the attack.
AnimationController& AttackAnimator(GameObject& o, float seconds) {
    auto& a = o.AddComponent<AnimationController>();
    a.AddState({"Done", 1.0f, true, "", "", {}});
    a.AddState({AttackEffectController::ATTACK_STATE, seconds, false, "Done", "", {}});
    a.Play("Done");
    return a;
}

struct Burst {
    int burst = 40;
    float rate = 0.0f, duration = 0.3f;
    float speedMin = 2.0f, speedMax = 5.0f, spread = 60.0f;
    glm::vec3 direction{0, 1, 0};
    float gravity = -6.0f, drag = 0.5f, radius = 0.2f;
    float startSize = 0.3f, endSize = 0.05f;
    float lifeMin = 0.4f, lifeMax = 0.8f;
    Color start{}, end{};
    ParticleEmitter::Look look = ParticleEmitter::Look::Circle;
    // Alpha 0, so an effect that names no outline gets a fully transparent one.
    Color outline{0, 0, 0, 0};
};

// Copies field by field, so a member added to Burst has no effect until it is copied here too. The
// emitter is returned for callers that need to set more on it, as Rain does.
ParticleEmitter& Particles(GameObject& o, const Burst& b) {
    auto& e = o.AddComponent<ParticleEmitter>();
    e.Burst = b.burst;
    e.Rate = b.rate;
    e.Duration = b.duration;
    e.SpeedMin = b.speedMin;
    e.SpeedMax = b.speedMax;
    e.Spread = b.spread;
    e.Direction = b.direction;
    e.Gravity = b.gravity;
    e.Drag = b.drag;
    e.EmitRadius = b.radius;
    e.StartSize = b.startSize;
    e.EndSize = b.endSize;
    e.LifetimeMin = b.lifeMin;
    e.LifetimeMax = b.lifeMax;
    e.StartColor = b.start;
    e.EndColor = b.end;
    e.ParticleLook = b.look;
    e.Outline = b.outline;
    return e;
}

// Builds an effect drawn by a shape and timed by an animator, all on one object. The controller
// reference is still used after more components are added, so AddComponent must not move the
// existing ones.
void Animated(Scene& scene, AttackEffectManager& m, AttackEffects kind, glm::vec3 at, float seconds,
              AttackEffectShape::Kind shapeKind, int count, float size, Color main, Color edge) {
    GameObject& o = EffectObject(scene, m.gameObject(), kind, at);
    auto& c = o.AddComponent<AttackEffectController>();
    c.animator = &AttackAnimator(o, seconds);
    auto& s = o.AddComponent<AttackEffectShape>();
    s.EffectKind = shapeKind;
    s.Count = count;
    s.Size = size;
    s.Main = main;
    s.Edge = edge;
    // Registered last, once the controller has its animator and the shape has its settings.
    m.SetEffect(kind, &c);
}

// The counterpart of Animated for effects that are a single emitter: the controller gets particles
// and no animator.
void Particle(Scene& scene, AttackEffectManager& m, AttackEffects kind, glm::vec3 at,
              const Burst& b) {
    GameObject& o = EffectObject(scene, m.gameObject(), kind, at);
    auto& c = o.AddComponent<AttackEffectController>();
    c.particles = &Particles(o, b);
    m.SetEffect(kind, &c);
}

// Builds five emitters hung 4 units above the target point, at a height of 5.2. The same Burst
// goes to each piece, so its numbers are per piece and not for the whole shower.
void Rain(Scene& scene, AttackEffectManager& m, AttackEffects kind, const Burst& drop) {
    GameObject& o = EffectObject(scene, m.gameObject(), kind, TARGET + glm::vec3(0, 4.0f, 0));
    auto& c = o.AddComponent<AttackEffectController>();
    for (int i = 0; i < 5; ++i) {
        GameObject& piece = scene.CreateObject("Drop" + std::to_string(i), &o);
        // Spreads the pieces without randomness. For i from 0 to 4, x runs evenly from -1.4 to
        // 1.4, y alternates between 0 and 0.6, and z is -0.8, 0.4, -0.4, 0.8 and 0. Multiplying by
        // 3 modulo 5 visits each depth once, so the pieces do not line up in a slanted row.
        piece.GetTransform().SetLocalPosition({(static_cast<float>(i) - 2.0f) * 0.7f,
                                               static_cast<float>(i % 2) * 0.6f,
                                               static_cast<float>((i * 3) % 5 - 2) * 0.4f});
        auto& a = piece.AddComponent<AnimationController>();
        // Unlike the attack state above, this one names no state to follow it, and nothing is
        // played here.
        a.AddState({AttackEffectController::RAIN_STATE, 1.2f, false, "", "", {}});
        ParticleEmitter& e = Particles(piece, drop);
        // Together with the piece being switched off below, this makes enabling a piece the thing
        // that starts its drops.
        e.PlayOnEnable = true;
        piece.SetActive(false);
        // The controller keeps the pieces as objects, in order from left to right along x, because
        // it is the object and not the emitter that has to be enabled.
        c.particlesToEnable.push_back(&piece);
    }
    m.SetEffect(kind, &c);
}

}  // namespace

// Takes only the stage-wide placements; an area's own CameraPosition is not applied here. The
// returned rig is still inactive.
GameObject& BuildCameraRigTemplate(Scene& scene, GameObject& parent,
                                   const StageCameraPlacements& placements) {
    GameObject& rig = scene.CreateObject("GameCameraHolderPrefab", &parent);
    // Done before the controller and the children are added, so none of them is live while the
    // pointers below are still unset.
    rig.SetActive(false);
    auto& controller = rig.AddComponent<GameCameraController>();
    GameObject& cameraObject = scene.CreateObject("Camera", &rig);
    auto& camera = cameraObject.AddComponent<Camera>();
    // Narrow enough that the nearer monster does not dwarf the farther one.
    camera.FieldOfView = 40.0f;
    camera.Depth = 10;
    GameObject& back = scene.CreateObject("RampageBack", &rig);
    // The controller gets the backdrop component here and the object that carries it below; both
    // refer to the same child.
    controller.rampageSprite = &back.AddComponent<RampageBackdrop>();
    controller.cameraTransform = &cameraObject;
    controller.rampageBack = &back;
    // Copies values, so later changes to the placements do not reach a rig already built. A new
    // placement needs a line here as well as in the struct.
    controller.StandardPosition.Position = placements.Standard;
    controller.StageRightPosition.Position = placements.StageRight;
    controller.PlayerMonsterFrontPosition.Position = placements.PlayerMonsterFront;
    controller.EnemyMonsterFrontPosition.Position = placements.EnemyMonsterFront;
    controller.TrainingPosition.Position = placements.Training;
    controller.Zero.Position = placements.Zero;
    return rig;
}

// Adds the effects one by one under a single root and returns it inactive. Each kind is registered
// once; a new kind needs its own call here to get an effect.
GameObject& BuildAttackEffectsTemplate(Scene& scene, GameObject& parent) {
    using K = AttackEffectShape::Kind;
    GameObject& root = scene.CreateObject("AttackEffectsPrefab", &parent);
    // Comes first so that the effects are built under an inactive parent and emitters set to play
    // on enable do not go off during the build.
    root.SetActive(false);
    auto& m = root.AddComponent<AttackEffectManager>();
    const Color white = Color::Rgb(0xffffff), gold = Color::Rgb(0xffd23f),
                red = Color::Rgb(0xff4d4d);

    // Gravity is positive here, against the default of -6, so the stars are carried upwards around
    // the monster. The end colour has alpha 0, and together with the end size of 0 the stars fade
    // as they shrink.
    Particle(scene, m, AttackEffects::RAMPAGE_CHARGE, SELF,
             {.burst = 30,
              .rate = 90,
              .duration = 0.9f,
              .speedMin = 1.5f,
              .speedMax = 4,
              .spread = 90,
              .gravity = 2,
              .radius = 0.9f,
              .startSize = 0.16f,
              .endSize = 0,
              .lifeMin = 0.5f,
              .lifeMax = 0.9f,
              .start = Color::Rgb(0xff3b3b),
              .end = Color::Rgb(0xffd23f, 0),
              .look = ParticleEmitter::Look::Star});
    Animated(scene, m, AttackEffects::FAST_LINES, SELF, 0.7f, K::FastLines, 1, 1, white, white);
    Particle(scene, m, AttackEffects::FIREWORK, MOUTH,
             {.burst = 70,
              .speedMin = 3,
              .speedMax = 7,
              .spread = 50,
              .gravity = -3,
              .drag = 1.2f,
              .startSize = 0.32f,
              .endSize = 0.05f,
              .lifeMin = 0.6f,
              .lifeMax = 1.1f,
              .start = Color::Rgb(0xfff27a),
              .end = Color::Rgb(0xff5fa2, 0),
              .look = ParticleEmitter::Look::Star});
    // Held in a variable because the double smash below starts from the same settings. It names no
    // direction, so the rubble flies up by default.
    Burst dust{.burst = 60,
               .speedMin = 2,
               .speedMax = 6,
               .spread = 75,
               .gravity = -5,
               .drag = 1.5f,
               .radius = 0.6f,
               .startSize = 0.7f,
               .endSize = 0.15f,
               .lifeMin = 0.5f,
               .lifeMax = 1.0f,
               // Chunks of rubble that shrink away, not a haze that fades.
               .start = Color::Rgb(0xd9a066),
               .end = Color::Rgb(0xf2d9b0, 170),
               .outline = Color::Rgb(0x6b3f1c)};
    Particle(scene, m, AttackEffects::GROUND_SMASH, TARGET_GROUND, dust);
    // A copy, so the single smash keeps its values. Only the amount, the duration and the top
    // speed change; sizes and colours stay the same, and a change to dust reaches both effects.
    Burst doubleDust = dust;
    doubleDust.burst = 90;
    doubleDust.rate = 80;
    doubleDust.duration = 0.5f;
    doubleDust.speedMax = 8;
    Particle(scene, m, AttackEffects::GROUND_SMASH_DOUBLE, TARGET_GROUND, doubleDust);
    Particle(scene, m, AttackEffects::PARTICLES, TARGET,
             {.burst = 45,
              .speedMin = 1.5f,
              .speedMax = 4,
              .spread = 180,
              .gravity = -1,
              .drag = 1,
              .radius = 0.5f,
              .startSize = 0.25f,
              .endSize = 0,
              .start = Color::Rgb(0x9cf6ff),
              .end = Color::Rgb(0xffffff, 0),
              .look = ParticleEmitter::Look::Star});
    Animated(scene, m, AttackEffects::PUNCH, TARGET, 0.35f, K::Punch, 1, 1.6f, white, gold);
    // The three slash effects share shape and size and differ in count, time and, for the last,
    // edge colour. Time grows more slowly than count: 0.4 seconds for one, 0.55 for two and 0.8
    // for four, or 0.4, 0.275 and 0.2 per slash.
    Animated(scene, m, AttackEffects::SLASH, TARGET, 0.4f, K::Slash, 1, 2.0f, white,
             Color::Rgb(0x7fd8ff));
    Animated(scene, m, AttackEffects::SLASH_DOUBLE, TARGET, 0.55f, K::Slash, 2, 2.0f, white,
             Color::Rgb(0x7fd8ff));
    Animated(scene, m, AttackEffects::SLASH_MULTI, TARGET, 0.8f, K::Slash, 4, 2.0f, white,
             Color::Rgb(0xff9ae0));
    Animated(scene, m, AttackEffects::SOUND_WAVES, MOUTH, 0.9f, K::SoundWaves, 4, 1.6f, white,
             Color::Rgb(0xb9a8ff));
    Animated(scene, m, AttackEffects::SPIN, SELF, 0.7f, K::Whirl, 3, 1.5f, white, gold);
    Animated(scene, m, AttackEffects::TEETH, TARGET, 0.45f, K::Teeth, 1, 1.6f, white, red);
    // Three bites in 0.9 seconds against one in 0.45, so each has 0.3 seconds.
    Animated(scene, m, AttackEffects::TEETH_MULTI, TARGET, 0.9f, K::Teeth, 3, 1.6f, white, red);
    Animated(scene, m, AttackEffects::WHIRLWIND, TARGET, 0.9f, K::Whirl, 3, 2.2f,
             Color::Rgb(0xd7f3ff), Color::Rgb(0x8fc6e8));
    // Speed times lifetime sets how far the flames get: from 7 x 0.45 = 3.15 to 10 x 0.6 = 6
    // units, before drag. Retune these if MONSTER_SPACING changes, since the reach does not follow
    // it. The narrow spread of 10 keeps the stream together.
    Particle(scene, m, AttackEffects::THROW_FIRE, MOUTH,
             {.burst = 10,
              .rate = 140,
              .duration = 0.7f,
              .speedMin = 7,
              .speedMax = 10,
              .spread = 10,
              .direction = TOWARD_TARGET,
              .gravity = 0.5f,
              .drag = 0.3f,
              .radius = 0.1f,
              .startSize = 0.35f,
              .endSize = 0.9f,
              .lifeMin = 0.45f,
              .lifeMax = 0.6f,
              .start = Color::Rgb(0xffe45a),
              .end = Color::Rgb(0xff3b1f, 0),
              .outline = Color::Rgb(0xc0301a)});
    // The direction has to be given, since the default points up. With five pieces, a burst of 6
    // makes 30 drops in all. The end alpha of 120 leaves the drops visible until they expire.
    Rain(scene, m, AttackEffects::RAIN_FIRE,
         {.burst = 6,
          .rate = 12,
          .duration = 0.8f,
          .speedMin = 1,
          .speedMax = 2,
          .spread = 15,
          .direction = {0, -1, 0},
          .gravity = -9,
          .startSize = 0.4f,
          .endSize = 0.25f,
          .lifeMin = 0.6f,
          .lifeMax = 0.8f,
          .start = Color::Rgb(0xffb13b),
          .end = Color::Rgb(0xff3b1f, 120)});
    {
        // Built by hand because neither helper fits: the visible part sits on a child object, and
        // the controller gets neither an animator nor an emitter.
        GameObject& o = EffectObject(scene, root, AttackEffects::MUD_BEAM, MOUTH);
        auto& c = o.AddComponent<AttackEffectController>();
        // A separate child, so that it can be turned and switched off while the object with the
        // controller keeps its own rotation and stays on.
        GameObject& beam = scene.CreateObject("MudBeam", &o);
        // The beam runs along its forward: turn it towards the opponent.
        beam.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        auto& s = beam.AddComponent<AttackEffectShape>();
        s.EffectKind = K::Beam;
        s.Size = 1.4f;
        s.Main = Color::Rgb(0xa0703c);
        s.Edge = Color::Rgb(0x5e3b1a);
        // Starts hidden; the controller holds the object in mudBeam, so it can be shown without a
        // search by name.
        beam.SetActive(false);
        c.mudBeam = &beam;
        m.SetEffect(AttackEffects::MUD_BEAM, &c);
    }
    // A stream like the fire, reaching from 7 x 0.5 = 3.5 to 9 x 0.7 = 6.3 units before drag, but
    // with gravity of -4 it sinks along the way where the flames rise.
    Particle(scene, m, AttackEffects::ELEPHANT_WATER, MOUTH,
             {.burst = 10,
              .rate = 160,
              .duration = 0.8f,
              .speedMin = 7,
              .speedMax = 9,
              .spread = 8,
              .direction = TOWARD_TARGET,
              .gravity = -4,
              .drag = 0.2f,
              .startSize = 0.3f,
              .endSize = 0.5f,
              .lifeMin = 0.5f,
              .lifeMax = 0.7f,
              .start = Color::Rgb(0xbff1ff),
              .end = Color::Rgb(0x3fa9ff, 0),
              .outline = Color::Rgb(0x1f6fd0)});
    // Start and end size are equal, so the coins do not shrink as they fall, unlike the fire
    // drops, which go from 0.4 to 0.25.
    Rain(scene, m, AttackEffects::RAIN_COINS,
         {.burst = 5,
          .rate = 10,
          .duration = 0.8f,
          .speedMin = 0.5f,
          .speedMax = 1.5f,
          .spread = 20,
          .direction = {0, -1, 0},
          .gravity = -9,
          .startSize = 0.32f,
          .endSize = 0.32f,
          .lifeMin = 0.6f,
          .lifeMax = 0.8f,
          .start = Color::Rgb(0xffd23f),
          .end = Color::Rgb(0xffb000),
          .look = ParticleEmitter::Look::Star});
    // Starts near the ground one unit ahead, not at the mouth, and with its own direction,
    // slightly steeper than TOWARD_TARGET at 0.15 up for each unit forward. Gravity of -6 then
    // pulls it back down.
    Particle(scene, m, AttackEffects::MUD_SLIDE, glm::vec3(0, 0.2f, -1.0f),
             {.burst = 20,
              .rate = 120,
              .duration = 0.8f,
              .speedMin = 6,
              .speedMax = 9,
              .spread = 14,
              .direction = {0, 0.15f, -1},
              .gravity = -6,
              .drag = 0.4f,
              .radius = 0.4f,
              .startSize = 0.45f,
              .endSize = 0.7f,
              .lifeMin = 0.5f,
              .lifeMax = 0.7f,
              .start = Color::Rgb(0x8a5a2b),
              .end = Color::Rgb(0x5e3b1a, 0),
              .outline = Color::Rgb(0x3d2410)});
    return root;
}

}  // namespace klonky
