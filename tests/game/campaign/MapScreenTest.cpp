// The map screen in the real game scene, through the screen manager: which flag is selected on
// showing, the drag's clamp and nearest flag, the glide, the lock rules, the round portraits,
// the pan on to the next tournament and the ways off the screen; the footprint paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/campaign/MapRenderer.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/MapTile.h"
#include "game/campaign/PathRenderer.h"
#include "game/campaign/TournamentInfoScreen.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/persistence/SaveData.h"
#include "game/shell/MenuManager.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

// The accessors ask the scene's own manager on each call, so the tests act on the screen and
// renderer the game uses.
class MapScreenTest : public CollectionFixture {
  protected:
    MapScreenTest() {
        Owned("Barney");
        SaveData::SetEggsHatched(1);
        Frames(1);
    }
    MenuManager& Manager() { return *scene.menuManager; }
    MapScreen& Map() { return *Manager().mapScreen; }
    MapRenderer& Renderer() { return *Map().mapRenderer; }
    std::vector<Tournament*>& List() { return scene.tournaments->TournamentList; }
    // A tournament is complete when its progress equals its number of rounds. The id is an index
    // into the list, and the map's flags carry the same number as tournamentID.
    void Complete(size_t id) {
        List()[id]->SetProgress(static_cast<int32_t>(List()[id]->Rounds.size()));
    }
    // The map shown afresh, from another screen.
    void ShowMap() {
        Manager().ShowStartScreen();
        Manager().ShowMapScreen();
        Frames(1);
    }
    int Selected() { return Renderer().CurrentFlag().tournamentID; }
};

TEST_F(MapScreenTest, WithNoTargetTheFirstIncompleteFlagIsSelected) {
    ASSERT_GE(List().size(), 4u);
    ShowMap();
    ASSERT_EQ(Manager().CurrentMenu(), &Map());
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Map().TournamentName(), List()[0]->Name);
    EXPECT_FALSE(Map().CanLeft());
    EXPECT_TRUE(Map().CanRight());

    // With tournaments 0 and 1 complete, 2 is the first one still open. ShowMap is needed again
    // because the selection under test is made on showing.
    Complete(0);
    Complete(1);
    ShowMap();
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Map().TournamentName(), List()[2]->Name);
    EXPECT_TRUE(Map().CanLeft());

    for (size_t id = 0; id < List().size(); ++id) Complete(id);
    ShowMap();
    EXPECT_EQ(Selected(), 0) << "every tournament complete: the selection stays on the first";
}

TEST_F(MapScreenTest, TheRewardRangeSpansTheRoundsExperience) {
    Tournament& t = *List()[0];
    int smallest = t.Rounds.front().XPReward, largest = 0;
    for (const Tournament::Round& round : t.Rounds) {
        // The cast gives std::min two arguments of the same type, which its template needs.
        smallest = std::min(smallest, int(round.XPReward));
        largest = std::max(largest, int(round.XPReward));
    }
    ShowMap();
    // The range comes from the smallest and largest reward, not from the first and last round:
    // rewards of 10, 25 and 15 would read "Reward: 10-25XP".
    EXPECT_EQ(Map().TournamentReward(),
              "Reward: " + std::to_string(smallest) + "-" + std::to_string(largest) + "XP");
}

TEST_F(MapScreenTest, DraggingClampsTheDepthAndSelectsTheNearestFlag) {
    ShowMap();
    Renderer().OnDrag({500, 500});
    EXPECT_TRUE(Renderer().Dragging());
    EXPECT_EQ(Renderer().WorldPosition(), glm::vec3(0.0f)) << "the first event only takes hold";
    // Only y changes here and in the next drag, each time by far more than the map can travel. The
    // depth stops at its limits, and the selection stays on the first flag because x has not
    // moved.
    Renderer().OnDrag({500, 2500});
    EXPECT_FLOAT_EQ(Renderer().WorldPosition().z, Renderer().maxMapY);
    Renderer().OnDrag({500, -3000});
    EXPECT_FLOAT_EQ(Renderer().WorldPosition().z, Renderer().minMapY);
    EXPECT_EQ(Selected(), 0);

    // Leftwards by a little more than one flag's spacing: the second flag is the nearest.
    const float oneFlag = MapRenderer::FLAG_SPACING / MapRenderer::DRAG_SCALE * 1080.0f;
    // oneFlag is the drag in pixels that moves the map by one flag's spacing. At 1.1 spacings the
    // second flag is 0.1 away, the first 1.1 and the third 0.9. Keeping y at -3000 leaves the
    // depth alone.
    Renderer().OnDrag({500 - oneFlag * 1.1f, -3000});
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Map().TournamentName(), List()[1]->Name) << "the display follows the selection";

    Map().EndDrag();
    EXPECT_FALSE(Renderer().Dragging());
    // Ten seconds at 60 frames a second, ample for the glide to settle.
    Frames(600);
    // FlagPosition follows the map as it moves, so a value near zero in x and z means that the
    // flag has arrived under the camera.
    const glm::vec3 gap = Renderer().FlagPosition(Renderer().CurrentFlag());
    EXPECT_NEAR(gap.x, 0.0f, 0.05f) << "the map glides the selected flag under the camera";
    EXPECT_NEAR(gap.z, 0.0f, 0.05f);
}

// Wherever the map is dragged, the scenery's pieces stand side by side around the camera with
// no gap: each within the span, one piece's width apart.
TEST_F(MapScreenTest, TheSceneryWrapsAroundTheCameraHoweverFarTheMapGoes) {
    ShowMap();
    // Pieces one width apart inside a span of TILE_COUNT widths leave no hole. Three pieces of
    // width w, for example, have centres covering 2w within a span of 3w.
    const float half = MapRenderer::TILE_WIDTH * MapRenderer::TILE_COUNT / 2.0f;
    // ASSERT_EQ leaves only the lambda, not the test, and needs a lambda that returns void.
    auto expectUnbroken = [&](const char* where) {
        std::vector<float> xs;
        for (MapTile* tile : Renderer().Tiles())
            xs.push_back(tile->gameObject().GetTransform().Position().x);
        ASSERT_EQ(xs.size(), size_t(MapRenderer::TILE_COUNT));
        // Wrapping moves pieces from one side to the other, so their order in Tiles() need not be
        // their order along x.
        std::sort(xs.begin(), xs.end());
        EXPECT_GE(xs.front(), -half) << where;
        EXPECT_LE(xs.back(), half) << where;
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], MapRenderer::TILE_WIDTH, 1e-3f) << where;
    };
    Renderer().OnDrag({0, 500});
    // Far past the last flag in one drag, then far past the first, a little at a time.
    Renderer().OnDrag({-20000, 500});
    Frames(1);
    expectUnbroken("past the last flag");
    // 200 drags of 200 pixels cover 40000, taking x from -20000 to 20000, as far past the start on
    // the other side. The frame after each drag lets the pieces wrap step by step, unlike the
    // single leap before.
    for (int i = 1; i <= 200; ++i) {
        Renderer().OnDrag({-20000 + 200.0f * float(i), 500});
        Frames(1);
    }
    expectUnbroken("past the first flag");
    // The last flag chosen at once, from the other end of the map.
    Renderer().EndDrag();
    Renderer().SetTournament(List().back(), false);
    Frames(1);
    expectUnbroken("on the last flag");
}

// The second flag is open if it is AlwaysUnlocked, or if it is Playable and its left neighbour is
// complete. Otherwise it is locked.
TEST_F(MapScreenTest, TheLockFollowsTheLeftNeighbourAndTheTournamentsFlags) {
    struct Case {
        const char* what;
        bool leftComplete, playable, alwaysUnlocked;
        bool locked;
    } cases[] = {
        {"left not complete", false, true, false, true},
        {"left complete", true, true, false, false},
        {"left complete, not playable", true, false, false, true},
        {"always unlocked", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the same tournaments, so each one sets all three inputs, including
        // progress back to 0.
        List()[0]->SetProgress(c.leftComplete ? int32_t(List()[0]->Rounds.size()) : 0);
        List()[1]->Playable = c.playable;
        List()[1]->AlwaysUnlocked = c.alwaysUnlocked;
        // An unlocked case ends on the ladder screen. Going through the start screen gives every
        // case the same way onto the map.
        Manager().ShowStartScreen();
        // The tournament is passed as target because, with the left one incomplete, showing the
        // map without a target would select flag 0.
        Manager().ShowMapScreen(*List()[1], false);
        Frames(1);
        ASSERT_EQ(Selected(), 1);
        EXPECT_EQ(Map().Locked(), c.locked);
        Map().SmashPressed();
        EXPECT_EQ(Manager().CurrentMenu() == Manager().tournamentScreen, !c.locked)
            << "a locked tournament's fight does nothing";
    }
    // Neither playable nor complete, and with no left neighbour to open it, the first flag must
    // still be unlocked.
    List()[0]->Playable = false;
    List()[0]->SetProgress(0);
    ShowMap();
    ASSERT_EQ(Selected(), 0);
    EXPECT_FALSE(Map().Locked()) << "the first flag is never locked";
}

TEST_F(MapScreenTest, PortraitsOfRoundsWonAreGreyWithTheDefeatedMark) {
    Tournament& t = *List()[0];
    // The slot checks below count on exactly three rounds: slots 0 to 2 show a portrait, and later
    // slots must be hidden with no image.
    ASSERT_EQ(t.Rounds.size(), 3u);
    t.SetProgress(1);
    ShowMap();
    const auto& slots = Map().RoundSlots();
    for (size_t i = 0; i < MapScreen::ROUND_SLOTS; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const bool round = i < 3;
        EXPECT_EQ(slots[i].shown, round);
        // Progress 1 means that only round 0 has been won. Slots 1 and 2 are still to fight, and
        // the unused slots keep the open tint too.
        EXPECT_EQ(slots[i].defeated, i == 0);
        EXPECT_EQ(slots[i].tint, i == 0 ? RoundSlot::WON_TINT : RoundSlot::OPEN_TINT);
        EXPECT_EQ(slots[i].monsterImage, round ? t.Rounds[i].EnemyPrefab : nullptr);
    }
}

TEST_F(MapScreenTest, PanMovesOnAfterASecondButNotFromTheLastFlag) {
    Complete(0);
    Manager().ShowStartScreen();
    Manager().ShowMapScreen(*List()[0], true);
    Frames(1);
    EXPECT_EQ(Selected(), 0) << "the way on is drawn first";
    // Together with the frame above this makes 61 frames, just over a second at 60 a second.
    Frames(60);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Map().TournamentName(), List()[1]->Name);

    Manager().ShowStartScreen();
    Manager().ShowMapScreen(*List().back(), true);
    // A second and a half, well past the moment at which the pan moved on above, so a wrong move
    // would show.
    Frames(90);
    EXPECT_EQ(Selected(), int(List().size()) - 1);
    EXPECT_FALSE(Map().CanRight());
    Map().RightClick();
    EXPECT_EQ(Selected(), int(List().size()) - 1) << "no neighbour: nothing moves";
    Map().LeftClick();
    EXPECT_EQ(Selected(), int(List().size()) - 2);
}

TEST_F(MapScreenTest, FightOpensTheLadderWhoseBackReturnsToTheMapAndBackLeadsToStart) {
    ShowMap();
    Map().SmashPressed();
    ASSERT_EQ(Manager().CurrentMenu(), Manager().tournamentScreen);
    EXPECT_EQ(Manager().tournamentScreen->CurrentTournament(), List()[0]);
    Manager().BackPressed();
    EXPECT_EQ(Manager().CurrentMenu(), &Map());
    EXPECT_EQ(Selected(), 0);
    Manager().BackPressed();
    // The first back went from the ladder to the map. The second must go on to the start screen,
    // not back to the ladder.
    EXPECT_TRUE(Manager().IsStartShowing());
}

}  // namespace
}  // namespace klonky

namespace klonky {
namespace {

// A path from the origin to a target `distance` ahead along x.
struct PathCase {
    const char* what;
    bool air;
    float distance;
    int maxSteps;
    // Cross-sections in the strip, the smaller of the steps asked for and the path's own count.
    // Each section has a left and a right vertex.
    size_t sections;
    // What GenerateMesh returns: true while the steps asked for do not exceed the path's length.
    // Asking for exactly 25 of 25 still gives true, so a growing path learns that it is whole only
    // by asking for more.
    bool more;
};

TEST(PathRendererTest, StepCountsAndTheStripsLayoutForBothKinds) {
    const PathCase cases[] = {
        // ceil(2 x 1.23 / 0.1) = 25 ground steps; ceil(2 x 1.23 / 0.5) = 5 air steps.
        {"ground, all asked", false, 1.23f, 1000, 25, false},
        {"ground, fewer asked", false, 1.23f, 10, 10, true},
        {"ground, exactly its length", false, 1.23f, 25, 25, true},
        {"air, all asked", true, 1.23f, 1000, 5, false},
        {"air, fewer asked", true, 1.23f, 3, 3, true},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        PathRenderer& path = scene.CreateObject("Path").AddComponent<PathRenderer>();
        path.IsAirPath = c.air;
        // The target's number ends up in the mesh name, here "footPrints 7".
        const PathRenderer::Target target{{c.distance, 0.0f, 0.0f}, 7};
        EXPECT_EQ(path.GenerateMesh(&target, c.maxSteps), c.more);
        EXPECT_EQ(path.MeshName(), "footPrints 7");
        ASSERT_EQ(path.Vertices().size(), 2 * c.sections);
        ASSERT_EQ(path.Uvs().size(), 2 * c.sections);
        // Each pair of neighbouring sections is joined by two triangles: 25 sections give 50
        // vertices and 24 quads, or 144 indices.
        EXPECT_EQ(path.Triangles().size(), 6 * (c.sections - 1));
        const float step = c.air ? 0.5f : 0.1f, w = c.air ? 0.1f : 0.2f;
        // Both kinds share one texture's width: ground steps use u from 0 to 0.8, air steps the
        // rest up to 1.
        const glm::vec2 u = c.air ? glm::vec2(0.8f, 1.0f) : glm::vec2(0.0f, 0.8f);
        for (size_t i = 0; i < c.sections; ++i) {
            const float fi = float(i);
            // An air path makes one sine wave over the sections drawn, not over the whole path.
            // Three sections stand at 0, 0.866 and -0.866, so the heights shift as more are drawn.
            // The ground strip lies flat at 0.01.
            const float y = c.air ? std::sin(2.0f * 3.14159265f * fi / float(c.sections)) : 0.01f;
            const glm::vec3 left = path.Vertices()[2 * i], right = path.Vertices()[2 * i + 1];
            EXPECT_NEAR(left.x, -w, 1e-5f);
            EXPECT_NEAR(right.x, w, 1e-5f);
            EXPECT_NEAR(left.y, y, 1e-4f);
            EXPECT_NEAR(right.y, y, 1e-4f);
            EXPECT_NEAR(left.z, step * fi, 1e-4f);
            // v grows by 0.25 a section, so four sections use up one texture length.
            EXPECT_EQ(path.Uvs()[2 * i], glm::vec2(u.x, 0.25f * fi));
            EXPECT_EQ(path.Uvs()[2 * i + 1], glm::vec2(u.y, 0.25f * fi));
        }
        // Vertices 0 and 1 are the near left and right, 2 and 3 the far ones. Both triangles wind
        // the same way and share the edge from 1 to 2.
        const std::vector<uint32_t> firstQuad{0, 2, 1, 1, 2, 3};
        EXPECT_TRUE(std::equal(firstQuad.begin(), firstQuad.end(), path.Triangles().begin()));
        // Turned to face the target: its strip, running along local +z, points along +x.
        const glm::vec3 ahead = path.transform().LocalRotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(ahead.x, 1.0f, 1e-4f);
    }
    Scene scene;
    PathRenderer& none = scene.CreateObject("Path").AddComponent<PathRenderer>();
    // Without a target the result is also true, so true alone does not mean that a mesh was made.
    EXPECT_TRUE(none.GenerateMesh(nullptr, 5)) << "no target: nothing drawn";
    EXPECT_TRUE(none.Vertices().empty());
}

TEST_F(MapScreenTest, TheCompletedPathGrowsFromOneStepUntilWhole) {
    Complete(0);
    Manager().ShowStartScreen();
    Manager().ShowMapScreen(*List()[0], true);
    const PathRenderer& path = *Renderer().Flags()[0].completedPath;
    EXPECT_EQ(path.Vertices().size(), 2u) << "one step at first";
    Frames(19);  // 0.317 s: one growth
    // Ten vertices are five sections, so the first growth adds four to the one drawn at the start.
    EXPECT_EQ(path.Vertices().size(), 2u * 5);
    Frames(60 * 10);
    EXPECT_FALSE(Renderer().Extending());
    EXPECT_EQ(path.Vertices().size(), Renderer().Flags()[0].path->Vertices().size())
        << "grown to the plain path's full length";
    EXPECT_TRUE(Renderer().Flags()[1].completedPath->Vertices().empty())
        << "an incomplete tournament has no completed path";
}

// With no charge left the training button does nothing; the video in its place opens the
// collection for training a frame after it has been watched, taking no charge.
TEST_F(MapScreenTest, WithoutAChargeAWatchedVideoOpensTheTrainingPick) {
    // Calls back inside ShowVideo, before it returns, so the screen must cope with a video that is
    // over at once.
    struct Watched : RewardedVideo {
        bool IsReady() override { return true; }
        void ShowVideo(std::function<void()> onWatched) override { onWatched(); }
    } video;
    Map().rewardedVideo = &video;
    SaveData::SetTrainingLeft(0);
    ShowMap();
    EXPECT_TRUE(Map().TrainingVideoShown());
    EXPECT_EQ(Map().TrainingCapacity(), "0/5");
    // The two frames give a delayed opening time to happen, so that staying on the map really
    // shows that the click was ignored.
    Map().TrainingClicked();
    Frames(2);
    EXPECT_EQ(Manager().CurrentMenu(), &Map());
    Map().TrainingVideoClicked();
    Frames(2);
    ASSERT_EQ(Manager().CurrentMenu(), Manager().characterSelectScreen);
    EXPECT_TRUE(Manager().characterSelectScreen->Training());
    EXPECT_EQ(SaveData::TrainingLeft(), 0);
}

}  // namespace
}  // namespace klonky
