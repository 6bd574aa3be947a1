/*
 * Builds the gauntlet's overlays on panel objects the battle screen already owns, plus a small
 * enemy counter on the HUD. Widgets are created once and then driven by events: PerksChanged
 * refills the three perk buttons through the view, button clicks call back into the panels, and
 * HudLinked updates the counter. The HUD keeps the click and counter subscriptions, while the perk
 * view holds its own.
 */
#include "game/battle/hud/GauntlettPanelsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/GauntletInfo.h"
#include "game/battle/GauntlettPerkPanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/monsters/Monster.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

using namespace Ui;
using Perk = BattleScreen::GauntlettPerk;

// The detail points at a string literal, so it can be copied and kept freely.
struct PerkLook {
    Icon icon;
    const char* detail;
};

// There is no default case, so a compiler that warns about unhandled enum values will point out a
// new perk. The amounts are plain text here: a change to what a perk does needs its wording
// changed as well.
PerkLook LookOf(Perk perk) {
    switch (perk) {
        case Perk::HEAL_50:
            return {Icon::Heart, "Restore 50 health"};
        case Perk::HEAL_100:
            return {Icon::Heart, "Restore 100 health"};
        case Perk::HEAL_200:
            return {Icon::Heart, "Restore 200 health"};
        case Perk::MY_DEFENCE_UP:
            return {Icon::DefenceUp, "Take less damage for a while"};
        case Perk::ENEMY_DEFENCE_DOWN:
            return {Icon::DefenceDown, "The new enemy takes more damage"};
        case Perk::MY_ATTACK_UP:
            return {Icon::AttackUp, "Hit harder for a while"};
        case Perk::ENEMY_ATTACK_DOWN:
            return {Icon::AttackDown, "The new enemy hits softer"};
        case Perk::MY_SPEED_UP:
            return {Icon::SpeedUp, "Strike first more often"};
        case Perk::ENEMY_SPEED_DOWN:
            return {Icon::SpeedDown, "The new enemy slows down"};
        case Perk::RESET_COOLDOWNS:
            return {Icon::Cooldown, "Every move ready at once"};
        case Perk::FILL_RAMPAGE:
            return {Icon::Burst, "Rampage meter full"};
        case Perk::COUNT:
            break;
    }
    // Reached for COUNT or a value outside the enum, which gives a star and no text.
    return {Icon::Star, ""};
}

// The screen's own panel object, stretched over the battle with a shade. It moves to the end of
// the screen's children, so it draws (and takes taps) over the HUD and the versus intro.
GameObject& Overlay(Component& panel, Color shade) {
    GameObject& object = panel.gameObject();
    // Read before detaching, which would lose it. Leaving and rejoining the same parent is what
    // moves the object to the end.
    GameObject* screen = object.Parent();
    object.SetParent(nullptr);
    object.SetParent(screen);
    // Only a newly added transform is stretched; one that is already there keeps its own layout.
    if (!object.GetComponent<RectTransform>()) object.AddComponent<RectTransform>().Stretch();
    object.AddComponent<Image>(shade);
    return object;
}

void BuildPerkPanel(BattleHud& hud, BattleScreen& screen) {
    Scene& scene = screen.scene();
    GauntlettPerkPanel& panel = screen.PerkPanel();
    GameObject& shade = Overlay(panel, SHADE);
    auto& view = shade.AddComponent<GauntlettPerkPanelView>();
    GameObject& card = Panel(scene, shade, "card", {70, 380, 940, 1180}, PANEL, 56).gameObject();
    Text(scene, card, "title", {0, 36, 940, 110}, "ENEMY DEFEATED!", 84, NAVY,
         HorizontalAlign::Center)
        .SetBold(true);
    view.nextEnemy = &Text(scene, card, "nextEnemy", {40, 150, 860, 60}, "", 42, SOFT_INK,
                           HorizontalAlign::Center);
    Text(scene, card, "hint", {0, 220, 940, 70}, "Pick a perk", 54, INK, HorizontalAlign::Center)
        .SetBold(true);
    // Member function pointers let one loop wire all three buttons; entry i must match the perk
    // that Refresh shows in slot i.
    void (GauntlettPerkPanel::*triggers[])() = {&GauntlettPerkPanel::Trigger1,
                                                &GauntlettPerkPanel::Trigger2,
                                                &GauntlettPerkPanel::Trigger3};
    for (size_t i = 0; i < 3; ++i) {
        // The buttons start at 320, 590 and 860. Each is 240 high, which leaves gaps of 30 and
        // ends at 1100 in a card 1180 high.
        float y = 320.0f + 270.0f * static_cast<float>(i);
        Button& button = MakeButton(scene, card, "perk" + std::to_string(i + 1), {50, y, 840, 240},
                                    "", ORANGE, 60);
        GameObject& face = button.gameObject();
        // Relies on the button having a child named Label, which is moved right to make room for
        // the badge.
        GameObject& captionObject = *face.Child("Label");
        captionObject.GetComponent<RectTransform>()->Place({0, 0}, {200, 30}, {610, 100}, {0, 0});
        Label& caption = *captionObject.GetComponent<Label>();
        caption.SetAlignment(HorizontalAlign::Left);
        view.captions[i] = &caption;
        Image& badge =
            Panel(scene, face, "badge", {30, 30, 150, 180}, Color{255, 255, 255, 235}, 40);
        badge.SetShadow(CLEAR, {});
        // The badge lies on top of the button, so it must let taps through to it.
        badge.SetRaycastTarget(false);
        view.icons[i] = &Text(scene, badge.gameObject(), "icon", {0, 0, 150, 180}, "", 110, INK,
                              HorizontalAlign::Center);
        view.details[i] = &Text(scene, face, "detail", {200, 135, 610, 70}, "", 38, INK);
        view.details[i]->SetAutoShrink(26);
        // The trigger is captured by value because the array is local to this function. The panel
        // is captured by reference and must live as long as the subscription.
        hud.Keep(button.Clicked.Subscribe([&panel, trigger = triggers[i]] { (panel.*trigger)(); }));
    }
    // Bound last, once the captions, icons and details that Refresh writes to exist. Bind does not
    // refresh by itself, so the texts stay empty until the first PerksChanged.
    view.Bind(screen, panel);
}

void BuildInfoPanel(BattleHud& hud, BattleScreen& screen) {
    Scene& scene = screen.scene();
    GauntletInfo& info = screen.Info();
    GameObject& shade = Overlay(info, SHADE);
    GameObject& card = Panel(scene, shade, "card", {70, 340, 940, 1240}, PANEL, 56).gameObject();
    Text(scene, card, "title", {0, 40, 940, 120}, SpriteTag(Icon::Swords) + " THE GAUNTLET", 86,
         NAVY, HorizontalAlign::Center)
        .SetBold(true);
    struct Line {
        Icon icon;
        const char* text;
    };
    const Line lines[] = {
        {Icon::Skull, "Fight one monster after another, each one a level higher."},
        {Icon::Star, "After every win, pick one of three perks."},
        {Icon::Heart, "Your health, cooldowns and rampage carry on from fight to fight."},
        {Icon::Burst, "The run ends when your monster falls. Every enemy beaten pays experience!"},
    };
    for (size_t i = 0; i < std::size(lines); ++i) {
        // Rows start at 200, 400, 600 and 800, and the last text box ends at 970. A fifth row
        // would start at 1000 and run into the button at 1040.
        float y = 200.0f + 200.0f * static_cast<float>(i);
        Text(scene, card, "icon" + std::to_string(i + 1), {50, y, 120, 160},
             SpriteTag(lines[i].icon), 90, INK, HorizontalAlign::Center);
        Text(scene, card, "line" + std::to_string(i + 1), {190, y + 10, 700, 160}, lines[i].text,
             44, INK);
    }
    Button& close =
        MakeButton(scene, card, "closeButton", {170, 1040, 600, 150}, "LET'S GO!", GREEN, 64);
    hud.Keep(close.Clicked.Subscribe([&info] { info.Close(); }));
}

}  // namespace

const FieldList<GauntlettPerkPanelView>& GauntlettPerkPanelView::Fields() {
    // Deliberately plain: the list names none of the view's widgets, nor its screen or panel.
    static const FieldList<GauntlettPerkPanelView> fields{};
    return fields;
}

void GauntlettPerkPanelView::Bind(BattleScreen& bound, GauntlettPerkPanel& boundPanel) {
    screen = &bound;
    panel = &boundPanel;
    perksChanged = panel->PerksChanged.Subscribe([this] { Refresh(); });
}

void GauntlettPerkPanelView::Refresh() {
    for (size_t i = 0; i < captions.size(); ++i) {
        // Perks() needs an entry for every caption, as the slot number indexes both.
        PerkLook look = LookOf(panel->Perks()[i]);
        captions[i]->SetText(panel->SlotText(i));
        icons[i]->SetText(SpriteTag(look.icon));
        details[i]->SetText(look.detail);
    }
    Monster* enemy = screen->EnemyMonster();
    // The level shown is one below GauntlettLevel(): a value of 6 reads "level 5". With no enemy
    // the line is cleared, so an old name does not linger.
    nextEnemy->SetText(enemy ? "Next up: " + enemy->CharacterName() + ", level " +
                                   std::to_string(screen->GauntlettLevel() - 1)
                             : "");
}

// Needs hud.hudRoot to be set already, as the counter is built under it. The info panel is built
// after the perk panel, so under a shared parent it ends up on top.
void BuildGauntlettPanels(BattleHud& hud, BattleScreen& screen) {
    BuildPerkPanel(hud, screen);
    BuildInfoPanel(hud, screen);
    // How far the run has gone, under the pause button.
    Image& pill = Panel(screen.scene(), *hud.hudRoot, "gauntlettCount", {850, 240, 200, 110},
                        NAVY.WithAlpha(230), 30);
    pill.SetRaycastTarget(false);
    Label& count = Text(screen.scene(), pill.gameObject(), "text", {0, 0, 200, 110}, "", 36, WHITE,
                        HorizontalAlign::Center);
    count.SetBold(true);
    GameObject* pillObject = &pill.gameObject();
    // Hidden until HudLinked first fires, and shown then only if the battle is a gauntlet.
    pillObject->SetActive(false);
    BattleScreen* s = &screen;
    // Runs when the HUD is linked, not every frame. The number is the size of the enemy list, so
    // three entries read ENEMY with a 3 below. The label itself is captured by reference and must
    // outlive the subscription.
    hud.Keep(s->HudLinked.Subscribe([s, pillObject, &count] {
        pillObject->SetActive(s->Gauntlett());
        count.SetText("ENEMY\n" + std::to_string(s->Enemies().size()));
    }));
}

}  // namespace klonky
