// The shop and the player-level screen in the real game scene: the bottom bar's shop button
// and the top bar's level badge lead there, each screen's back leads to where the player came
// from, and back closes the panels over a screen first.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Button.h"
#include "game/items/shop/RefillEnergyPanel.h"
#include "game/items/shop/ShopScreen.h"
#include "game/persistence/SaveData.h"
#include "game/progression/PlayerLevelMenu.h"
#include "game/shell/BaseBar.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"
#include "game/shell/TopBar.h"

namespace klonky {
namespace {

// Plays the game through its real scene: the tests click buttons or call the menu manager, step
// one frame so the change takes effect, then read the result from the current screen name and the
// state of the buttons. The fixture builds the scene from the game content and registers an empty
// menu as the start screen, so that there is a screen for back to return to. The tests share the
// loaded content, while each gets its own game and scene.
class StandInStart : public Behaviour<StandInStart, Menu> {
  public:
    static const FieldList<StandInStart>& Fields() {
        static const FieldList<StandInStart> fields{Menu::Fields(), {}};
        return fields;
    }
};

class ShopSceneTest : public ::testing::Test {
  protected:
    ShopSceneTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        // The object is switched off before it gets its menu, and the menu is registered before
        // the first frame is stepped. The tests count on the start screen already showing once the
        // constructor is done.
        GameObject& startObject = game.GetScene().CreateObject("StartScreen");
        startObject.SetActive(false);
        start = &startObject.AddComponent<StandInStart>();
        manager.AddScreen(manager.startScreen, *start);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60);
    }
    static const GameContent& Content() {
        // A function-local static, so the content is loaded on the first call only and stays
        // unchanged for the tests that follow.
        static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
        return content;
    }

    // The order of these members matters, as they are initialised from top to bottom: the scene is
    // built into the game, and the manager is a reference reached through the scene's handles.
    Game game;
    GameSceneHandles scene = BuildGameScene(game, Content());
    MenuManager& manager = *scene.menuManager;
    Menu* start = nullptr;
};

TEST_F(ShopSceneTest, TheShopButtonLeadsToTheShopAndBackReturns) {
    ASSERT_TRUE(manager.IsStartShowing());
    Button& shopButton = *manager.baseBar->shopBtn;
    ASSERT_TRUE(shopButton.Interactable()) << "the shop is in the game: its button works";
    shopButton.Click();
    Frames(1);
    ASSERT_EQ(manager.GetCurrentScreenName(), "ShopScreen");
    EXPECT_FALSE(shopButton.Interactable()) << "the button of the screen on show is off";
    EXPECT_TRUE(manager.baseBar->mapBtn->Interactable()) << "the map is a way on from the shop";
    EXPECT_TRUE(manager.topBar->gameObject().ActiveSelf());
    EXPECT_FALSE(manager.shopScreen->Slots().empty());

    manager.BackPressed();
    Frames(1);
    EXPECT_TRUE(manager.IsStartShowing());
    EXPECT_TRUE(shopButton.Interactable());
}

TEST_F(ShopSceneTest, TheLevelBadgeLeadsToTheLevelMenuWhichGoesBackWhereItCameFrom) {
    manager.ShopShopScreen();
    Frames(1);
    manager.topBar->levelButton->Click();
    Frames(1);
    ASSERT_EQ(manager.GetCurrentScreenName(), "PlayerLevelMenu");
    // Coming from the shop rather than the start screen makes this telling: a back that went
    // straight to the start screen would fail below.
    EXPECT_EQ(manager.playerLevelMenu->PreviousMenu(), manager.shopScreen);
    EXPECT_FALSE(manager.playerLevelMenu->Rows().empty());
    manager.BackPressed();
    Frames(1);
    EXPECT_EQ(manager.GetCurrentScreenName(), "ShopScreen");
}

TEST_F(ShopSceneTest, BackClosesAnOpenPanelBeforeLeavingTheScreen) {
    manager.ShopShopScreen();
    Frames(1);
    GameObject& panel = manager.refillEnergyPanel->gameObject();
    // Opened directly on its object, without a monster to display, because only its being open
    // matters to back.
    panel.SetActive(true);
    manager.BackPressed();
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(manager.GetCurrentScreenName(), "ShopScreen");
}

}  // namespace
}  // namespace klonky
