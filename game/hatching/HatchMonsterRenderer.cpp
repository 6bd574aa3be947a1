/*
 * Builds the egg scene and plays the hatching on it. Build makes the rays, the stars, the egg and
 * a monster holder at zero scale. HatchMonster puts the species' model in the holder, unlocks the
 * species and starts Hatching, which drives the scales frame by frame. Update does the rotation
 * beside it: the monster once Hatching sets the turning flag, the rays once they are active. A
 * scene hatches once, so another egg needs a new Build.
 */
#include "game/hatching/HatchMonsterRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/world/PolygonShape.h"
#include "game/art/EggModel.h"
#include "game/art/MonsterModel.h"
#include "game/monsters/Monster.h"
#include "game/shell/AudioManager.h"

namespace klonky {
namespace {

constexpr int STAR_COUNT = 8;
constexpr Color GOLD_STAR = Color::Rgb(0xffd84a);
constexpr Color RAY = Color::Rgb(0xfff2b0, 150);
// The gold egg is drawn in the yellow palette; the normal egg in a soft green one.
constexpr int GOLD_EGG_COLOURS = 3;
constexpr int NORMAL_EGG_COLOURS = 2;

// A five-pointed star in the object's xy plane, facing the camera.
std::vector<glm::vec3> StarPoints(float outer) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between the outer and inner radius; the first, at
        // 90 degrees, points straight up.
        float r = i % 2 == 0 ? outer : outer * 0.45f;
        float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
        points.push_back({r * std::cos(a), r * std::sin(a), 0.0f});
    }
    return points;
}

PolygonShape& Flat(Scene& scene, GameObject& parent, const std::string& name,
                   std::vector<glm::vec3> points, Color colour) {
    PolygonShape& shape = scene.CreateObject(name, &parent).AddComponent<PolygonShape>();
    shape.Points = std::move(points);
    shape.Shaded = false;
    // The shape gets its own material before it is coloured, so the colour does not spread to
    // other shapes.
    shape.InstantiateMaterial();
    shape.GetMaterial().BaseColor = colour;
    return shape;
}

}  // namespace

const FieldList<HatchMonsterRenderer>& HatchMonsterRenderer::Fields() {
    static const FieldList<HatchMonsterRenderer> fields{};
    return fields;
}

HatchMonsterRenderer& HatchMonsterRenderer::Build(Scene& scene, GameObject& parent, bool gold) {
    GameObject& root = scene.CreateObject(gold ? "GoldEggScene" : "EggScene", &parent);
    HatchMonsterRenderer& renderer = root.AddComponent<HatchMonsterRenderer>();

    // The rays turn slowly behind everything; the stars ring the monster.
    GameObject& spin = scene.CreateObject("starSpin", &root);
    spin.GetTransform().SetLocalPosition({0.0f, 1.3f, 1.5f});
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.0f * static_cast<float>(i));
        // Each ray is a wedge 22 degrees wide, one every 60 degrees, with gaps of 38 between them.
        float b = a + glm::radians(22.0f);
        Flat(scene, spin, "ray" + std::to_string(i),
             {{0, 0, 0},
              {4.0f * std::cos(a), 4.0f * std::sin(a), 0},
              {4.0f * std::cos(b), 4.0f * std::sin(b), 0}},
             RAY)
            .Outline = false;
    }
    GameObject& starRing = scene.CreateObject("stars", &root);
    starRing.GetTransform().SetLocalPosition({0.0f, 1.3f, 0.5f});
    for (int i = 0; i < STAR_COUNT; ++i) {
        GameObject& star =
            Flat(scene, starRing, "star" + std::to_string(i), StarPoints(0.025f), GOLD_STAR)
                .gameObject();
        float a = glm::two_pi<float>() * static_cast<float>(i) / STAR_COUNT;
        // The ring is laid out small because Hatching scales it by STARS_SCALE: 0.16 by 0.13 opens
        // to 1.6 by 1.3, and a star's radius of 0.025 to 0.25.
        star.GetTransform().SetLocalPosition({0.16f * std::cos(a), 0.13f * std::sin(a), 0.0f});
    }
    spin.SetActive(false);
    starRing.SetActive(false);

    GameObject& egg = scene.CreateObject("egg", &root);
    EggModel& model = egg.AddComponent<EggModel>();
    model.ColourType = gold ? GOLD_EGG_COLOURS : NORMAL_EGG_COLOURS;
    model.Height = 1.6f;
    // The holder starts as a child of the egg and at zero scale, so the monster is invisible until
    // it grows.
    GameObject& holder = scene.CreateObject("monsterHolder", &egg);
    holder.GetTransform().SetLocalScale(glm::vec3(0.0f));

    renderer.eggAnimator = &model;
    renderer.monsterHolder = &holder;
    renderer.starSpin = &spin;
    renderer.stars = &starRing;
    return renderer;
}

void HatchMonsterRenderer::HatchMonster(Monster& monsterTemplate) {
    // A second call would put another model in the holder and run two routines on the same scales.
    if (currentPrefab) return;
    currentPrefab = &monsterTemplate;
    eggAnimator->Animator().SetBool(EggModel::OPEN_FLAG, true);

    Scene& scene = gameObject().GetScene();
    GameObject& model = scene.CreateObject(monsterTemplate.CharacterName(), monsterHolder);
    // The offset lies inside the holder, so it scales up together with the monster.
    model.GetTransform().SetLocalPosition({0.0f, monsterTemplate.Species().eggCameraOffset, 0.0f});
    model.AddComponent<MonsterModel>().Look = monsterTemplate.Species().Look;
    hatchedModel = &model;
    SetTurn(START_TURN_DEGREES);
    monsterHolder->GetTransform().SetLocalScale(glm::vec3(0.0f));

    // Owned from the start of the animation, so closing the view halfway does not lose the
    // species. A caller that wants to know whether it is a duplicate must ask before this call.
    monsterTemplate.SetUnlocked(true);
    StartRoutine(Hatching());
}

void HatchMonsterRenderer::SetTurn(float degrees) {
    // Wrapped to keep the angle small however long the monster turns: 350 plus 15 becomes 5.
    turnDegrees = std::fmod(degrees, 360.0f);
    // The models face +z; the camera looks along +z from in front, so 180 faces it.
    if (hatchedModel)
        hatchedModel->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(180.0f + turnDegrees), glm::vec3(0, 1, 0)));
}

void HatchMonsterRenderer::Update() {
    // Time-based, so a full turn takes four seconds at any frame rate.
    if (turning) SetTurn(turnDegrees + TURN_DEGREES_PER_SECOND * Time::DeltaTime());
    if (starSpin->ActiveSelf()) {
        spinDegrees = std::fmod(spinDegrees + RAYS_DEGREES_PER_SECOND * Time::DeltaTime(), 360.0f);
        starSpin->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(spinDegrees), glm::vec3(0, 0, 1)));
    }
}

Routine HatchMonsterRenderer::Hatching() {
    const float scale = currentPrefab->Species().HatchScale;
    // The time doubles as the fraction of full size, which works because GROW_TIME is 1. With a
    // HatchScale of 0.8, a time of 0.25 gives a scale of 0.2. The min makes the last step land
    // exactly on full size.
    for (float t = 0.0f; t < GROW_TIME;) {
        t = std::min(t + Time::DeltaTime(), GROW_TIME);
        monsterHolder->GetTransform().SetLocalScale(glm::vec3(t * scale));
        co_await NextFrame();
    }
    // Out of the egg, so shrinking the egg leaves the monster as it is.
    monsterHolder->SetParent(&gameObject());
    monsterHolder->GetTransform().SetLocalScale(glm::vec3(scale));
    co_await Seconds(OUT_OF_EGG_PAUSE);
    AnimationController& egg = eggAnimator->Animator();
    // Speed 0 holds the egg's animation where it is while the egg shrinks.
    egg.SetSpeed(0.0f);
    turning = true;
    for (float t = 0.0f; t < 1.0f;) {
        t = std::min(t + SHRINK_SPEED * Time::DeltaTime(), 1.0f);
        eggAnimator->transform().SetLocalScale(glm::vec3(1.0f - t));
        co_await NextFrame();
    }
    eggAnimator->gameObject().SetActive(false);

    starSpin->SetActive(true);
    stars->SetActive(true);
    // The first pass sets a small scale before it yields, so neither the stars nor the rays flash
    // up at the size they had before. At STARS_SPEED 2 they are fully open after half a second.
    for (float t = 0.0f; t < 1.0f;) {
        t = std::min(t + STARS_SPEED * Time::DeltaTime(), 1.0f);
        stars->GetTransform().SetLocalScale(glm::vec3(STARS_SCALE * t));
        starSpin->GetTransform().SetLocalScale(glm::vec3(t));
        co_await NextFrame();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundClip::EggCrack);
    finished = true;
}

}  // namespace klonky
