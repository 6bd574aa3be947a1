/*
 * Runs one tower floor through its cycle: KnockAway starts a flight, Update moves and spins the
 * floor until its time is up and then deactivates it, and Reset readies it for reuse. Reset leaves
 * position and active state alone, though a flight changes both.
 */
#include "game/training/TimberBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace klonky {

const FieldList<TimberBuilding>& TimberBuilding::Fields() {
    static const FieldList<TimberBuilding> fields{
        Field<&TimberBuilding::Color>(), Field<&TimberBuilding::Type>(),
        Ref<&TimberBuilding::candy>(), Field<&TimberBuilding::maxFlyAwayTime>(),
        Field<&TimberBuilding::speedMod>()};
    return fields;
}

void TimberBuilding::OnEnable() {
    // Only the first enabling records the rotation; a later one could capture a floor already
    // turned by a flight.
    if (enabledOnce) return;
    startRot = transform().LocalRotation();
    enabledOnce = true;
}

void TimberBuilding::Reset() {
    if (candy) candy->SetActive(true);
    knockAway = false;
    flyAwayTime = 0.0f;
    if (enabledOnce) transform().SetLocalRotation(startRot);
}

void TimberBuilding::EatCandy() {
    if (candy) candy->SetActive(false);
}

bool TimberBuilding::CandyShown() const {
    return candy && candy->ActiveSelf();
}

void TimberBuilding::KnockAway(float direction) {
    // Only the look of the flight: the cosmetic source leaves the training's draws alone.
    Random& random = Random::Cosmetic();
    knockAway = true;
    flyAwayTime = 0.0f;
    // Direction scales only the sideways part: with -1, a draw of 4 becomes -4.
    flyAwayDirection = {random.Range(3.0f, 5.0f) * direction, random.Range(-1.0f, 3.0f),
                        random.Range(-0.3f, 0.3f)};
    spinSpeed = static_cast<float>(random.Range(1, 10));
}

void TimberBuilding::Update() {
    if (!knockAway) return;
    flyAwayTime += Time::DeltaTime();
    if (flyAwayTime >= maxFlyAwayTime) {
        knockAway = false;
        flyAwayTime = 0.0f;
        gameObject().SetActive(false);
        return;
    }
    // Per frame, as the floor's flight has always been tuned.
    Transform& t = transform();
    // Time ends the flight, but each Update moves a fixed amount: 4 sideways at speedMod 0.1 is
    // 0.4 per call.
    t.SetLocalPosition(t.LocalPosition() + flyAwayDirection * speedMod);
    t.SetLocalRotation(t.LocalRotation() *
                       glm::angleAxis(glm::radians(spinSpeed), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace klonky
