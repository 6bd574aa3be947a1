/*
 * Sets up a battle scene around a BattleHarness and handles what comes after the fight. The
 * constructor builds the canvas, screen, HUD, templates and result panel, then connects the
 * events; Start hands the match to the harness. When the harness reports the end, the HUD is
 * unlinked and the result panel appears, and its button calls Start with the remembered match. The
 * harness goes with whichever ends first, the host or the canvas.
 */
#include "game/battle/hud/BattleViewHost.h"

#include <functional>

#include "engine/core/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/HudBuilder.h"
#include "game/battle/stage/StageContent.h"
#include "game/items/ItemContent.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/monsters/view/StatusVisual.h"

namespace klonky {
namespace {

// Lets the host drop its harness when the scene goes (the game quitting), while the battle
// screen it points to is still there.
class HostLink : public Behaviour<HostLink> {
public:
    explicit HostLink(std::function<void()> gone) : onGone(std::move(gone)) {}
    // Leaves the callback behind on purpose: a copied link that carried it would tear down the
    // host's harness when the copy is destroyed.
    HostLink(const HostLink& other) : Behaviour(other) {}
    void OnDestroy() override {
        if (onGone) onGone();
    }

private:
    std::function<void()> onGone;
};

}  // namespace

BattleViewHost::BattleViewHost(Game& gameIn, const MonsterContent& monsters, const ItemContent& items,
                               const StageContent& stages, const std::string& stageName)
    : game(gameIn) {
    Scene& scene = game.GetScene();
    if (!BattleLog::Instance()) scene.CreateObject("BattleLog").AddComponent<BattleLog>();
    GameObject& canvas = scene.CreateObject("Battle");
    canvas.AddComponent<Canvas>();
    // The game scene's battle screen when it has one, moved onto the canvas to get its face.
    BattleScreen* found = scene.FindObjectOfType<BattleScreen>(true);
    GameObject* screenObject = found ? &found->gameObject() : &scene.CreateObject("BattleScreen");
    // Switched off while it is moved and given its HUD; the constructor leaves it that way.
    screenObject->SetActive(false);
    screenObject->SetParent(&canvas);
    BattleScreen& screen = found ? *found : screenObject->AddComponent<BattleScreen>();
    GameObject& templates = scene.CreateObject("BattleTemplates");
    // The parent is inactive, so the status visuals and the stage built under it stay out of the
    // running scene and serve as patterns.
    templates.SetActive(false);
    screen.statusVisualsPrefab = &BuildStatusVisualsTemplate(scene, &templates);
    std::vector<Item*> list;
    for (const auto& item : items.ItemPrefabs) list.push_back(item.get());
    hud = &BattleHud::Build(screen, list);

    harness = std::make_unique<BattleHarness>(game, monsters, items);
    harness->FollowFrames();
    // There must be at least one stage, since both an empty name and an unknown one end at the
    // first.
    const StageTemplateData* stage = stageName.empty() ? &stages.Stages.front() : stages.Find(stageName);
    if (!stage) {
        Log::Warning("No stage named " + stageName + "; the battle is fought in " + stages.Stages.front().Name);
        stage = &stages.Stages.front();
    }
    harness->StagePrefab = &BuildStageTemplate(scene, *stage, &templates);
    // Gives each monster template its model view, the component the versus intro looks for to fill
    // its portraits.
    harness->TemplateMade = [](Monster& made) { MonsterModelView::AddTo(made); };

    // The end: who won, and the same battle again.
    using namespace Hud;
    // Made after the battle screen has joined the canvas, so that it comes later among the
    // children and covers the battle.
    GameObject& shade = Fill(scene, canvas, "BattleResult");
    shade.AddComponent<Image>(SHADE);
    GameObject& card = Panel(scene, shade, "card", {90, 620, 900, 640}, PANEL, 56).gameObject();
    resultTitle = &Text(scene, card, "title", {0, 50, 900, 140}, "", 110, NAVY, HorizontalAlign::Center);
    resultTitle->SetBold(true);
    resultLine = &Text(scene, card, "line", {40, 200, 820, 120}, "", 44, INK, HorizontalAlign::Center);
    Button& button = MakeButton(scene, card, "againButton", {150, 400, 600, 150}, "ANOTHER BATTLE", GREEN, 56);
    again = button.Clicked.Subscribe([this] {
        resultPanel->SetActive(false);
        Start(match);
    });
    resultPanel = &shade;
    shade.SetActive(false);
    // The back key (Escape) is the battle screen's: it opens and closes the pause screen.
    if (UiSystem* ui = UiSystem::Instance()) {
        // The handlers take a copy of this pointer, as they run long after the constructor's
        // locals are gone.
        BattleScreen* s = &screen;
        back = ui->Input().BackPressed.Subscribe([this, s] {
            if (harness->BattleRunning()) s->BackPressed();
        });
        developmentKey = ui->Input().KeyPressed.Subscribe([this, s](Key key) {
            if (key == Key::F5 && harness->BattleRunning()) s->DevelopmentHit();
        });
    }
    // The link may outlive the host (a scene cleared after it) or the host the link.
    std::weak_ptr<bool> hostAlive = alive;
    // The weak pointer expires with the host, so the check must come before any member is touched.
    // The subscriptions go before the harness because the key handlers use it without a null
    // check. After this Start returns false.
    canvas.AddComponent<HostLink>([this, hostAlive] {
        if (hostAlive.expired()) return;
        finished.Reset();
        back.Reset();
        developmentKey.Reset();
        again.Reset();
        harness.reset();
    });
    finished = harness->BattleFinished.Subscribe([this](const BattleHarness::Outcome& o) {
        hud->Unlink();
        ShowResult(o.won);
    });
}

// Defined here because the header only declares BattleHarness, and unique_ptr needs the full type
// to delete it. Members are destroyed in reverse order, so the subscriptions end before the
// harness.
BattleViewHost::~BattleViewHost() = default;

bool BattleViewHost::Start(const BattleMatch& m) {
    // Remembered for the result text and for another round; the again button passes this same
    // member back in.
    match = m;
    // Checked before the panel is touched: without a harness the canvas may already be gone, and
    // the panel with it.
    if (!harness) return false;
    resultPanel->SetActive(false);
    return harness->StartBattle(m.player.id, m.player.level, m.enemy.id, m.enemy.level);
}

void BattleViewHost::ShowResult(bool won) {
    std::string mine(CharacterIdName(match.player.id)), theirs(CharacterIdName(match.enemy.id));
    resultTitle->SetText(won ? "<color=#1faa59>YOU WIN!</color>" : "<color=#e8384f>YOU LOST</color>");
    resultLine->SetText(won ? mine + " beat " + theirs + "." : theirs + " beat " + mine + ".");
    Log::Info(won ? "Battle won by " + mine : "Battle won by " + theirs);
    resultPanel->SetActive(true);
}

}  // namespace klonky
