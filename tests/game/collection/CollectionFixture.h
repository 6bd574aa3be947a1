/*
 * Gives each test a fresh Game with the whole scene built over it, while the content is loaded
 * once and shared. Tests reach screens through the scene handles, make a species owned with Owned,
 * and move time on with Frames at sixty steps a second.
 */
#pragma once
// The real game scene built from the shipped content, with a helper to find a species.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/campaign/Tournaments.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"

namespace klonky {

class CollectionFixture : public ::testing::Test {
  protected:
    // The comma operator lowers the log output before the scene is built. game must stay declared
    // above scene, since members are built in that order and BuildGameScene uses it.
    CollectionFixture()
        : scene((Log::SetConsoleLevel(LogLevel::Error), BuildGameScene(game, Content()))) {}

    static const GameContent& Content() {
        static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
        return content;
    }

    Monster& Species(const std::string& name) {
        for (Monster* m : scene.catalogue->AllMonsters())
            if (m->CharacterName() == name) return *m;
        // A reference must be returned even for an unknown name, so the failure is recorded and
        // the first species stands in.
        ADD_FAILURE() << "no species " << name;
        return *scene.catalogue->AllMonsters().front();
    }
    Monster& Owned(const std::string& name, int level = 5) {
        Monster& m = Species(name);
        m.SetUnlocked(true);
        m.SetLevel(level);
        return m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60);
    }

    Game game;
    GameSceneHandles scene;
};

}  // namespace klonky
