/*
 * Runs a stack of floors that is punched away from the bottom. Each punch takes off the bottom
 * floor, puts another on top and starts a drop of one floor height, which the per-frame update
 * then plays out. Floors move between the idle lists and the active queue, so a removed floor can
 * come back higher up. Awake has to run first, since it fills the lists and the opening tower that
 * the punches work on. Time drains only when the tutorial is over and a point has been scored, and
 * punches that the monster survives win some back.
 */
#include "game/training/TimberBuildingController.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/world/ParticleEmitter.h"
#include "game/monsters/Monster.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/AudioManager.h"

namespace klonky {

using Type = TimberBuilding::TimberBuildingType;
using Tutorial = TutorialInfo::Tutorial;

const FieldList<TimberBuildingController>& TimberBuildingController::Fields() {
    using C = TimberBuildingController;
    // Only settings are listed; running state such as timeLeft and activeBuildings stays out. As a
    // function-local static, the list is built on the first call and shared by later ones.
    static const FieldList<C> fields{Ref<&C::BuildingPrefabs>(),
                                     Ref<&C::baseBuilding>(),
                                     Ref<&C::smashEmitter>(),
                                     Ref<&C::rubbleBlue>(),
                                     Ref<&C::rubbleBrown>(),
                                     Ref<&C::rubbleGrey>(),
                                     Field<&C::smashSounds>(),
                                     Field<&C::candySound>(),
                                     Field<&C::squashSound>(),
                                     Field<&C::random>(),
                                     Field<&C::candyChance>(),
                                     Field<&C::buildingsInPool>(),
                                     Field<&C::buildingsInTower>(),
                                     Field<&C::buildingHeight>(),
                                     Field<&C::timeTillTrainingFinished>(),
                                     Field<&C::trainingRefillOnDestroy>(),
                                     Field<&C::timeToDropBuilding>(),
                                     Field<&C::initialBlanks>(),
                                     Field<&C::trainingBlankBuildings>(),
                                     Field<&C::trainingScoreToHide>()};
    return fields;
}

void TimberBuildingController::Awake() {
    // Read before the tower is built, because AddBuilding uses it to decide how many plain floors
    // to lay.
    tutorial = !TutorialInfo::CompletedTutorial(Tutorial::TAP_TRAIN);
    dead = false;
    buildingsAdded = 0;
    // Every patterned floor is made now and reused; only the plain opening floors come later.
    for (const GameObject* design : BuildingPrefabs) {
        if (!design) continue;
        // With the training stage's 15 designs and the default 6 copies of each, this makes 90
        // floors, 18 per type.
        for (int i = 0; i < buildingsInPool; ++i) {
            GameObject& copy = scene().Instantiate(*design, &gameObject());
            copy.SetActive(false);
            if (auto* floor = copy.GetComponent<TimberBuilding>())
                InactiveList(floor->Type).push_back(floor);
        }
    }
    for (int pos = 0; pos < buildingsInTower; ++pos) AddBuilding(pos);
    Score = 0;
    xpCandies = 0;
    timeLeft = 1.0f;
}

// The type's value is the index, so the enum has to run from 0 to TYPE_COUNT - 1.
std::vector<TimberBuilding*>& TimberBuildingController::InactiveList(Type type) {
    return inactiveBuildings[static_cast<size_t>(type)];
}

// A left obstacle is never followed directly by a right one, or the reverse. Punching from the
// left would then hit the present obstacle and punching from the right would bring down the next
// one, so no move would survive. For the same reason a candy after an obstacle comes on the open
// side, where the monster has to stand.
Type TimberBuildingController::ChooseType(float r) const {
    switch (previousType) {
        case Type::LeftObstacle:
            if (r <= candyChance) return Type::CandyRight;
            return r <= 0.7f ? Type::NoObstacle : Type::LeftObstacle;
        case Type::RightObstacle:
            if (r <= candyChance) return Type::CandyLeft;
            return r <= 0.7f ? Type::NoObstacle : Type::RightObstacle;
        default:
            // With candyChance 0.01, draws up to 0.005 give a left candy, up to 0.01 a right one,
            // up to 0.2 a clear floor, up to 0.6 a left obstacle and the rest a right one. The
            // tests run in order, so a larger candyChance eats into the clear floors first.
            if (r <= candyChance * 0.5f) return Type::CandyLeft;
            if (r <= candyChance) return Type::CandyRight;
            if (r <= 0.2f) return Type::NoObstacle;
            return r <= 0.6f ? Type::LeftObstacle : Type::RightObstacle;
    }
}

void TimberBuildingController::AddBuilding(int pos) {
    // buildingsAdded counts plain floors only, so it stops at the larger limit in force: with the
    // defaults, 10 during the tutorial and 5 otherwise.
    if ((tutorial && buildingsAdded < trainingBlankBuildings) || buildingsAdded < initialBlanks) {
        if (!baseBuilding) return;
        GameObject& copy = scene().Instantiate(*baseBuilding, &gameObject());
        copy.GetTransform().SetLocalPosition(
            {0.0f, static_cast<float>(pos) * buildingHeight, 0.0f});
        copy.SetActive(true);
        if (auto* floor = copy.GetComponent<TimberBuilding>()) activeBuildings.push_back(floor);
        ++buildingsAdded;
        return;
    }
    // This draw decides play, so it comes from the rule source. Draws for looks use
    // Random::Cosmetic() and leave that sequence untouched.
    float r = (random ? *random : Random::Battle()).Value();
    if (r <= candyChance)
        Log::Info("LOW CHANCE " + std::to_string(candyChance) + " | " + std::to_string(r));
    GetInactiveBuilding(InactiveList(ChooseType(r)), pos);
}

// Moves one idle floor to the top end of the tower and remembers its type for the next ChooseType.
// An empty list leaves the tower one floor short and previousType as it was.
void TimberBuildingController::GetInactiveBuilding(std::vector<TimberBuilding*>& list, int pos) {
    // The pool holds more of each type than the tower can: an empty list is a broken scene.
    if (list.empty()) {
        Log::Error("The training tower ran out of floors");
        return;
    }
    // Which of the same kind of floor comes is only its look.
    size_t index = Random::Cosmetic().Pick(list.size());
    TimberBuilding* floor = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    floor->gameObject().SetActive(true);
    floor->transform().SetLocalPosition({0.0f, static_cast<float>(pos) * buildingHeight, 0.0f});
    activeBuildings.push_back(floor);
    floor->Reset();
    previousType = floor->Type;
}

// An empty tower counts as clear, so a candy or obstacle answer also means that front() exists.
Type TimberBuildingController::BottomType() const {
    return activeBuildings.empty() ? Type::NoObstacle : activeBuildings.front()->Type;
}

// With five floors 2.0 high, removing the bottom one leaves floors at 2, 4, 6 and 8. The new one
// joins at 10, and the drop of 2 brings them to 0 through 8. The new floor must be added after
// ShiftTower, or the rest of the old drop would pull it down too.
void TimberBuildingController::KnockDownBuilding(float direction) {
    if (smashEmitter) {
        smashEmitter->Burst = Random::Cosmetic().Range(70, 100);
        smashEmitter->Play();
    }
    RemoveBuilding(direction);
    // A drop still running finishes at once, so the new floor lands exactly one floor up.
    ShiftTower(dropDistanceLeft);
    dropDistanceLeft = buildingHeight;
    AddBuilding(buildingsInTower);
}

void TimberBuildingController::RemoveBuilding(float direction) {
    if (activeBuildings.empty()) return;
    TimberBuilding* floor = activeBuildings.front();
    activeBuildings.pop_front();
    // Any colour other than blue or grey falls to the brown rubble.
    ParticleEmitter* rubble = floor->Color == TimberBuilding::BuildingColor::Blue   ? rubbleBlue
                              : floor->Color == TimberBuilding::BuildingColor::Grey ? rubbleGrey
                                                                                    : rubbleBrown;
    if (rubble) {
        rubble->Burst = Random::Cosmetic().Range(3, 5);
        rubble->Play();
    }
    // Back in its list while it still flies: drawn again, its Reset ends the flight.
    InactiveList(floor->Type).push_back(floor);
    floor->KnockAway(direction);
}

// A negative value lifts the tower. Floors knocked away have already left activeBuildings, so
// their flight is not disturbed.
void TimberBuildingController::ShiftTower(float down) {
    for (TimberBuilding* floor : activeBuildings) {
        Transform& t = floor->transform();
        t.SetLocalPosition(t.LocalPosition() - glm::vec3(0.0f, down, 0.0f));
    }
}

// A punch is judged twice: against the floor being hit, then against the one that takes its place
// at the bottom. Either can kill, and a deadly punch earns no point, candy or time.
void TimberBuildingController::HitLeft(Monster& monster) {
    PlaySmash();
    if (BottomType() == Type::LeftObstacle) {
        Log::Info("KILL 1");
        KillMonster(monster);
        KnockDownBuilding(1.0f);
        return;
    }
    KnockDownBuilding(1.0f);
    Type bottom = BottomType();
    if (bottom == Type::LeftObstacle) {
        Log::Info("KILL 2");
        KillMonster(monster);
        return;
    }
    // Candy is eaten only when it arrives on the monster's side. A right candy arriving after a
    // left punch is passed over, and the next punch knocks it away uneaten.
    if (bottom == Type::CandyLeft) {
        activeBuildings.front()->EatCandy();
        ScoreUp();
        ++xpCandies;
        PlaySound(candySound, 1.0f);
        TickUpTimeLeft();
        Log::Info("GOTS A CANDY");
        return;
    }
    ScoreUp();
    TickUpTimeLeft();
}

// Mirrors HitLeft, with floors flying towards negative x. The candy case runs on into the shared
// scoring below, so it too is worth one point and one refill.
void TimberBuildingController::HitRight(Monster& monster) {
    PlaySmash();
    if (BottomType() == Type::RightObstacle) {
        Log::Info("KILL 3");
        KillMonster(monster);
        KnockDownBuilding(-1.0f);
        return;
    }
    KnockDownBuilding(-1.0f);
    Type bottom = BottomType();
    if (bottom == Type::RightObstacle) {
        Log::Info("KILL 4");
        KillMonster(monster);
        return;
    }
    if (bottom == Type::CandyRight) {
        activeBuildings.front()->EatCandy();
        Log::Info("GOTS A CANDY");
        ++xpCandies;
        PlaySound(candySound, 1.0f);
    }
    ScoreUp();
    TickUpTimeLeft();
}

void TimberBuildingController::ScoreUp() {
    ++Score;
    // With the default of 20, the twentieth point ends the tutorial, and the clock starts with the
    // next update.
    if (tutorial && Score >= trainingScoreToHide) {
        tutorial = false;
        TutorialInfo::SetCompletedTutorial(Tutorial::TAP_TRAIN);
    }
}

void TimberBuildingController::TickUpTimeLeft() {
    if (tutorial) return;
    // timeLeft is a share of the full bar, so seconds are divided by the total: 0.2 of 7 seconds
    // gives back about 0.029, capped at a full bar.
    timeLeft = std::min(1.0f, timeLeft + trainingRefillOnDestroy / timeTillTrainingFinished);
}

void TimberBuildingController::OnUpdate(Monster& monster) {
    if (!tutorial && Score > 0) {
        timeLeft -= Time::DeltaTime() / timeTillTrainingFinished;
        // timeLeft stays at or below zero on later frames, so the flag keeps the timeout from
        // killing again on each of them.
        if (timeLeft <= 0.0f && !dead) {
            dead = true;
            Log::Info("KILL 5");
            KillMonster(monster);
        }
    }
    MoveDownBuildings();
}

void TimberBuildingController::MoveDownBuildings() {
    if (dropDistanceLeft < 0.0f) return;
    // At 60 frames a second a step is 2.0 / 60 / 0.3, about 0.11. If only 0.05 is left, the tower
    // goes down 0.11 and back up 0.06, a net 0.05.
    float step = buildingHeight * Time::DeltaTime() / timeToDropBuilding;
    ShiftTower(step);
    dropDistanceLeft -= step;
    if (dropDistanceLeft < 0.0f) {
        // The overshoot lifts the tower back onto its floor line.
        ShiftTower(dropDistanceLeft);
        dropDistanceLeft = 0.0f;
    }
}

// The raw value can slip below zero on the frame the time runs out, so it is clamped here;
// TimeLeft() returns it unclamped.
float TimberBuildingController::GetTimeLeft() const {
    return std::max(0.0f, timeLeft);
}

// Any death marks the tutorial as completed, even one before the score limit. The tutorial member
// keeps its value, so the change shows at the next Awake.
void TimberBuildingController::KillMonster(Monster& monster) {
    TutorialInfo::SetCompletedTutorial(Tutorial::TAP_TRAIN);
    PlaySound(squashSound, 1.0f);
    OnDeath.Invoke();
    monster.KillMonsterTraining();
}

void TimberBuildingController::PlaySmash() {
    if (smashSounds.empty()) return;
    PlaySound(smashSounds[Random::Cosmetic().Pick(smashSounds.size())], 0.7f);
}

void TimberBuildingController::PlaySound(SoundClip clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, volume);
}

}  // namespace klonky
