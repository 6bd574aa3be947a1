#include "game/shell/GameScene.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/stage/StageContent.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/view/StatusVisual.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"
#include "game/progression/ProgressionWing.h"
#include "game/services/analytics/Analytics.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BGMManager.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/MenuFrameView.h"
#include "game/shell/MenuManager.h"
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
    // The one place analytics starts; events logged before its set-up ends wait for it.
    scene.CreateObject("Analytics").AddComponent<Analytics>().Create();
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
    battle.potionPrefab = content.items.PotionPrefab;
    RevivePanel& revive = battle.GetRevivePanel();
    revive.reviveItem = content.items.FirstOfKind<ReviveItem>();
    revive.fullReviveItem = content.items.FirstOfKind<FullReviveItem>();
    battleObject.SetActive(false);
    Singleton<Analytics>::Instance().ReportPageViews(battle.PageViewed);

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

// The screen manager over the screens built before it; it takes them over at the first frame.
MenuManager& BuildMenuManager(Scene& scene, const GameContent& content, GameSceneHandles& handles) {
    GameObject& object = scene.CreateObject("MenuManager");
    // Its screens go in before Awake, which binds to them.
    object.SetActive(false);
    MenuManager& manager = object.AddComponent<MenuManager>();
    manager.AddScreen(manager.battleScreen, *handles.battleScreen);
    MenuFrameView::Build(scene, manager);
    // Once a quick-play battle is over, its ending stands over the battle screen: the back key
    // closes it (back to the menus, when they started it) and no longer pauses anything.
    QuickPlay* quickPlay = handles.quickPlay;
    BattleScreen* battle = handles.battleScreen;
    manager.AddBackOverlay(
        [&manager, quickPlay, battle] {
            return manager.CurrentMenu() == battle && !quickPlay->Harness().BattleRunning();
        },
        [quickPlay] { quickPlay->CloseEnding(); });
    // Until the map and the hatch exist, the start button's way into the game is a first battle.
    const MonsterContent& monsters = content.monsters;
    manager.StartFirstBattle = [quickPlay, &monsters] {
        ParsedBattleMatch first = ParseBattleMatch(QuickPlay::FIRST_BATTLE, monsters);
        if (first.match)
            quickPlay->PlayFromMenu(*first.match);
        else
            Log::Error("The first battle cannot be set up: " + first.error);
    };
    for (Menu* screen : manager.Screens()) content.menus.ApplyTo(*screen);
    object.SetActive(true);
    handles.menuManager = &manager;
    return manager;
}

}  // namespace

bool GameSceneHandles::ShowBattle(const BattleMatch& match) const {
    return quickPlay->Play(match);
}

GameSceneHandles BuildGameScene(Game& game, const GameContent& content,
                                const StageTemplateData* stage) {
    BuildLastingObjects(game.GetScene(), content);
    BuildProgression(game.GetScene(), content.monsters, content.dailyRewards);
    GameSceneHandles handles =
        BuildBattleWing(game, content, stage ? *stage : content.stages.Stages.front());
    BuildMenuManager(game.GetScene(), content, handles);
    return handles;
}

}  // namespace klonky
