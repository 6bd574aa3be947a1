#include "game/shell/GameScene.h"

#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/items/ItemKinds.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BGMManager.h"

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
    // Music and sound live as long as the scene; screens and battles reach them by Instance.
    scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    scene.CreateObject("BGMManager").AddComponent<BGMManager>();

    // The battle screen waits hidden until a battle is set up; its log lives beside it.
    scene.CreateObject("BattleLog").AddComponent<BattleLog>();
    GameObject& battleObject = scene.CreateObject("BattleScreen");
    BattleScreen& battle = battleObject.AddComponent<BattleScreen>();
    battle.cameraSettings.backgroundSound = BGMManager::BGM::BATTLE;
    battle.potionPrefab = content.items.PotionPrefab;
    RevivePanel& revive = battle.GetRevivePanel();
    revive.reviveItem = content.items.FirstOfKind<ReviveItem>();
    revive.fullReviveItem = content.items.FirstOfKind<FullReviveItem>();
    battleObject.SetActive(false);
}

}  // namespace klonky
