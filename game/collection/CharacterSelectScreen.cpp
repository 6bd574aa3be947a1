/*
 * Decides which monsters the select grid lists and where a pick leads, by mode: tournament round,
 * gauntlet, training or browsing. The mode calls only store state, so they need to come before
 * MyEnable, which fills the list, or be followed by a refill. Sort changes and new unlocks go
 * through the same FillMonsterScroll, which ends by raising ScrollFilled.
 */
#include "game/collection/CharacterSelectScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "game/campaign/Tournament.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"

namespace klonky {

const FieldList<CharacterSelectScreen>& CharacterSelectScreen::Fields() {
    static const FieldList<CharacterSelectScreen> fields{
        Field<&CharacterSelectScreen::cameraSettings>()};
    return fields;
}

CharacterSelectScreen* CharacterSelectScreen::Instance() {
    return Singleton<CharacterSelectScreen>::Registered();
}

void CharacterSelectScreen::SetUpMenu() {
    Singleton<CharacterSelectScreen>::Register(this);
}

void CharacterSelectScreen::OnDestroy() {
    speciesOwned.Reset();
    Singleton<CharacterSelectScreen>::Unregister(this);
}

MonsterPrefabs* CharacterSelectScreen::Catalogue() const {
    return catalogue ? catalogue : MonsterPrefabs::Instance();
}

void CharacterSelectScreen::SetRoundInfo(const Tournament* forTournament, int round) {
    tournament = forTournament;
    roundNumber = round;
    gauntlett = false;
    training = false;
}

void CharacterSelectScreen::SetGauntlettMode() {
    SetRoundInfo(nullptr, 0);
    // Set after SetRoundInfo, which clears both mode flags.
    gauntlett = true;
}

void CharacterSelectScreen::SetTrainingMode() {
    SetRoundInfo(nullptr, 0);
    training = true;
}

void CharacterSelectScreen::FillMonsterScroll() {
    tiles.clear();
    MonsterPrefabs* prefabs = Catalogue();
    if (!prefabs) {
        // Raised even without a catalogue, so listeners drop the tiles they had.
        ScrollFilled.Invoke();
        return;
    }
    CollectionGrid grid = BuildCollectionGrid(*prefabs, order);
    // The type tutorial is about choosing, so it needs two owned tiles or more; with one there is
    // nothing to pick between.
    typeTutorial = grid.owned.size() >= 2 &&
                   !TutorialInfo::CompletedTutorial(TutorialInfo::Tutorial::TYPE_INFO) && !training;
    tiles = std::move(grid.owned);
    if (Browsing()) tiles.insert(tiles.end(), grid.locked.begin(), grid.locked.end());
    ScrollFilled.Invoke();
}

void CharacterSelectScreen::OrderingChanged(int newOrder) {
    // The index is cast straight to the enum, so anything outside 0 to 2 is ignored and the
    // present order stays.
    if (newOrder < 0 || newOrder > 2) return;
    order = static_cast<CollectionOrder>(newOrder);
    FillMonsterScroll();
}

void CharacterSelectScreen::SelectMonster(Monster& monster) {
    // Checked before the modes, so tapping a species not owned never uses up a training charge.
    if (!monster.Unlocked()) {
        LockedRequested.Invoke(monster);
    } else if (gauntlett) {
        GauntlettInfoRequested.Invoke(monster);
    } else if (training) {
        // Without a charge the training was paid for by a video on the map.
        if (SaveData::TrainingLeft() > 0) SaveData::SetTrainingLeft(SaveData::TrainingLeft() - 1);
        TrainingRequested.Invoke(monster);
    } else {
        InfoRequested.Invoke(tournament, roundNumber, monster);
    }
}

void CharacterSelectScreen::CloseTutorial() {
    // The tile list is unchanged; the event only makes the view redraw with the flag off.
    typeTutorial = false;
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::TYPE_INFO);
    ScrollFilled.Invoke();
}

void CharacterSelectScreen::MyEnable() {
    PageViewed.Invoke("Monster Select Screen");
    FillMonsterScroll();
    // A hatch over the screen adds its monster to the grid at once.
    speciesOwned = Monster::MonsterUnlocked.Subscribe([this] { FillMonsterScroll(); });
}

const Monster* CharacterSelectScreen::Opponent() const {
    // With three rounds, indexes 0 to 2 give an enemy and the rest give null.
    if (!tournament || roundNumber < 0 ||
        static_cast<size_t>(roundNumber) >= tournament->Rounds.size())
        return nullptr;
    return tournament->Rounds[static_cast<size_t>(roundNumber)].EnemyPrefab;
}

}  // namespace klonky
