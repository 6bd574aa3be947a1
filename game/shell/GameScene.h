#pragma once
// The one place the game scene is built, once, from all the content: the save keys, music and
// sound, the battle log, and the battle wing (its canvas, the battle screen with its HUD,
// revive and pause panels, the templates its battles copy, and the quick-play ending). Every
// entry point starts this scene and then shows what it was asked for.
#include "engine/game/Game.h"
#include "game/battle/BattleMatch.h"
#include "game/shell/GameContent.h"

namespace klonky {

class BattleHud;
class BattleScreen;
class CharacterInfoScreen;
class CharacterSelectScreen;
class EvolveMonsterPanel;
class MenuManager;
class MonsterPrefabs;
class QuickPlay;
class Tournaments;
struct StageTemplateData;

// The parts of the built scene an entry point, a script or a test reaches for.
struct GameSceneHandles {
    BattleScreen* battleScreen = nullptr;
    BattleHud* hud = nullptr;
    QuickPlay* quickPlay = nullptr;
    MenuManager* menuManager = nullptr;
    MonsterPrefabs* catalogue = nullptr;
    Tournaments* tournaments = nullptr;
    CharacterSelectScreen* characterSelectScreen = nullptr;
    CharacterInfoScreen* characterInfoScreen = nullptr;
    EvolveMonsterPanel* evolveMonsterPanel = nullptr;

    // Straight into one battle on the scene's battle screen; false for an unknown species.
    bool ShowBattle(const BattleMatch& match) const;
};

class GameObject;
class SceneLoader;

// What the building steps read and fill; it must outlive the loader's run. The content and
// the stage are read only when a step runs, so earlier steps may load them.
struct GameSceneBuild {
    GameSceneBuild(Game& forGame, const GameContent& from) : game(forGame), content(from) {}
    Game& game;
    const GameContent& content;
    const StageTemplateData* stage = nullptr;  // the one quick play fights on (null: the first)
    GameSceneHandles handles;
    // Handed from one step to the next.
    GameObject* battleCanvas = nullptr;
    GameObject* templates = nullptr;
    const GameObject* stageTemplate = nullptr;
};

// The game scene's building as steps, in order; later screens add theirs at the end, where
// every object they reach already exists.
void AddGameSceneSteps(SceneLoader& loader, GameSceneBuild& build);

// All at once. The content must outlive the scene. `stage`: as in GameSceneBuild.
GameSceneHandles BuildGameScene(Game& game, const GameContent& content,
                                const StageTemplateData* stage = nullptr);

}  // namespace klonky
