// The results screen drawn headless (null renderer): the frames of a results sequence between
// its steps (the first pause, a bar filling, the pauses after) allocate nothing, drawing
// included; only a step that pays something may.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/campaign/Tournaments.h"
#include "game/collection/InfoBar.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/results/EndBattleScreen.h"
#include "game/services/KrConsentForm.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"
#include "tests/CountingAllocator.h"

namespace klonky {
namespace {

TEST(ResultsAllocationTest, FramesBetweenTheStepsOfAResultsSequenceAllocateNothing) {
    if (!KLONKY_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    Log::SetConsoleLevel(LogLevel::Error);
    static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
    Game game;
    HeadlessFrontEnd frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, false, 1.0f / 60.0f});
    UiSystem ui(&frontEnd.GetPresentation());
    GameSceneHandles handles = BuildGameScene(game, content);
    WorldPass world(frontEnd.GetPresentation(), game.GetScene());
    Monster& monster = *handles.catalogue->AllMonsters().front();
    monster.SetUnlocked(true);
    SaveData::SetEggsHatched(1);
    KrConsentForm::SetHasPickedConsent(true);
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::VICTORY);
    frontEnd.StepFrame();
    Tournament& tournament = *handles.tournaments->TournamentList.front();
    EndBattleScreen& results = *handles.menuManager->endBattleScreen;
    handles.menuManager->ShowEndBattleScreen(TournamentResult{&monster, false, &tournament, 0});
    auto over = [&](int frames) {
        const long before = test::Allocations();
        for (int i = 0; i < frames; ++i) frontEnd.StepFrame();
        return test::Allocations() - before;
    };
    over(5);  // the switch and the sequence's start
    EXPECT_EQ(over(40), 0) << "the first pause";
    over(20);  // past its end: the experience is paid and the bar starts
    ASSERT_TRUE(results.xpBar->AddingXP());
    EXPECT_EQ(over(5), 0) << "the experience bar filling";
    while (results.xpBar->AddingXP()) frontEnd.StepFrame();
    over(3);
    EXPECT_EQ(over(20), 0) << "the pause after the experience";
}

}  // namespace
}  // namespace klonky
