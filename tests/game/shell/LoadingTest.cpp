// The loader's slices and progress on a fixture list of steps, the loading scene stepping it,
// and the game scene built through it against the one built all at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Label.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/LoadingView.h"
#include "game/shell/SceneLoader.h"

namespace klonky {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Steps that record their names as they run.
struct Fixture {
    SceneLoader loader;
    std::vector<std::string> ran;
    explicit Fixture(float sliceWeight, const std::vector<std::pair<std::string, float>>& steps)
        : loader(sliceWeight) {
        for (const auto& [name, weight] : steps)
            loader.Add(name, weight, [this, name = name] { ran.push_back(name); });
    }
};

TEST(SceneLoader, SlicesFollowTheWeightsAndTheProgressIsTheWorkDone) {
    Fixture f(25, {{"a", 10}, {"b", 0}, {"c", 30}, {"d", 60}});
    EXPECT_FLOAT_EQ(f.loader.Progress(), 0);
    f.loader.Step();  // a and the weightless b fit a slice; c would not
    EXPECT_EQ(f.ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(f.loader.Progress(), 0.1f);
    f.loader.Step();  // a step heavier than a slice still runs, alone
    EXPECT_EQ(f.ran.back(), "c");
    EXPECT_FLOAT_EQ(f.loader.Progress(), 0.4f);
    EXPECT_FALSE(f.loader.Done());
    f.loader.Step();
    EXPECT_TRUE(f.loader.Done());
    EXPECT_FLOAT_EQ(f.loader.Progress(), 1);
    f.loader.Step();  // nothing left: nothing runs twice
    EXPECT_EQ(f.ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(SceneLoader, NeverShowsAHundredPercentWhileAStepIsLeft) {
    // All the weight is done, but a weightless step has not run yet.
    Fixture f(50, {{"heavy", 100}, {"tail", 0}});
    f.loader.Step();
    ASSERT_FALSE(f.loader.Done());
    EXPECT_LT(f.loader.Progress(), 1);
    EXPECT_EQ(LoadingScene::LoadingLine(f.loader.Progress()), "LOADING 99%");
    f.loader.Step();
    EXPECT_TRUE(f.loader.Done());
}

TEST(SceneLoader, AFailingStepStopsTheLoadWithItsReason) {
    struct Case {
        std::function<void()> fail;
        std::string message;
        int exitCode;
    };
    std::vector<Case> cases = {
        {[] { throw ContentError("stages/stages.json", "stages[0]", "origin", "is missing"); },
         "content error: stages/stages.json", 1},
        {[] { throw LoadStopped("", 2); }, "", 2},
    };
    for (const Case& c : cases) {
        SceneLoader loader(1000);
        bool after = false;
        loader.Add("good", 1, [] {});
        loader.Add("broken", 1, c.fail);
        loader.Add("after", 1, [&] { after = true; });
        loader.Step();
        loader.Step();
        ASSERT_TRUE(loader.Failure());
        EXPECT_EQ(std::string(loader.Failure()->what()).substr(0, c.message.size()), c.message);
        EXPECT_EQ(loader.Failure()->ExitCode, c.exitCode);
        EXPECT_FALSE(after) << "no step runs after a failure";
        EXPECT_FALSE(loader.Done());
    }
}

TEST(LoadingScene, TheLabelReadsTheWholePercent) {
    struct Case {
        float progress;
        const char* line;
    };
    for (Case c : {Case{0, "LOADING 0%"}, Case{0.459f, "LOADING 45%"}, Case{0.999f, "LOADING 99%"},
                   Case{1, "LOADING 100%"}})
        EXPECT_EQ(LoadingScene::LoadingLine(c.progress), c.line) << c.progress;
}

TEST(LoadingScene, ShowsTheProgressEachFrameLogsTheFirstStartOnceAndGoesWhenDone) {
    LogCapture log;
    Game game;
    SceneLoader loader(10);
    for (int i = 0; i < 4; ++i) loader.Add("step", 10, [] {});
    LoadingScene& loading = LoadingView::Build(game.GetScene(), loader);
    Label* text = loading.loadingText;
    ASSERT_NE(text, nullptr);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 3; ++frame) {
        game.Step(FRAME);
        shown.push_back(text->Text());
    }
    // The label shows the work done before the frame's slice runs.
    EXPECT_EQ(shown, (std::vector<std::string>{"LOADING 0%", "LOADING 25%", "LOADING 50%"}));
    game.Step(FRAME);  // the last slice: the view goes in the same frame
    EXPECT_TRUE(loader.Done());
    EXPECT_EQ(game.GetScene().Find("Loading"), nullptr);
    for (int frame = 0; frame < 3; ++frame) game.Step(FRAME);
    EXPECT_EQ(log.Count(LoadingScene::FIRST_START), 1u);
    EXPECT_FALSE(game.QuitRequested());
}

TEST(LoadingScene, ABrokenStepAsksTheGameToQuit) {
    Game game;
    SceneLoader loader;
    loader.Add("broken", 1, [] { throw ContentError("items/items.json", "", "", "broken"); });
    LoadingView::Build(game.GetScene(), loader);
    game.Step(FRAME);
    EXPECT_TRUE(game.QuitRequested());
    EXPECT_NE(game.GetScene().Find("Loading"), nullptr) << "the view stays up while the game quits";
}

// Every object path in the scene, in order, the loading view left out.
std::vector<std::string> Paths(const Scene& scene) {
    std::vector<std::string> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        out.push_back(o.Path() + (o.ActiveSelf() ? "" : " (hidden)"));
        for (const auto& child : o.Children()) walk(*child);
    };
    for (const auto& root : scene.Roots())
        if (root->Name() != "Loading") walk(*root);
    return out;
}

TEST(LoadingScene, TheLoadedSceneIsTheSceneBuiltAllAtOnce) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::vector<std::string> allAtOnce;
    {
        GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
        Game game;
        BuildGameScene(game, content);
        game.Step(FRAME);
        allAtOnce = Paths(game.GetScene());
    }
    ASSERT_GT(allAtOnce.size(), 20u);
    GameContent content;
    Game game;
    SceneLoader loader;
    AddContentSteps(loader, KLONKY_CONTENT_DIR, content);
    GameSceneBuild build(game, content);
    AddGameSceneSteps(loader, build);
    LoadingView::Build(game.GetScene(), loader);
    int frames = 0;
    while (!loader.Done() && frames < 100) {
        game.Step(FRAME);
        ++frames;
    }
    ASSERT_TRUE(loader.Done()) << (loader.Failure() ? loader.Failure()->what() : "");
    EXPECT_GT(frames, 1) << "the load is spread over frames";
    EXPECT_EQ(game.GetScene().Find("Loading"), nullptr);
    // Compared as both stand after their first frame of play, when the screens have started.
    game.Step(FRAME);
    EXPECT_EQ(Paths(game.GetScene()), allAtOnce);
    EXPECT_NE(build.handles.quickPlay, nullptr);
    EXPECT_NE(build.handles.hud, nullptr);
}

}  // namespace
}  // namespace klonky
