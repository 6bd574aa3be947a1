/*
 * Keeps entry 0 of the tournament list in step with the saved first hatched colour and answers
 * lock questions from neighbouring entries. Awake registers the instance, subscribes to colour
 * changes and applies the current colour; SetLadder refills the list behind a starter and applies
 * the choice again.
 */
#include "game/campaign/Tournaments.h"

#include "engine/core/Singleton.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<Tournaments>& Tournaments::Fields() {
    static const FieldList<Tournaments> fields{};
    return fields;
}

Tournaments::~Tournaments() {
    Singleton<Tournaments>::Unregister(this);
}

Tournaments* Tournaments::Instance() {
    return Singleton<Tournaments>::Registered();
}

void Tournaments::Awake() {
    Singleton<Tournaments>::Register(this);
    firstTypeWritten = SaveData::FirstHatchedMonsterTypeChanged.Subscribe(
        [this](MonsterType) { SetUpTutorial(); });
    SetUpTutorial();
}

void Tournaments::OnDestroy() {
    firstTypeWritten.Reset();
    Singleton<Tournaments>::Unregister(this);
}

void Tournaments::SetLadder(std::vector<Tournament> tournaments) {
    // The old list entries point into the deque this replaces, so the list must be cleared and
    // refilled before anyone reads it again.
    ladder.assign(std::make_move_iterator(tournaments.begin()),
                  std::make_move_iterator(tournaments.end()));
    TournamentList.clear();
    // Holds entry 0 until SetUpTutorial below overwrites it; without it the first ladder
    // tournament would be replaced by the starter.
    TournamentList.push_back(&RedStarterTutorial);
    for (Tournament& t : ladder) TournamentList.push_back(&t);
    SetUpTutorial();
}

void Tournaments::SetUpTutorial() {
    Tournament* starter = &RedStarterTutorial;
    switch (SaveData::FirstHatchedMonsterType()) {
        case MonsterType::BLUE:
            starter = &BlueStarterTutorial;
            break;
        case MonsterType::GREEN:
            starter = &GreenStarterTutorial;
            break;
        case MonsterType::YELLOW:
            starter = &YellowStarterTutorial;
            break;
        // There is no purple starter.
        case MonsterType::RED:
        case MonsterType::PURPLE:
            break;
    }
    // Awake can get here before SetLadder has filled the list.
    if (TournamentList.empty())
        TournamentList.push_back(starter);
    else
        TournamentList[0] = starter;
}

bool Tournaments::Unlocked(const Tournament& tournament, const Tournament* leftNeighbour) {
    if (!leftNeighbour || tournament.AlwaysUnlocked) return true;
    return leftNeighbour->Completed() && tournament.Playable;
}

bool Tournaments::IsUnlocked(size_t id) const {
    // An id past the end counts as locked.
    if (id >= TournamentList.size()) return false;
    return Unlocked(*TournamentList[id], id == 0 ? nullptr : TournamentList[id - 1]);
}

bool Tournaments::PlaysWithoutEnergy() {
    return SaveData::EggsHatched() <= 1;
}

}  // namespace klonky
