#include "game/shell/QuickPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleHud.h"
#include "game/monsters/Monster.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/ui/UiKit.h"

namespace klonky {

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
    harness->StagePrefab = &stage;
    harness->TemplateMade = [](Monster& made) { MonsterModelView::AddTo(made); };

    using namespace Ui;
    Scene& s = scene();
    GameObject& shade = Fill(s, gameObject(), "BattleResult");
    shade.AddComponent<Image>(SHADE);
    GameObject& card = Centred(s, shade, "card", {900, 640}, {0, -20});
    PanelOn(card, PANEL, 56);
    resultTitle =
        &Text(s, card, "title", {0, 50, 900, 140}, "", 110, NAVY, HorizontalAlign::Center);
    resultTitle->SetBold(true);
    resultLine = &Text(s, card, "line", {40, 200, 820, 120}, "", 44, INK, HorizontalAlign::Center);
    Button& button =
        MakeButton(s, card, "againButton", {150, 400, 600, 150}, "ANOTHER BATTLE", GREEN, 56);
    again = button.Clicked.Subscribe([this] { Play(match); });
    resultPanel = &shade;
    shade.SetActive(false);

    if (UiSystem* ui = UiSystem::Instance()) {
        BattleScreen* shown = &screen;
        back = ui->Input().BackPressed.Subscribe([this, shown] {
            if (harness->BattleRunning()) shown->BackPressed();
        });
        developmentKey = ui->Input().KeyPressed.Subscribe([this, shown](Key key) {
            if (key == Key::F5 && harness->BattleRunning()) shown->DevelopmentHit();
        });
    }
    finished = harness->BattleFinished.Subscribe([this](const BattleHarness::Outcome& o) {
        hud->Unlink();
        ShowResult(o.won);
    });
}

bool QuickPlay::Play(const BattleMatch& m) {
    match = m;
    if (!harness) return false;
    resultPanel->SetActive(false);
    return harness->StartBattle(m.player.id, m.player.level, m.enemy.id, m.enemy.level);
}

void QuickPlay::OnDestroy() {
    finished.Reset();
    back.Reset();
    developmentKey.Reset();
    again.Reset();
    harness.reset();
}

void QuickPlay::ShowResult(bool won) {
    std::string mine(CharacterIdName(match.player.id)), theirs(CharacterIdName(match.enemy.id));
    resultTitle->SetText(won ? "<color=#1faa59>YOU WIN!</color>"
                             : "<color=#e8384f>YOU LOST</color>");
    resultLine->SetText(won ? mine + " beat " + theirs + "." : theirs + " beat " + mine + ".");
    Log::Info(won ? "Battle won by " + mine : "Battle won by " + theirs);
    resultPanel->SetActive(true);
}

}  // namespace klonky
