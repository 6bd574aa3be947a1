/*
 * Keeps a list of world-space particles that are born in Emit, moved and aged in Simulate, and
 * projected in DrawWorld. Play sets the emission clock and fires the burst; after that Update
 * feeds frame time to Simulate, which turns the rate into whole particles. Emission and particle
 * life are separate: ending emission leaves the existing particles to run out, while disabling
 * removes them. Particles do not follow the emitter once born.
 */
#include "engine/world/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace klonky {

void ParticleEmitter::Play() {
    emitting = true;
    // Playing again restarts the clock and the debt but keeps the particles already out, so bursts
    // can overlap up to MaxParticles.
    emitTime = 0.0f;
    emitDebt = 0.0f;
    Emit(Burst);
    if (!Looping && Rate <= 0.0f) emitting = false;  // a burst only: nothing more to emit
}

void ParticleEmitter::Stop() {
    emitting = false;
}

void ParticleEmitter::Clear() {
    particles.clear();
}

void ParticleEmitter::OnEnable() {
    if (PlayOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    emitting = false;
    particles.clear();
}

void ParticleEmitter::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleEmitter::Emit(int count) {
    Random& random = Random::Cosmetic();
    glm::mat4 toWorld = transform().LocalToWorld();
    glm::vec3 origin{toWorld[3]};
    // A w of 0 leaves the emitter's position out of the direction. Normalizing removes its scale,
    // and a zero direction falls back to straight up.
    glm::vec3 axis = glm::vec3(toWorld * glm::vec4(Direction, 0.0f));
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // A cross product with a nearly parallel vector is close to zero and cannot be normalized, so
    // a steep axis is crossed with x instead of y.
    glm::vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                             : glm::normalize(glm::cross(axis, glm::vec3(1, 0, 0)));
    glm::vec3 other = glm::cross(axis, side);
    float cosSpread = std::cos(glm::radians(std::clamp(Spread, 0.0f, 180.0f)));
    // Particles beyond the cap are dropped, not postponed: Simulate has already taken them off the
    // debt.
    for (int i = 0; i < count && particles.size() < MaxParticles; ++i) {
        // Uniform over the cone's cap: cos(theta) uniform between cos(spread) and 1.
        float cosTheta = random.Range(cosSpread, 1.0f);
        // Guards the root against a tiny negative value from rounding.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        glm::vec3 dir = axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
        glm::vec3 start = origin;
        if (EmitRadius > 0.0f)
            start += glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                               random.Range(-1.0f, 1.0f)) *
                     EmitRadius;
        // The lifetime floor of 0.01 keeps the age divided by lifetime in DrawWorld finite.
        particles.push_back({start, dir * random.Range(SpeedMin, SpeedMax), 0.0f,
                             std::max(0.01f, random.Range(LifetimeMin, LifetimeMax)),
                             random.Range(-6.0f, 6.0f), random.Range(0.0f, 6.28f)});
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y += Gravity * dt;
        // Without the floor, strong drag in a long frame would reverse the motion: drag 10 over
        // 0.2 seconds gives a factor of -1.
        if (Drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - Drag * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) return;
    emitTime += dt;
    // A last frame that overruns counts just its share: with Duration 1, 0.9 seconds gone and dt
    // 0.25, active is 0.1.
    float active = Looping ? dt : std::max(0.0f, std::min(dt, Duration - (emitTime - dt)));
    emitDebt += Rate * active;
    // The fraction carries over, so low rates still emit: rate 10 at dt 0.25 owes 2.5, emits 2 and
    // keeps 0.5; the next frame emits 3.
    int count = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(count);
    // Emitting after the move lets new particles start at the emitter with age 0.
    Emit(count);
    if (!Looping && emitTime >= Duration) emitting = false;
}

void ParticleEmitter::DrawWorld(const WorldView& view, DrawList& list) {
    if (particles.empty()) return;
    const Material& m = GetMaterial();
    struct Drawn {
        glm::vec2 at;
        float depth;
        const Particle* p;
    };
    std::vector<Drawn> drawn;
    drawn.reserve(particles.size());
    for (const Particle& p : particles)
        if (auto s = view.Project(p.position)) drawn.push_back({s->screen, s->depth, &p});
    // Far particles go first so that nearer ones cover them. A stable sort keeps equal depths in
    // list order, which avoids flicker between frames.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    for (const Drawn& d : drawn) {
        float t = std::clamp(d.p->age / d.p->lifetime, 0.0f, 1.0f);
        float size = (StartSize + (EndSize - StartSize) * t) * view.PixelsPerUnit(d.depth);
        if (size < 0.4f) continue;
        Color c = m.Apply(Color::Lerp(StartColor, EndColor, t));
        if (c.a == 0) continue;
        float r = size * 0.5f;
        float rim = Outline.a > 0 ? std::max(1.5f, r * 0.2f) : 0.0f;
        // The rim's alpha is scaled by the particle's: 200 with a particle at 128 gives 100.
        Color rimColor = m.Apply(Outline.WithAlpha(static_cast<uint8_t>(Outline.a * c.a / 255)));
        switch (ParticleLook) {
            case Look::Circle:
                if (rim > 0.0f) list.AddCircle(d.at, r + rim, rimColor, r < 4.0f ? 8 : 0);
                list.AddCircle(d.at, r, c, r < 4.0f ? 8 : 0);
                break;
            case Look::Square: {
                glm::vec2 pts[4], outer[4];
                for (int k = 0; k < 4; ++k) {
                    float a = d.p->angle + static_cast<float>(k) * std::numbers::pi_v<float> * 0.5f;
                    glm::vec2 u{std::cos(a), std::sin(a)};
                    pts[k] = d.at + r * u;
                    // Pushing a square's corner out by 1.4 times the rim moves its edges out by
                    // about one rim.
                    outer[k] = d.at + (r + rim * 1.4f) * u;
                }
                if (rim > 0.0f) list.AddConvexPolygon(outer, rimColor);
                list.AddConvexPolygon(pts, c);
                break;
            }
            case Look::Star: {
                // Two thin crossed diamonds: a twinkle.
                for (int k = 0; k < 2; ++k) {
                    float a = d.p->angle + static_cast<float>(k) * std::numbers::pi_v<float> * 0.5f;
                    glm::vec2 u{std::cos(a), std::sin(a)}, v{-u.y, u.x};
                    const glm::vec2 pts[4] = {d.at + u * r * 1.3f, d.at + v * r * 0.3f,
                                              d.at - u * r * 1.3f, d.at - v * r * 0.3f};
                    list.AddConvexPolygon(pts, c);
                }
                break;
            }
            case Look::Spark: {
                // The tail is where the particle would have been 0.06 seconds ago at its current
                // velocity, so faster sparks are longer: speed 2 gives 0.12 units.
                auto tail = view.Project(d.p->position - d.p->velocity * 0.06f);
                if (tail) list.AddLine(tail->screen, d.at, std::max(1.0f, r), c);
                break;
            }
        }
    }
}

}  // namespace klonky
