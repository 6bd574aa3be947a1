#pragma once
// game/training: the tower-smashing training game. TimberBuildingController runs one training's
// tower: its pooled floors, the punches from either side, the obstacles that squash the
// monster, the candies, the score and the shrinking time bar; TimberBuilding is one floor.
#include <array>
#include <deque>
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/TrainingTower.h"
#include "game/training/TimberBuilding.h"

namespace klonky {

class GameObject;
class Monster;
class ParticleEmitter;
class Random;

class TimberBuildingController : public Behaviour<TimberBuildingController, TrainingTower> {
  public:
    using TimberBuildingType = TimberBuilding::TimberBuildingType;

    static const FieldList<TimberBuildingController>& Fields();

    // Builds the pool and the opening tower.
    void Awake() override;

    void HitLeft(Monster& monster) override;
    void HitRight(Monster& monster) override;
    // Once a frame: the time bar and the tower's drop.
    void OnUpdate(Monster& monster) override;
    float GetTimeLeft() const override;
    int FloorsSmashed() const override { return Score; }
    int CandiesCollected() const override { return xpCandies; }
    bool TutorialRunning() const override { return tutorial; }
    void KillMonster(Monster& monster);

    // The tower, bottom floor first.
    const std::deque<TimberBuilding*>& ActiveBuildings() const { return activeBuildings; }
    float TimeLeft() const { return timeLeft; }
    void SetTimeLeft(float value) { timeLeft = value; }
    float DropDistanceLeft() const { return dropDistanceLeft; }
    int BuildingsAdded() const { return buildingsAdded; }
    bool Dead() const { return dead; }

    // Set in the scene.
    std::vector<const GameObject*> BuildingPrefabs;
    const GameObject* baseBuilding = nullptr;
    ParticleEmitter* smashEmitter = nullptr;
    ParticleEmitter* rubbleBlue = nullptr;
    ParticleEmitter* rubbleBrown = nullptr;
    ParticleEmitter* rubbleGrey = nullptr;
    std::vector<SoundClip> smashSounds{SoundClip::BuildingSmash, SoundClip::HitHeavy};
    SoundClip candySound = SoundClip::Candy;
    SoundClip squashSound = SoundClip::Squash;
    // The rule draws (which floor comes next); the battle's seeded source unless a test sets one.
    Random* random = nullptr;

    float candyChance = 0.01f;
    int buildingsInPool = 6;
    int buildingsInTower = 5;
    float buildingHeight = 2.0f;
    float timeTillTrainingFinished = 7.0f;
    float trainingRefillOnDestroy = 0.2f;
    float timeToDropBuilding = 0.3f;
    int initialBlanks = 5;
    int trainingBlankBuildings = 10;
    int trainingScoreToHide = 20;

    int Score = 0;
    int xpCandies = 0;
    bool tutorial = false;
    Event<> OnDeath;

  private:
    std::vector<TimberBuilding*>& InactiveList(TimberBuildingType type);
    // The list the next patterned floor is drawn from, for a draw r in [0, 1].
    TimberBuildingType ChooseType(float r) const;
    void AddBuilding(int pos);
    void GetInactiveBuilding(std::vector<TimberBuilding*>& list, int pos);
    void KnockDownBuilding(float direction);
    void RemoveBuilding(float direction);
    void ShiftTower(float down);
    void MoveDownBuildings();
    void ScoreUp();
    void TickUpTimeLeft();
    void PlaySound(SoundClip clip, float volume);
    void PlaySmash();
    TimberBuildingType BottomType() const;

    // Idle floors ready for reuse, one list per type.
    std::array<std::vector<TimberBuilding*>, TimberBuilding::TYPE_COUNT> inactiveBuildings;
    std::deque<TimberBuilding*> activeBuildings;
    float timeLeft = 1.0f;
    float dropDistanceLeft = 0.0f;
    int buildingsAdded = 0;
    TimberBuildingType previousType = TimberBuildingType::NoObstacle;
    bool dead = false;
};

}  // namespace klonky
