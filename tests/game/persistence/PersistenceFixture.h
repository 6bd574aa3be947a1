#pragma once
// A running game with an in-memory store, so Store::Instance() and Scene::Current() exist.
#include <gtest/gtest.h>

#include "engine/game/Game.h"
#include "engine/store/Store.h"

namespace klonky {

class PersistenceTest : public ::testing::Test {
  protected:
    Store& store() { return game.GetStore(); }
    Scene& scene() { return game.GetScene(); }

    Game game;
};

}  // namespace klonky
