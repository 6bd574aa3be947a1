#include "game/shell/GameScene.h"

#include "engine/ui/Canvas.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/stage/StageContent.h"
#include "game/hatching/CollectionRecords.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/view/StatusVisual.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BGMManager.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/QuickPlay.h"
#include "game/shell/SaveNotice.h"

namespace klonky {
namespace {

void BuildLastingObjects(Scene& scene, const GameContent& content) {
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
    scene.CreateObject("BattleLog").AddComponent<BattleLog>();
    // Any screen may ask the player something from its first frame on.
    KrMsgBoxPanel::Build(scene);
    SaveNotice::Build(scene);
}

// The battle screen (controller) on its canvas, its HUD (view) bound to it, and what its
// battles copy; it waits hidden until a battle is set up.
GameSceneHandles BuildBattleWing(Game& game, const GameContent& content,
                                 const StageTemplateData& stageData) {
    Scene& scene = game.GetScene();
    GameObject& canvas = scene.CreateObject("Battle");
    canvas.AddComponent<Canvas>();
    GameObject& battleObject = scene.CreateObject("BattleScreen", &canvas);
    BattleScreen& battle = battleObject.AddComponent<BattleScreen>();
    battle.cameraSettings.backgroundSound = BGMManager::BGM::BATTLE;
    battle.potionPrefab = content.items.PotionPrefab;
    RevivePanel& revive = battle.GetRevivePanel();
    revive.reviveItem = content.items.FirstOfKind<ReviveItem>();
    revive.fullReviveItem = content.items.FirstOfKind<FullReviveItem>();
    battleObject.SetActive(false);

    GameObject& templates = scene.CreateObject("BattleTemplates");
    templates.SetActive(false);
    battle.statusVisualsPrefab = &BuildStatusVisualsTemplate(scene, &templates);
    std::vector<Item*> items;
    for (const auto& item : content.items.ItemPrefabs) items.push_back(item.get());
    BattleHud& hud = BattleHud::Build(battle, items);

    // Quick play fights on the stage it was given; the campaign's rounds will name theirs.
    const GameObject& stage = BuildStageTemplate(scene, stageData, &templates);
    QuickPlay& quickPlay = canvas.AddComponent<QuickPlay>();
    quickPlay.Build(game, content.monsters, content.items, battle, hud, stage);
    return {&battle, &hud, &quickPlay};
}

}  // namespace

bool GameSceneHandles::ShowBattle(const BattleMatch& match) const {
    return quickPlay->Play(match);
}

GameSceneHandles BuildGameScene(Game& game, const GameContent& content,
                                const StageTemplateData* stage) {
    BuildLastingObjects(game.GetScene(), content);
    GameSceneHandles handles =
        BuildBattleWing(game, content, stage ? *stage : content.stages.Stages.front());
    CollectionRecords records =
        BuildCollectionRecords(game.GetScene(), content.monsters, content.campaign);
    handles.catalogue = records.catalogue;
    handles.tournaments = records.tournaments;
    return handles;
}

}  // namespace klonky
