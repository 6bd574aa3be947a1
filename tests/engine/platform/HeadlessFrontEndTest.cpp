// The headless front-end: one call, one whole frame; pictures only when asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/NullRenderer.h"

namespace klonky {
namespace {

// Plays a small game through the headless front-end with one tally registered both as input
// handler and as draw pass, then reads its counts. Events pushed into the presentation's queue
// reach the tally during the frames that Run makes, and each frame also steps the game by the
// fixed time given at construction. The second test takes a screenshot without Run, to show that
// the picture comes from drawing alone. The tally is registered by reference, so each test takes
// it out again before it goes out of scope.
struct Tally : InputHandler, DrawPass {
    void HandleInput(const InputQueue& q, glm::ivec2) override { events += q.Events().size(); }
    int DrawOrder() const override { return 0; }
    void Draw(DrawList& list, glm::ivec2 size) override {
        ++draws;
        list.AddRect({0, 0, static_cast<float>(size.x) / 2, static_cast<float>(size.y)},
                     Color::Rgb(0xff8800));
    }
    size_t events = 0;
    int draws = 0;
};

TEST(HeadlessFrontEnd, EachFrameTakesInputStepsTheGameAndDraws) {
    Game game;
    HeadlessFrontEnd front(game, {{60, 40}, false, 0.05f});
    Tally tally;
    front.GetPresentation().AddInputHandler(tally);
    front.GetPresentation().AddPass(tally);
    EXPECT_EQ(AudioDevice::Instance(), &front.Audio());
    front.GetPresentation().Input().Push({InputEvent::Kind::PointerDown, {1, 1}, Key::Unknown});
    front.Run(4);
    EXPECT_EQ(tally.events, 1u);
    EXPECT_EQ(tally.draws, 4);
    // Four frames of the fixed 0.05 s step make 0.2 s, however long the test really takes.
    EXPECT_NEAR(Time::Elapsed(), 0.2, 1e-6);
    EXPECT_NE(dynamic_cast<NullRenderer*>(&front.GetRenderer()), nullptr)
        << "no pixels unless asked";
    EXPECT_FALSE(front.SaveScreenshot(std::filesystem::temp_directory_path() / "klonky-null.png"));
    game.RequestQuit();
    front.Run(-1);  // returns at once: the game asked to quit
    EXPECT_EQ(front.FramesDrawn(), 4);
    // The tally is declared after the front-end and so dies first; unregistering keeps the
    // presentation from holding a dead pass.
    front.GetPresentation().RemovePass(tally);
    front.GetPresentation().RemoveInputHandler(tally);
}

TEST(HeadlessFrontEnd, SoftwareFramesMakeScreenshotsEvenBeforeTheFirstStep) {
    Game game;
    HeadlessFrontEnd front(game, {{60, 40}, true, 1.0f / 60.0f});
    Tally tally;
    front.GetPresentation().AddPass(tally);
    auto file = std::filesystem::temp_directory_path() / "klonky-headless.png";
    // A picture left by an earlier run would satisfy the size check below, so it goes first.
    std::filesystem::remove(file);
    ASSERT_TRUE(front.SaveScreenshot(file));
    EXPECT_EQ(tally.draws, 1) << "drew the scene as it stands";
    EXPECT_EQ(Time::FrameCount(), 0u) << "without stepping the game";
    EXPECT_GT(std::filesystem::file_size(file), 50u);
    std::filesystem::remove(file);
    front.GetPresentation().RemovePass(tally);
}

}  // namespace
}  // namespace klonky
