#include "game/shell/GameScene.h"

#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"

namespace klonky {

void BuildGameScene(Game& game, const GameContent& content) {
    Scene& scene = game.GetScene();
    GameObject& saveObject = scene.CreateObject("SaveData");
    // The tables go in before Awake registers the instance, so no reader sees it empty.
    saveObject.SetActive(false);
    SaveData& saveData = saveObject.AddComponent<SaveData>();
    saveData.XPPerLevel = content.progression.XPPerLevel;
    saveData.PlayerLevelXP = content.progression.PlayerLevelXP;
    saveObject.SetActive(true);
    scene.CreateObject("GameSaveData").AddComponent<GameSaveData>();
}

}  // namespace klonky
