// The save notice on a real SQLite store whose disk fills up and frees again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/SqliteBackend.h"
#include "engine/ui/Label.h"
#include "game/shell/SaveNotice.h"
#include "tests/engine/store/TempDir.h"

namespace klonky {
namespace {

TEST(SaveNotice, ShowsWhileSavingFailsAndHidesWhenItWorksAgain) {
    // Declared before the game and so destroyed after it: the directory object outlasts the store
    // that works in it.
    test::TempDir dir;
    LogCapture log;
    auto backendOwned = SqliteBackend::Open(dir.Path());
    // Taken before the move, because the game owns the backend afterwards. The pointer is good
    // only while the game lives.
    SqliteBackend* backend = backendOwned.get();
    Game game(std::move(backendOwned));
    SaveNotice& notice = SaveNotice::Build(game.GetScene());
    GameObject* banner = notice.gameObject().Find("banner");
    ASSERT_NE(banner, nullptr);
    Label* text = banner->GetComponentInChildren<Label>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PlainText(),
              "Your progress cannot be saved right now.\nThe game keeps trying.");

    game.Step(1.0f / 60);
    EXPECT_FALSE(banner->ActiveSelf());

    backend->SetPageLimitForTesting(1);  // the disk is full
    // The value is long so that storing it needs new pages. A short one might still fit into pages
    // the database already has, and the save would succeed.
    game.GetStore().SetString("progress", std::string(60000, 'p'));
    game.Step(1.0f / 60);
    game.GetStore().Save();  // waits for the writer's attempt
    EXPECT_TRUE(banner->ActiveSelf());
    game.Step(1.0f / 60);
    EXPECT_TRUE(banner->ActiveSelf()) << "stays while the change waits in memory";

    backend->SetPageLimitForTesting(1 << 30);  // room again
    // The value is not set again. This save writes the change kept in memory since the failure,
    // and the banner must be gone without another frame.
    game.GetStore().Save();
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(game.GetStore().SaveFailing());
}

// The save fails before the notice exists, so Build has to take the store's present state into
// account and cannot rely on hearing of a later change. No frame is stepped in between.
TEST(SaveNotice, ABannerBuiltWhileSavingFailsShowsAtOnce) {
    test::TempDir dir;
    LogCapture log;
    auto backendOwned = SqliteBackend::Open(dir.Path());
    SqliteBackend* backend = backendOwned.get();
    Game game(std::move(backendOwned));
    backend->SetPageLimitForTesting(1);
    game.GetStore().SetString("progress", std::string(60000, 'p'));
    game.GetStore().Save();
    SaveNotice& notice = SaveNotice::Build(game.GetScene());
    EXPECT_TRUE(notice.gameObject().Find("banner")->ActiveSelf());
    backend->SetPageLimitForTesting(1 << 30);
}

}  // namespace
}  // namespace klonky
