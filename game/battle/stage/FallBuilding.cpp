/*
 * Waits out the delay set by the battle position, starts the dust on the building's child objects,
 * then lowers the building a little each frame until the clock runs out. fallTime must be set
 * before Fall starts.
 */
#include "game/battle/stage/FallBuilding.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/world/ParticleEmitter.h"

namespace klonky {

Routine FallBuilding::Fall() {
    falling = true;
    co_await Seconds(fallTime);
    std::vector<ParticleEmitter*> dust;
    gameObject().GetComponentsInChildren(dust, true);
    for (ParticleEmitter* emitter : dust) {
        emitter->gameObject().SetActive(true);
        emitter->Play();
    }
    // The jitter is cosmetic: it never touches the battle's own random source.
    Random& random = Random::Cosmetic();
    float clock = 0.0f;
    while (clock < FALL_CLOCK_END) {
        clock += Time::DeltaTime() * 0.5f;
        co_await NextFrame();
        // Read again after the wait, since a new frame brings its own delta. Over 2.4 seconds the
        // building sinks about 8.4 units.
        float dt = Time::DeltaTime();
        glm::vec3 step{dt * random.Range(0.0f, 2.0f) * static_cast<float>(random.Range(-1, 2)),
                       dt * -SINK_SPEED,
                       dt * random.Range(0.0f, 0.1f) * static_cast<float>(random.Range(-1, 2))};
        Transform& t = transform();
        t.SetLocalPosition(t.LocalPosition() + step);
    }
    falling = false;
}

}  // namespace klonky
