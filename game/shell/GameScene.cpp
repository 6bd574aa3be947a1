#include "game/shell/GameScene.h"

#include "engine/ui/Canvas.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/stage/StageContent.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/view/StatusVisual.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BGMManager.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/QuickPlay.h"
#include "game/shell/SaveNotice.h"
#include "game/shell/SceneLoader.h"

namespace klonky {
namespace {

// The keys come first: every later object may read the save when it wakes.
void BuildSaveObjects(Scene& scene, const GameContent& content) {
    GameObject& saveObject = scene.CreateObject("SaveData");
    // The tables go in before Awake registers the instance, so no reader sees it empty.
    saveObject.SetActive(false);
    SaveData& saveData = saveObject.AddComponent<SaveData>();
    saveData.XPPerLevel = content.progression.XPPerLevel;
    saveData.PlayerLevelXP = content.progression.PlayerLevelXP;
    saveObject.SetActive(true);
    scene.CreateObject("GameSaveData").AddComponent<GameSaveData>();
}

// Music, sound and the battle log live as long as the scene; screens and battles reach them
// by Instance.
void BuildSoundObjects(Scene& scene) {
    scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    scene.CreateObject("BGMManager").AddComponent<BGMManager>();
    scene.CreateObject("BattleLog").AddComponent<BattleLog>();
}

// Any screen may ask the player something from its first frame on.
void BuildNotices(Scene& scene) {
    KrMsgBoxPanel::Build(scene);
    SaveNotice::Build(scene);
}

// The battle screen (controller) on its canvas; it waits hidden until a battle is set up.
void BuildBattleScreen(GameSceneBuild& build) {
    Scene& scene = build.game.GetScene();
    GameObject& canvas = scene.CreateObject("Battle");
    canvas.AddComponent<Canvas>();
    GameObject& battleObject = scene.CreateObject("BattleScreen", &canvas);
    BattleScreen& battle = battleObject.AddComponent<BattleScreen>();
    battle.cameraSettings.backgroundSound = BGMManager::BGM::BATTLE;
    battle.potionPrefab = build.content.items.PotionPrefab;
    RevivePanel& revive = battle.GetRevivePanel();
    revive.reviveItem = build.content.items.FirstOfKind<ReviveItem>();
    revive.fullReviveItem = build.content.items.FirstOfKind<FullReviveItem>();
    battleObject.SetActive(false);
    build.battleCanvas = &canvas;
    build.handles.battleScreen = &battle;
}

// What battles copy, hidden: the status visuals first, the stage after the HUD.
void BuildBattleTemplates(GameSceneBuild& build) {
    Scene& scene = build.game.GetScene();
    GameObject& templates = scene.CreateObject("BattleTemplates");
    templates.SetActive(false);
    build.handles.battleScreen->statusVisualsPrefab =
        &BuildStatusVisualsTemplate(scene, &templates);
    build.templates = &templates;
}

// Quick play fights on the stage it was given; the campaign's rounds will name theirs.
void BuildQuickPlayStage(GameSceneBuild& build) {
    const StageTemplateData& stage =
        build.stage ? *build.stage : build.content.stages.Stages.front();
    build.stageTemplate = &BuildStageTemplate(build.game.GetScene(), stage, build.templates);
}

// The HUD (the battle screen's view), bound to it.
void BuildBattleView(GameSceneBuild& build) {
    std::vector<Item*> items;
    for (const auto& item : build.content.items.ItemPrefabs) items.push_back(item.get());
    build.handles.hud = &BattleHud::Build(*build.handles.battleScreen, items);
}

void BuildQuickPlay(GameSceneBuild& build) {
    QuickPlay& quickPlay = build.battleCanvas->AddComponent<QuickPlay>();
    quickPlay.Build(build.game, build.content.monsters, build.content.items,
                    *build.handles.battleScreen, *build.handles.hud, *build.stageTemplate);
    build.handles.quickPlay = &quickPlay;
}

}  // namespace

bool GameSceneHandles::ShowBattle(const BattleMatch& match) const {
    return quickPlay->Play(match);
}

void AddGameSceneSteps(SceneLoader& loader, GameSceneBuild& build) {
    GameSceneBuild* b = &build;
    Scene* scene = &build.game.GetScene();
    loader.Add("save keys", 2, [b, scene] { BuildSaveObjects(*scene, b->content); });
    loader.Add("sounds and music", 3, [scene] { BuildSoundObjects(*scene); });
    loader.Add("message box", 8, [scene] { BuildNotices(*scene); });
    loader.Add("battle screen", 4, [b] { BuildBattleScreen(*b); });
    loader.Add("status visuals", 3, [b] { BuildBattleTemplates(*b); });
    loader.Add("battle view", 80, [b] { BuildBattleView(*b); });
    loader.Add("stage template", 37, [b] { BuildQuickPlayStage(*b); });
    loader.Add("quick play", 14, [b] { BuildQuickPlay(*b); });
    // Each screen adds its step here, one line a screen, after the battle wing it may reach.
}

GameSceneHandles BuildGameScene(Game& game, const GameContent& content,
                                const StageTemplateData* stage) {
    GameSceneBuild build(game, content);
    build.stage = stage;
    SceneLoader loader;
    AddGameSceneSteps(loader, build);
    loader.RunAll();
    return build.handles;
}

}  // namespace klonky
