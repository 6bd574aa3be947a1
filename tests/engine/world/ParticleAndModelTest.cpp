// Particle lifetimes and emission; buildings that fall or are out of view.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game/Game.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/WorldView.h"

namespace klonky {
namespace {

TEST(Particles, BurstsLiveTheirLifetimeAndFallWithGravity) {
    Game game;
    GameObject& o = game.GetScene().CreateObject("Burst");
    auto& e = o.AddComponent<ParticleEmitter>();
    e.Burst = 40;
    e.LifetimeMin = 0.5f;
    e.LifetimeMax = 1.0f;
    e.Gravity = -10.0f;
    e.Direction = {0, 1, 0};
    e.Spread = 0.0f;
    e.SpeedMin = e.SpeedMax = 0.0f;
    e.Play();
    EXPECT_EQ(e.AliveCount(), 40u);
    EXPECT_TRUE(e.IsPlaying());
    EXPECT_FALSE(e.IsEmitting()) << "a burst alone emits nothing more";
    for (int i = 0; i < 24; ++i) game.Step(1.0f / 60.0f);
    EXPECT_EQ(e.AliveCount(), 40u) << "none dies before its shortest lifetime";
    for (const auto& p : e.Particles()) EXPECT_LT(p.position.y, -0.5f) << "gravity pulls them down";
    for (int i = 0; i < 37; ++i) game.Step(1.0f / 60.0f);
    EXPECT_EQ(e.AliveCount(), 0u) << "all gone after the longest";
    EXPECT_FALSE(e.IsPlaying());
}

TEST(Particles, RatesEmitForTheirDurationAndHidingClears) {
    Game game;
    GameObject& o = game.GetScene().CreateObject("Stream");
    auto& e = o.AddComponent<ParticleEmitter>();
    e.Rate = 100.0f;
    e.Duration = 0.5f;
    e.LifetimeMin = e.LifetimeMax = 10.0f;
    e.Play();
    for (int i = 0; i < 60; ++i) game.Step(1.0f / 60.0f);
    EXPECT_NEAR(static_cast<float>(e.AliveCount()), 50.0f, 1.0f);
    EXPECT_FALSE(e.IsEmitting());
    e.Looping = true;
    e.MaxParticles = 70;
    e.Play();
    for (int i = 0; i < 60; ++i) game.Step(1.0f / 60.0f);
    EXPECT_EQ(e.AliveCount(), 70u) << "capped";
    EXPECT_TRUE(e.IsEmitting());
    e.Stop();
    EXPECT_TRUE(e.IsPlaying()) << "stopped emitting, particles still out";
    o.SetActive(false);
    EXPECT_EQ(e.AliveCount(), 0u);
    EXPECT_FALSE(e.IsPlaying());
}

TEST(Buildings, AKnockedDownBlockSinksIntoTheGroundAndHides) {
    Game game;
    GameObject& o = game.GetScene().CreateObject("Block");
    auto& b = o.AddComponent<BuildingModel>();
    b.Floors = 4;
    b.KnockDown(0.4f);
    b.KnockDown(0.0f);  // once is enough
    for (int i = 0; i < 20; ++i) game.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().y, 0.0f) << "still waiting out its delay";
    for (int i = 0; i < 30; ++i) game.Step(1.0f / 60.0f);
    EXPECT_LT(o.GetTransform().LocalPosition().y, -0.3f);
    EXPECT_TRUE(b.Falling());
    // 3.45 units at 3.5 a second: about a second more.
    for (int i = 0; i < 70 && o.ActiveSelf(); ++i) game.Step(1.0f / 60.0f);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_TRUE(b.Fallen());
}

TEST(Buildings, OnlyBlocksWhollyOffTheOutputAreLeftOut) {
    // Looking along +z from 10 units away, 60 degrees: the block's near face (depth 8.8)
    // meets the left edge at x = -5.08, its middle (depth 10) at x = -5.77.
    WorldView view({0, 2, -10}, glm::quat(1, 0, 0, 0), 60.0f, 0.1f, 100.0f, {100, 100});
    struct Case {
        const char* what;
        float x;
        float yawDegrees;
        bool seen;
    };
    const Case cases[] = {
        {"in the middle", 0.0f, 0.0f, true},
        {"its near corner a couple of pixels in", -5.08f - 1.2f + 0.2f, 0.0f, true},
        {"turned, only a corner reaching in", -5.77f - 1.7f + 0.25f, 45.0f, true},
        {"far off to the left", -20.0f, 0.0f, false},
        {"off to the right", 12.0f, 30.0f, false},
    };
    for (const Case& c : cases) {
        Game game;
        GameObject& o = game.GetScene().CreateObject("Block");
        o.GetTransform().SetLocalPosition({c.x, 0, 0});
        o.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        auto& b = o.AddComponent<BuildingModel>();
        DrawList list;
        b.DrawWorld(view, list);
        bool seen =
            std::any_of(list.Vertices().begin(), list.Vertices().end(), [](const Vertex& v) {
                return v.color.a > 0 && v.position.x >= 0 && v.position.x <= 100 &&
                       v.position.y >= 0 && v.position.y <= 100;
            });
        EXPECT_EQ(seen, c.seen) << c.what;
        if (!c.seen) {
            EXPECT_TRUE(list.Vertices().empty()) << c.what << ": nothing is built for it";
        }
    }
}

}  // namespace
}  // namespace klonky
