/*
 * Queues achievement titles and plays them one at a time on a single card. A title moves from the
 * waiting queue into current, and from then on the elapsed time alone places the card, through the
 * slide in, the hold and the slide out. Show can start a title at once; later Update calls carry
 * it on. The card being active is what marks a title as on show, so hiding it early would let the
 * next title start.
 */
#include "game/services/achievements/AchievementToast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"

namespace klonky {

using namespace Ui;

const FieldList<AchievementToast>& AchievementToast::Fields() {
    static const FieldList<AchievementToast> fields{};
    return fields;
}

AchievementToast& AchievementToast::Build(Scene& scene) {
    GameObject& root = scene.CreateObject("AchievementToast");
    root.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root.AddComponent<RectTransform>().Stretch();
    AchievementToast& toast = root.AddComponent<AchievementToast>();
    constexpr float WIDTH = 900;
    GameObject& card = scene.CreateObject("card", &root);
    toast.placement = &card.AddComponent<RectTransform>();
    toast.placement->Place({0.5f, 0}, {0, -CARD_HEIGHT}, {WIDTH, CARD_HEIGHT}, {0.5f, 0});
    Image& face = PanelOn(card, NAVY, 34);
    face.SetOutline(GOLD, 5);
    Image& badge = Panel(scene, card, "badge", {18, 15, 100, 100}, GOLD, 50);
    badge.SetOutline(WHITE, 4);
    Text(scene, badge.gameObject(), "star", {0, 0, 100, 100}, "<sprite=4>", 60, NAVY,
         HorizontalAlign::Center);
    Label& heading =
        Text(scene, card, "heading", {140, 12, 740, 46}, "ACHIEVEMENT UNLOCKED", 32, GOLD);
    heading.SetBold(true);
    heading.SetWrap(false);
    toast.name = &Text(scene, card, "name", {140, 56, 740, 62}, "", 46, WHITE);
    toast.name->SetBold(true);
    toast.name->SetWrap(false);
    toast.name->SetAutoShrink(30);
    // The component sits on the root, so hiding the card does not switch off the object that runs
    // Update.
    toast.card = &card;
    card.SetActive(false);
    return toast;
}

void AchievementToast::Show(const std::string& title) {
    waiting.push_back(title);
    if (!Showing()) Update();
}

// The position before easing. With slides of 0.35 s and a hold of 3 s, 0.175 s gives 0.5, 2 s
// gives 1 and 3.525 s gives 0.5 again on the way out.
float AchievementToast::Slide() const {
    float out = elapsed - SLIDE_TIME - HOLD_TIME;
    if (elapsed < SLIDE_TIME) return elapsed / SLIDE_TIME;
    if (out < 0) return 1.0f;
    return std::max(0.0f, 1.0f - out / SLIDE_TIME);
}

void AchievementToast::Update() {
    if (!card) return;
    if (!Showing()) {
        if (waiting.empty()) return;
        current = waiting.front();
        waiting.pop_front();
        name->SetText(current);
        elapsed = 0;
        card->SetActive(true);
    } else {
        elapsed += Time::DeltaTime();
    }
    if (elapsed >= 2 * SLIDE_TIME + HOLD_TIME) {
        card->SetActive(false);
        current.clear();
        // The next title starts in the same frame. The nested call finds the card hidden and sets
        // elapsed back to 0, so it goes no deeper than one level.
        if (!waiting.empty()) Update();
        return;
    }
    // Eased in and out, from above the top edge to just under it.
    float t = Slide();
    float eased = t * t * (3 - 2 * t);
    // Half eased gives -130 + 0.5 * 144 = -58; fully eased gives 14.
    placement->SetAnchoredPosition({0, -CARD_HEIGHT + eased * (CARD_HEIGHT + SHOWN_TOP)});
}

}  // namespace klonky
