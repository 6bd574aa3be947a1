#pragma once
// Simple particles in world space: a burst when played and/or a steady rate for a duration
// (or looping), each flying from the emitter within a cone, pulled by gravity, slowed by drag,
// changing size and colour over its life. Randomness is cosmetic (Random::Cosmetic()).
#include <vector>

#include "engine/world/WorldShape.h"

namespace klonky {

class ParticleEmitter : public Shape<ParticleEmitter> {
  public:
    enum class Look { Circle, Square, Star, Spark };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float spin;
        float angle;
    };

    int Burst = 0;          // particles at Play
    float Rate = 0.0f;      // particles a second while emitting
    float Duration = 1.0f;  // seconds of emission (ignored when Looping)
    bool Looping = false;
    bool PlayOnEnable = false;
    float LifetimeMin = 0.6f, LifetimeMax = 1.0f;
    float SpeedMin = 1.0f, SpeedMax = 2.0f;
    glm::vec3 Direction{0, 1, 0};            // in the emitter's space
    float Spread = 30.0f;                    // half-angle of the cone, degrees
    float EmitRadius = 0.0f;                 // particles start inside this sphere
    float Gravity = -9.8f;                   // along world y
    float Drag = 0.0f;                       // per second
    float StartSize = 0.2f, EndSize = 0.0f;  // world units
    Color StartColor{255, 255, 255, 255};
    Color EndColor{255, 255, 255, 0};
    // A darker rim round each round or square particle, so a burst reads as solid pieces
    // rather than haze; alpha 0: none. It fades with the particle.
    Color Outline{0, 0, 0, 0};
    Look ParticleLook = Look::Circle;
    size_t MaxParticles = 400;

    void Play();
    // Stops emitting; the particles already out live on.
    void Stop();
    void Clear();
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    size_t AliveCount() const { return particles.size(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Simulate(float deltaTime);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    void Emit(int count);
    std::vector<Particle> particles;
    bool emitting = false;
    float emitTime = 0.0f;
    float emitDebt = 0.0f;  // fractional particles owed by the rate
};

}  // namespace klonky
