/*
 * Lays out the results screen once, then keeps copying the screen's state into the widgets. Build
 * puts the EndBattleScreen and its view on one object, hands the screen the animated pieces it
 * drives itself, and turns button clicks into calls on the screen. When the screen raises Changed,
 * Refresh rewrites texts, colours and button visibility from the getters. The player level bar is
 * polled in Update instead, since nothing here subscribes to its progress. Which rewards are paid
 * and where the player goes next stay with the screen.
 */
#include "game/results/EndBattleView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CollectionLook.h"
#include "game/collection/InfoBar.h"
#include "game/collection/MonsterPreview.h"
#include "game/monsters/Monster.h"
#include "game/progression/PlayerLevelBar.h"
#include "game/results/EndBattleScreen.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

constexpr float PANEL_W = 960, PANEL_H = 1400;
// The backdrop tells a win from a loss at a glance: bright sky after a win, dusk after a defeat.
constexpr Color WIN_SKY = Color::Rgb(0x4aa3ff);
constexpr Color LOSS_SKY = Color::Rgb(0x5b5f86);

}  // namespace

const FieldList<EndBattleView>& EndBattleView::Fields() {
    static const FieldList<EndBattleView> fields{};
    return fields;
}

// Screen and view are components of the same root, so the raw pointers and references caught by
// the click handlers refer to objects that belong to one tree. The subscriptions are kept in the
// view's links.
EndBattleScreen& EndBattleView::Build(GameObject& parent, GameObject& previewHolder) {
    using namespace Ui;
    Scene& scene = parent.GetScene();
    GameObject& root = Fill(scene, parent, "EndBattleScreen");
    EndBattleScreen& screen = root.AddComponent<EndBattleScreen>();
    EndBattleView& view = root.AddComponent<EndBattleView>();
    view.screen = &screen;
    // Any tap on the backdrop hurries the sequence along.
    view.skipButton = &root.AddComponent<Button>();
    view.backdrop = &root.AddComponent<Image>(WIN_SKY);

    view.header =
        &Text(scene, root, "header", {0, 170, 1080, 150}, "", 110, WHITE, HorizontalAlign::Center);
    view.header->SetBold(true);
    GameObject& panel = Centred(scene, root, "panel", {PANEL_W, PANEL_H}, {0, 120});
    PanelOn(panel, PANEL, 44).SetOutline(NAVY, 6);
    view.monsterName = &Text(scene, panel, "monsterName", {50, 30, 860, 90}, "", 66, NAVY);
    view.monsterName->SetBold(true);
    view.statsText = &Text(scene, panel, "statsText", {50, 130, 860, 200}, "", 34, SOFT_INK);
    // Bar hands back the image whose fill amount moves. InfoBar is attached to that image's own
    // object and also gets it as its slider.
    Image& fill =
        Bar(scene, panel, "xpBar", {50, 400, 860, 50}, Color::Rgb(0xb48cff), Color::Rgb(0x7040d0));
    fill.SetRaycastTarget(false);
    InfoBar& bar = fill.gameObject().AddComponent<InfoBar>();
    bar.barSlider = &fill;
    bar.levelTxt = &Text(scene, panel, "levelTxt", {50, 330, 300, 64}, "", 52, NAVY);
    bar.nextLevelTxt = &Text(scene, panel, "nextLevelTxt", {610, 340, 300, 56}, "", 38, MUTED,
                             HorizontalAlign::Right);
    // Takes the same rectangle as nextLevelTxt, so the two are meant to be seen one at a time: the
    // next level, or the note that there is none.
    bar.maxLevelTxt = &Text(scene, panel, "maxLevelTxt", {610, 340, 300, 56}, "MAX LEVEL", 40, GOLD,
                            HorizontalAlign::Right);
    screen.xpBar = &bar;
    screen.statsText = view.statsText;

    view.rewardsText = &Text(scene, panel, "rewards", {50, 490, 860, 300}, "", 56, INK);
    // From the top down: a line paid later must not shift the ones already there.
    view.rewardsText->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
    // The monster that fought stands beside the rewards, turning.
    view.previewBacking = &Panel(scene, panel, "preview", {560, 650, 350, 310}, WHITE, 40);
    GameObject& previewBox = view.previewBacking->gameObject();
    view.previewBacking->SetRaycastTarget(false);
    // The screen sets the monster and clears it when hidden.
    screen.monsterRenderer = &MonsterPreview::BuildIn(previewBox, previewHolder);
    view.detailText = &Text(scene, panel, "detail", {50, 800, 490, 260}, "", 42, SOFT_INK);
    view.detailText->SetWrap(true);
    view.playerLevelText = &Text(scene, panel, "playerLevel", {50, 1000, 860, 60}, "", 40, NAVY);
    view.playerLevelText->SetBold(true);
    view.playerLevelFill = &Bar(scene, panel, "playerLevelBar", {50, 1070, 860, 40},
                                Color::Rgb(0xffe27a), Color::Rgb(0xffa600));
    view.playerLevelFill->SetRaycastTarget(false);
    PlayerLevelBar& levelBar = view.playerLevelFill->gameObject().AddComponent<PlayerLevelBar>();
    screen.playerLevelBar = &levelBar;
    // Sits between the preview, which ends at 960, and the player bar at 1070. It starts hidden,
    // and Update then shows it for as long as the bar reports a reward that can be claimed.
    view.claimButton =
        &MakeButton(scene, panel, "claimButton", {650, 976, 260, 84}, "CLAIM!", ORANGE, 40);
    view.claimButton->gameObject().SetActive(false);
    view.links.push_back(
        view.claimButton->Clicked.Subscribe([&levelBar] { levelBar.ClaimClicked(); }));

    // The shared y is 1400 - 200 = 1200, so each button ends at 1350, 50 above the panel's lower
    // edge. Rematch spans 50 to 460 and continue 500 to 910. The gauntlet button takes continue's
    // exact place, which is why Refresh withholds the invitation while ContinueShown is true.
    auto button = [&](const char* name, float x, float w, const char* caption, ButtonColours c) {
        return &MakeButton(scene, panel, name, {x, PANEL_H - 200, w, 150}, caption, c, 50);
    };
    view.continueButton = button("continueButton", 500, 410, "CONTINUE", GREEN);
    view.rematchButton = button("rematchButton", 50, 410, "REMATCH", ORANGE);
    view.tryGauntlettButton = button("tryGauntlettButton", 500, 410, "GAUNTLET", PURPLE);
    view.doubleCoins = &MakeButton(scene, panel, "doubleCoins", {560, 520, 350, 120},
                                   "x2 <sprite=0> VIDEO", BLUE, 40);

    // Covers the whole root with a shade and a note. Of the tutorial's widgets only the OK button
    // is bound to a call; Refresh hides the cover once XPTutorialShown turns false.
    GameObject& tutorial = Fill(scene, root, "xpTutorial");
    tutorial.AddComponent<Image>(SHADE);
    Image& note = Panel(scene, tutorial, "note", {90, 640, 900, 520});
    Text(scene, note.gameObject(), "text", {50, 40, 800, 300},
         "Battles give your monster experience.\nFill the bar to level up and grow stronger!", 46,
         INK, HorizontalAlign::Center);
    Button& ok =
        MakeButton(scene, note.gameObject(), "okButton", {300, 360, 300, 130}, "OK", GREEN);
    view.tutorial = &tutorial;

    EndBattleScreen* s = &screen;
    view.links.push_back(view.skipButton->Clicked.Subscribe([s] { s->SkipRewards(); }));
    // One button serves all three forms. The form is read at the click, not when the handler is
    // bound, because the same screen object is reused for whichever result comes next.
    view.links.push_back(view.continueButton->Clicked.Subscribe([s] {
        if (s->ShownForm() == EndBattleScreen::Form::Normal)
            s->ReturnToTournamentInfoScreen();
        else if (s->ShownForm() == EndBattleScreen::Form::Gauntlett)
            s->GauntlettCompleteContinue();
        else
            s->TrainingCompleteContinue();
    }));
    view.links.push_back(view.rematchButton->Clicked.Subscribe([s] { s->RematchClicked(); }));
    view.links.push_back(
        view.tryGauntlettButton->Clicked.Subscribe([s] { s->TryGauntletPressed(); }));
    view.links.push_back(view.doubleCoins->Clicked.Subscribe([s] { s->DoubleClick(); }));
    view.links.push_back(ok.Clicked.Subscribe([s] { s->DismissXPTutorial(); }));
    view.links.push_back(screen.Changed.Subscribe([&view] { view.Refresh(); }));
    root.SetActive(false);
    // Brings the widgets in line with the screen's initial state, so they do not depend on a first
    // Changed to be set up.
    view.Refresh();
    return screen;
}

// Fill, claim and continue depend on the level bar, which can move on between two Changed events,
// so they are read anew each time. With no bar there is nothing to follow, and Refresh alone sets
// the continue button.
void EndBattleView::Update() {
    if (!screen->playerLevelBar) return;
    playerLevelFill->SetFillAmount(screen->playerLevelBar->Fill());
    claimButton->gameObject().SetActive(screen->playerLevelBar->ClaimPressable());
    // The bar holds the way on back while a level's reward waits to be claimed.
    continueButton->gameObject().SetActive(ContinueVisible());
}

// Any form's continue flag is enough, but a level bar that is present must agree as well. With
// TrainingContinueShown true and the bar's ContinueShown false, the button stays hidden until the
// bar gives way.
bool EndBattleView::ContinueVisible() const {
    const EndBattleScreen& s = *screen;
    const bool shown = s.ContinueShown() || s.GauntlettContinueShown() || s.TrainingContinueShown();
    return shown && (!s.playerLevelBar || s.playerLevelBar->ContinueShown());
}

void EndBattleView::Refresh() {
    using Slot = EndBattleScreen::Slot;
    const EndBattleScreen& s = *screen;
    // Indexed by the numeric value of Header, so the order must follow that enum: Defeat is 2 and
    // picks "DEFEAT". A new header value needs its text at the same position.
    static constexpr const char* HEADERS[] = {"", "VICTORY!", "DEFEAT", "GAUNTLET COMPLETE",
                                              "TRAINING COMPLETE"};
    header->SetText(HEADERS[static_cast<int>(s.ShownHeader())]);
    const bool defeat = s.ShownHeader() == EndBattleScreen::Header::Defeat;
    backdrop->SetColor(defeat ? LOSS_SKY : WIN_SKY);
    previewBacking->gameObject().SetActive(s.ShownForm() == EndBattleScreen::Form::Normal);
    // With no monster on show, the name, stats and preview colour keep their last values.
    if (Monster* m = s.ShownMonster()) {
        previewBacking->SetColor(
            Color::Lerp(defeat ? LOSS_SKY : TypeColour(m->Type()), Ui::WHITE, 0.6f));
        monsterName->SetText(m->CharacterName());
        // The screen holds this same label, so while a sequence runs the text is left to it. The
        // plain stats are written only once Running is false.
        if (!s.Running()) statsText->SetText(m->GetFormattedStats());
    }
    std::string rewards;
    auto line = [&rewards](const std::string& text) { rewards += text + "\n"; };
    if (s.ShownForm() == EndBattleScreen::Form::Normal) {
        // The XP line is always present, even before an amount is set, so it holds the top row.
        // The other rows appear as their slots are shown; with coins at 40, the second line reads
        // the coin sprite and 40.
        line("XP " + s.SlotText(Slot::XP));
        if (s.SlotShown(Slot::Coin)) line("<sprite=0> " + s.SlotText(Slot::Coin));
        if (s.SlotShown(Slot::Gem)) line("<sprite=2> " + s.SlotText(Slot::Gem));
        if (s.SlotShown(Slot::Egg)) line("EGG " + s.SlotText(Slot::Egg));
        if (s.DoubleCoinResultShown()) line("<sprite=0> " + s.DoubleCoinRewardText() + " more");
    }
    rewardsText->SetText(rewards);
    std::string detail;
    // A negative xp marks the monster that won and leaves its name alone on the line. A beaten
    // enemy with xp 100 gets its name followed by "100xp".
    for (const EndBattleScreen::DefeatedRow& row : s.GauntlettDefeated())
        detail += row.monster->CharacterName() +
                  (row.xp < 0 ? "" : "  " + std::to_string(row.xp) + "xp") + "\n";
    if (s.ShownForm() == EndBattleScreen::Form::Training)
        detail = s.FloorsSmashedText() + "\n" + s.XPEarnedText() + "\n" + s.XPUpText();
    // The gauntlet and training forms reuse the large rewards label for their own text, replacing
    // the empty string set above. The detail label is left for the invitation.
    if (s.ShownForm() != EndBattleScreen::Form::Normal) rewardsText->SetText(detail);
    const bool invitation = s.TryGauntlettShown() && s.RematchShown() && !s.ContinueShown();
    detailText->SetText(invitation ? "Try the gauntlet: an endless run of enemies!" : "");
    std::string level = "PLAYER LEVEL " + std::to_string(s.PlayerLevel());
    // The slot's first character is dropped and a plus put in its place, so a slot text of "+25"
    // reads "+25 XP". The check for empty matters: substr(1) throws on an empty string.
    if (!s.SlotText(Slot::PlayerXP).empty())
        level += "   +" + s.SlotText(Slot::PlayerXP).substr(1) + " XP";
    playerLevelText->SetText(level);
    tutorial->SetActive(s.XPTutorialShown());
    continueButton->gameObject().SetActive(ContinueVisible());
    rematchButton->gameObject().SetActive(s.RematchShown());
    tryGauntlettButton->gameObject().SetActive(invitation);
    // An offer that would double nothing is not put to the player.
    doubleCoins->gameObject().SetActive(s.DoubleCoinsShown() && s.CoinReward() > 0);
}

}  // namespace klonky
