// Particle lifetimes and emission; buildings that fall or are out of view; street props.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game/Game.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/StreetProp.h"
#include "engine/world/WorldView.h"

namespace klonky {
namespace {

// With no speed and no spread, gravity alone moves the particles, so their height depends only on
// elapsed time.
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
    // The burst is released inside Play itself, before any step has run.
    EXPECT_EQ(e.AliveCount(), 40u);
    EXPECT_TRUE(e.IsPlaying());
    EXPECT_FALSE(e.IsEmitting()) << "a burst alone emits nothing more";
    // 24 steps are 0.4 s, short of the 0.5 s minimum lifetime. Falling at 10 units per second
    // squared covers about 0.8 units by then, clear of the 0.5 checked below.
    for (int i = 0; i < 24; ++i) game.Step(1.0f / 60.0f);
    EXPECT_EQ(e.AliveCount(), 40u) << "none dies before its shortest lifetime";
    for (const auto& p : e.Particles()) EXPECT_LT(p.position.y, -0.5f) << "gravity pulls them down";
    // Brings the total to 61 steps, just over the one second maximum.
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
    // Long enough that no particle dies during the two seconds simulated, so the counts reflect
    // emission alone.
    e.LifetimeMin = e.LifetimeMax = 10.0f;
    e.Play();
    for (int i = 0; i < 60; ++i) game.Step(1.0f / 60.0f);
    // 100 a second for 0.5 s makes 50; the tolerance of one allows for how emission falls across
    // frame boundaries.
    EXPECT_NEAR(static_cast<float>(e.AliveCount()), 50.0f, 1.0f);
    EXPECT_FALSE(e.IsEmitting());
    e.Looping = true;
    e.MaxParticles = 70;
    e.Play();
    // A second at this rate would emit 100, more than the cap of 70. Reaching the cap holds the
    // count down but does not end the emission.
    for (int i = 0; i < 60; ++i) game.Step(1.0f / 60.0f);
    EXPECT_EQ(e.AliveCount(), 70u) << "capped";
    EXPECT_TRUE(e.IsEmitting());
    e.Stop();
    EXPECT_TRUE(e.IsPlaying()) << "stopped emitting, particles still out";
    // Deactivating clears the particles at once, with no step in between, whereas Stop leaves them
    // to live out their time.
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
    // Had this second call replaced the delay, the block would already be sinking at the check
    // after 20 steps (0.333 s).
    b.KnockDown(0.0f);  // once is enough
    for (int i = 0; i < 20; ++i) game.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().y, 0.0f) << "still waiting out its delay";
    // 50 steps in all, or 0.833 s, so the block has been sinking for about 0.43 s.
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
    // The blocks are 1.2 from centre to side and about 1.7 from centre to corner (1.2 times the
    // square root of 2). Each borderline x puts the side or corner on the view's left edge and
    // then moves it 0.2 or 0.25 inward. A cull that tested only the centre, or ignored the
    // rotation, would drop these blocks.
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
        // Counts only vertices that are not fully transparent and land on the 100 x 100 output.
        bool seen =
            std::any_of(list.Vertices().begin(), list.Vertices().end(), [](const Vertex& v) {
                return v.color.a > 0 && v.position.x >= 0 && v.position.x <= 100 &&
                       v.position.y >= 0 && v.position.y <= 100;
            });
        EXPECT_EQ(seen, c.seen) << c.what;
        if (!c.seen) {
            // Stricter than not being visible: a culled block must add no vertices at all, even
            // ones outside the output.
            EXPECT_TRUE(list.Vertices().empty()) << c.what << ": nothing is built for it";
        }
    }
}

TEST(StreetProps, EveryKindDrawsWithinItsBoundsAndNothingOffTheOutput) {
    // Culling trusts the bounds: a part drawn outside them would vanish while still in view.
    WorldView view({1.5f, 2.5f, -6}, glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)), 60.0f,
                   0.1f, 100.0f, {400, 400});
    // Walks the enum by number up to Boat, so a kind added after Boat is not covered until this
    // bound moves.
    for (int k = 0; k <= static_cast<int>(StreetProp::Kind::Boat); ++k) {
        auto kind = static_cast<StreetProp::Kind>(k);
        for (float yaw : {0.0f, 35.0f, 180.0f}) {
            Game game;
            GameObject& o = game.GetScene().CreateObject("Prop");
            o.GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            auto& prop = o.AddComponent<StreetProp>();
            prop.PropKind = kind;
            DrawList list;
            prop.DrawWorld(view, list);
            ASSERT_FALSE(list.Vertices().empty()) << "kind " << k;
            StreetProp::Bounds b = StreetProp::BoundsOf(kind);
            glm::mat4 toWorld = o.GetTransform().LocalToWorld();
            glm::vec2 lo(1e9f), hi(-1e9f);
            // The three low bits of i pick min or max for x, y and z, giving all eight corners; i
            // = 5, for example, takes max x, min y and max z. The projection of a box lies within
            // the rectangle around its projected corners, so that rectangle limits where the prop
            // may draw. The corners must be in front of the camera for Project to yield a point.
            for (int i = 0; i < 8; ++i) {
                glm::vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                            (i & 4) ? b.max.z : b.min.z};
                glm::vec2 p = view.Project(glm::vec3(toWorld * glm::vec4(c, 1)))->screen;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // Outlines and the anti-aliased fringe reach a few pixels out: the cull's margin.
            for (const Vertex& v : list.Vertices()) {
                EXPECT_GE(v.position.x, lo.x - 8.0f) << "kind " << k << " yaw " << yaw;
                EXPECT_LE(v.position.x, hi.x + 8.0f) << "kind " << k << " yaw " << yaw;
                EXPECT_GE(v.position.y, lo.y - 8.0f) << "kind " << k << " yaw " << yaw;
                EXPECT_LE(v.position.y, hi.y + 8.0f) << "kind " << k << " yaw " << yaw;
            }
            // The camera is only about 6 units away and sees a few units to either side, so 40 is
            // far out of view for each kind and angle.
            o.GetTransform().SetLocalPosition({-40, 0, 0});
            DrawList away;
            prop.DrawWorld(view, away);
            EXPECT_TRUE(away.Vertices().empty()) << "kind " << k << ": off the output, not built";
        }
    }
}

}  // namespace
}  // namespace klonky
