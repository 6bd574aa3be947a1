/*
 * Plays a battle between two chosen monsters and shows an ending card over the stage. Build has to
 * come first, as it makes the harness and the card; after that Play starts a battle directly,
 * while PlayFromMenu prepares one and leaves the switch to the screen manager. When the harness
 * reports the end, ShowResult fills the card and Update keeps the winner cheering. The stored
 * match is what a replay uses, and fromMenu decides whether the card offers a way back to the
 * menus.
 */
#include "game/shell/QuickPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/ParticleEmitter.h"
#include "game/art/MonsterModel.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/monsters/Monster.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/shell/MenuManager.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {
// The ending card's buttons: the same battle again alone, or beside the way back to the menus.
constexpr RectF AGAIN_BOX{150, 400, 600, 150};
// On the 900-wide card the pair leaves equal margins: 40, this button up to 560, a gap of 30, the
// menu button from 590 to 860, then 40 again. The button alone is centred, with 150 on each side.
constexpr RectF AGAIN_BESIDE_MENU_BOX{40, 400, 520, 150};
constexpr RectF MENU_BOX{590, 400, 270, 150};
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// BattleHarness, and the unique_ptr needs the complete type to delete it.
QuickPlay::QuickPlay() = default;
QuickPlay::~QuickPlay() = default;

const FieldList<QuickPlay>& QuickPlay::Fields() {
    static const FieldList<QuickPlay> fields{};
    return fields;
}

void QuickPlay::Build(Game& game, const MonsterContent& monsters, const ItemContent& items,
                      BattleScreen& screen, BattleHud& battleHud, const GameObject& stage) {
    hud = &battleHud;
    harness = std::make_unique<BattleHarness>(game, monsters, items);
    harness->FollowFrames();
    // The card depends on this: ShowResult takes the winner from the battle screen after the end,
    // and Update goes on using that monster.
    harness->KeepEndedBattle = true;
    harness->StagePrefab = &stage;
    // Gives the monster templates the view that ShowResult, Celebrate and Update look up for the
    // portrait, the height and the roar.
    harness->TemplateMade = [](Monster& made) { MonsterModelView::AddTo(made); };

    using namespace Ui;
    Scene& s = scene();
    // A light wash: the stage and the winner stay in view behind the card.
    GameObject& shade = Fill(s, gameObject(), "BattleResult");
    shade.AddComponent<Image>(Color{10, 12, 40, 60});
    GameObject& card = Centred(s, shade, "card", {900, 640}, {0, 560});
    PanelOn(card, PANEL, 56);
    GameObject& portrait = Box(s, card, "winner", {310, -230, 280, 280});
    winnerPortrait = &portrait.AddComponent<MonsterPortrait>();
    winnerPortrait->Backing = GOLD;
    resultTitle =
        &Text(s, card, "title", {0, 60, 900, 140}, "", 110, NAVY, HorizontalAlign::Center);
    resultTitle->SetBold(true);
    resultLine = &Text(s, card, "line", {40, 200, 820, 120}, "", 44, INK, HorizontalAlign::Center);
    Button& button = MakeButton(s, card, "againButton", AGAIN_BOX, "ANOTHER BATTLE", GREEN, 56);
    // Replays the stored match through Play, without the manager's fade. fromMenu is left as it
    // was, so a rematch of a battle from the menus still ends with the MENU button.
    again = button.Clicked.Subscribe([this] { Play(match); });
    againButton = &button.gameObject();
    // Beside it, for a battle the menus started: the way back to them.
    Button& menu = MakeButton(s, card, "menuButton", MENU_BOX, "MENU", BLUE, 56);
    menuButton = &menu.gameObject();
    toMenu = menu.Clicked.Subscribe([this] { CloseEnding(); });
    resultPanel = &shade;
    shade.SetActive(false);

    if (UiSystem* ui = UiSystem::Instance()) {
        BattleScreen* shown = &screen;
        developmentKey = ui->Input().KeyPressed.Subscribe([this, shown](Key key) {
            // The key does nothing between battles, when there is no fight to land a hit in.
            if (key == Key::F5 && harness->BattleRunning()) shown->DevelopmentHit();
        });
    }
    finished = harness->BattleFinished.Subscribe([this](const BattleHarness::Outcome& o) {
        hud->Unlink();
        ShowResult(o.won);
    });
}

bool QuickPlay::Play(const BattleMatch& m) {
    // Stored before any check, since this copy is what the again button replays. That button
    // passes the member itself, which makes this a harmless self-assignment.
    match = m;
    if (!harness) return false;
    resultPanel->SetActive(false);
    // The winner and the portrait's model belong to the previous battle, so both are let go before
    // the harness sets up the next one.
    winner = nullptr;
    winnerPortrait->Model = nullptr;
    return harness->StartBattle(m.player.id, m.player.level, m.enemy.id, m.enemy.level);
}

bool QuickPlay::PlayFromMenu(const BattleMatch& m) {
    MenuManager* manager = MenuManager::Instance();
    if (!harness || !manager) return false;
    match = m;
    fromMenu = true;
    resultPanel->SetActive(false);
    winner = nullptr;
    winnerPortrait->Model = nullptr;
    // Yields the player's monster, or null when the battle cannot be set up, in which case the
    // screen does not switch.
    Monster* mine = harness->PrepareBattle(m.player.id, m.player.level, m.enemy.id, m.enemy.level);
    if (!mine) return false;
    // The switch is a routine that runs on over later frames, so true means the battle is on its
    // way, not that its screen is already up. The monster goes in by reference and has to live on
    // while the routine runs.
    manager->StartRoutine(manager->ShowBattleScreen(harness->Tournament(), 0, *mine));
    return true;
}

bool QuickPlay::EndingShown() const {
    return resultPanel && resultPanel->ActiveSelf();
}

void QuickPlay::CloseEnding() {
    // Does nothing for a battle from the command line or while no ending is up, so a second call
    // after closing has no effect.
    if (!fromMenu || !EndingShown()) return;
    fromMenu = false;
    resultPanel->SetActive(false);
    // Dropped before the harness clears the battle, so Update has no monster left to cheer with.
    winner = nullptr;
    harness->ClearEndedBattle();
    if (MenuManager* manager = MenuManager::Instance()) manager->ShowStartScreen();
}

void QuickPlay::OnDestroy() {
    // The subscriptions go before the harness, because their handlers use it and must not fire
    // once it is gone.
    finished.Reset();
    developmentKey.Reset();
    again.Reset();
    toMenu.Reset();
    harness.reset();
}

void QuickPlay::ShowResult(bool won) {
    std::string mine(CharacterIdName(match.player.id)), theirs(CharacterIdName(match.enemy.id));
    resultTitle->SetText(won ? "<color=#17803c>YOU WIN!</color>"
                             : "<color=#c92a40>YOU LOST</color>");
    resultLine->SetText(won ? mine + " beat " + theirs + "." : theirs + " beat " + mine + ".");
    Log::Info(won ? "Battle won by " + mine : "Battle won by " + theirs);
    // The HUD goes: its bars have let go of the monsters and would show empty portraits.
    hud->hudRoot->SetActive(false);
    BattleScreen& screen = harness->Screen();
    // The side left standing follows from the result alone. It may be null, or have no view or
    // model; the card then shows its text without a portrait.
    Monster* standing = won ? screen.MyMonster() : screen.EnemyMonster();
    auto* view = standing ? standing->gameObject().GetComponent<MonsterModelView>() : nullptr;
    winnerPortrait->Model = view ? view->Model() : nullptr;
    winnerPortrait->gameObject().SetActive(winnerPortrait->Model != nullptr);
    if (standing) Celebrate(*standing);
    menuButton->SetActive(fromMenu);
    RectF box = fromMenu ? AGAIN_BESIDE_MENU_BOX : AGAIN_BOX;
    againButton->GetComponent<RectTransform>()->Place({0, 0}, {box.x, box.y}, {box.w, box.h},
                                                      {0, 0});
    // The caption has a rectangle of its own and must be resized with the button: 10 in from each
    // side, so 580 wide in the 600 button and 500 in the 520 one.
    if (GameObject* caption = againButton->Child("Label"))
        caption->GetComponent<RectTransform>()->Place({0, 0}, {10, 0}, {box.w - 20, box.h}, {0, 0});
    resultPanel->SetActive(true);
}

void QuickPlay::Celebrate(Monster& monster) {
    winner = &monster;
    // Starts at the full interval, so the first Update after the battle has stopped running roars
    // at once instead of 1.4 seconds later.
    cheerTime = CHEER_EVERY;
    auto* view = monster.gameObject().GetComponent<MonsterModelView>();
    // Without a model a height of 2.2 is assumed, which puts the confetti at 2.42 above the
    // monster's origin.
    float height = view && view->Model() ? view->Model()->Look.Height : 2.2f;
    // Confetti in three colours, shot up from over the winner's head and left to flutter down.
    GameObject& burst = scene().CreateObject("Confetti", &monster.gameObject());
    burst.GetTransform().SetLocalPosition({0, height * 1.1f, 0});
    // One emitter for each colour, alike in everything else; the pieces fade to the same colour at
    // zero alpha rather than through another one.
    for (Color c : {Ui::GOLD, Color::Rgb(0xff4d8d), Color::Rgb(0x3fd4ff)}) {
        auto& e = scene().CreateObject("pieces", &burst).AddComponent<ParticleEmitter>();
        e.ParticleLook = ParticleEmitter::Look::Star;
        e.Burst = 30;
        e.Rate = 12;
        e.Duration = 2.5f;
        e.Spread = 50;
        e.SpeedMin = 3;
        e.SpeedMax = 6;
        e.Gravity = -3;
        e.Drag = 1.2f;
        e.LifetimeMin = 1.6f;
        e.LifetimeMax = 2.6f;
        e.StartSize = 0.4f;
        e.EndSize = 0.25f;
        e.StartColor = c;
        e.EndColor = c.WithAlpha(0);
        e.Play();
    }
}

void QuickPlay::Update() {
    if (!winner || harness->BattleRunning()) return;
    cheerTime += Time::DeltaTime();
    if (cheerTime < CHEER_EVERY) return;
    // Counts from zero again, so roars come at least CHEER_EVERY apart however long a frame took.
    cheerTime = 0.0f;
    if (auto* view = winner->gameObject().GetComponent<MonsterModelView>())
        view->Play(MonsterModel::ROAR);
}

}  // namespace klonky
