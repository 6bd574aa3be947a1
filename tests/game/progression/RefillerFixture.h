#pragma once
// A game on a fake clock with the two refillers and three monster templates (one locked), and
// a restart that closes the refillers and starts new ones on the same store.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/SaveData.h"
#include "game/progression/EnergyRefiller.h"
#include "game/progression/TrainingRefiller.h"

namespace klonky {

inline const DateTime REFILL_START = DateTime::FromCivil(2025, 5, 1, 10, 0, 0);

// The monsters and refillers on `game`'s scene; Open starts them, Close ends them as quitting
// does.
class RefillScene {
  public:
    explicit RefillScene(Game& g) : game(g) {
        GameObject& templates = game.GetScene().CreateObject("Templates");
        templates.SetActive(false);
        for (CharacterId id : {CharacterId::Barney, CharacterId::Bernie, CharacterId::Monty}) {
            auto species = std::make_shared<MonsterBreed>();
            species->Id = id;
            monsters.push_back(&CreateMonsterTemplate(game.GetScene(), species, &templates));
        }
        monsters[0]->SetUnlocked(true);
        monsters[1]->SetUnlocked(true);
    }

    void Open() {
        GameObject& object = game.GetScene().CreateObject("Refillers");
        energy = &object.AddComponent<EnergyRefiller>();
        energy->Monsters = monsters;
        training = &object.AddComponent<TrainingRefiller>();
        refillers = &object;
        Frame();
    }
    void Close() {
        game.GetScene().Destroy(*refillers);
        Frame();
        energy = nullptr;
        training = nullptr;
    }
    void Frame() { game.Step(1.0f / 60); }
    // Moves the clock on and lets a frame see it.
    void Pass(double seconds) {
        Clock::Advance(seconds);
        Frame();
    }
    void SetAllEnergy(int value) {
        for (Monster* m : monsters) m->SetEnergyRemaining(value);
    }
    std::vector<int> Energies() const {
        std::vector<int> values;
        for (const Monster* m : monsters) values.push_back(m->EnergyRemaining());
        return values;
    }

    Game& game;
    std::vector<Monster*> monsters;
    GameObject* refillers = nullptr;
    EnergyRefiller* energy = nullptr;
    TrainingRefiller* training = nullptr;
};

class RefillerTest : public ::testing::Test {
  protected:
    RefillerTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        Clock::UseFakeTime(REFILL_START);
    }
    ~RefillerTest() override { Clock::UseSystemTime(); }

    // The game was last closed `secondsAgo` before now.
    void ClosedAgo(double secondsAgo) {
        std::string stamp = Clock::Now().AddSeconds(-secondsAgo).ToText();
        game.GetStore().SetString(EnergyRefiller::STORE_KEY, stamp);
        game.GetStore().SetString(TrainingRefiller::STORE_KEY, stamp);
    }

    Game game;
    RefillScene scene{game};
};

}  // namespace klonky
