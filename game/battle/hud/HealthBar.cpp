/*
 * Binds one monster to its bar and keeps the two in step. SetMonster comes first: it subscribes to
 * the monster's health changes and the opponent's criticals, and fills in what holds for the whole
 * binding. From then on Update polls health, shield and status effects, while the health event
 * drives only the popups and the jolt. A critical leaves a flag behind that the next loss uses up.
 * Clear drops the monster and both subscriptions, after which Update returns at once.
 */
#include "game/battle/hud/HealthBar.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/MonsterModel.h"
#include "game/battle/hud/HealthBarScaler.h"
#include "game/battle/hud/HealthChange.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/battle/hud/StatusPill.h"
#include "game/battle/hud/WorldAnchor.h"
#include "game/monsters/Monster.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/ui/UiKit.h"

namespace klonky {

const FieldList<HealthBar>& HealthBar::Fields() {
    static const FieldList<HealthBar> fields{
        Field<&HealthBar::typeColors>(), Ref<&HealthBar::nameText>(),
        Ref<&HealthBar::healthText>(),   Ref<&HealthBar::levelText>(),
        Ref<&HealthBar::portrait>(),     Ref<&HealthBar::colourImage>(),
        Ref<&HealthBar::statusIcons>(),  Ref<&HealthBar::popups>(),
        Ref<&HealthBar::advantage>(),    Ref<&HealthBar::disadvantage>(),
        Ref<&HealthBar::neutral>(),      Ref<&HealthBar::healthBar>(),
        Ref<&HealthBar::shieldBar>()};
    return fields;
}

// Health 45 of 100 with a shield of 31 reads 45/100 followed by (15) in blue: the halving is
// whole-number division, so an odd point is dropped. With no shield the bracket is left out.
std::string HealthBar::HealthText(int current, int max, int shield) {
    std::string text = std::to_string(current) + "/" + std::to_string(max);
    // The figure shows half the shield's points; its bar shows them all.
    if (shield > 0) text += "<color=\"blue\"> (" + std::to_string(shield / 2) + ")";
    return text;
}

void HealthBar::SetMonster(Monster& bound, Monster& opponent) {
    monster = &bound;
    healthChanged = bound.HealthChanged.Subscribe([this](int amount) { ShowPopup(amount); });
    // A critical left over from the previous opponent must not colour the first hit of this
    // binding.
    criticalPending = false;
    criticalLanded = opponent.CriticalHitLanded.Subscribe([this] { criticalPending = true; });
    if (levelText) levelText->SetText("LV " + FormatN0(bound.Level()));
    if (nameText) nameText->SetText(bound.CharacterName());
    if (portrait) {
        auto* view = bound.gameObject().GetComponent<MonsterModelView>();
        // Without a model view the portrait gets null and draws just its backing.
        portrait->Model = view ? view->Model() : nullptr;
        // The type's value is used directly as an index, so it has to stay within the five entries
        // of typeColors.
        portrait->Backing = typeColors[static_cast<size_t>(bound.Type())];
    }
    // SetValue rather than SetTargetScale: the bars jump to the new monster's figures instead of
    // animating from the last one's as if it had been hurt or healed.
    if (healthBar) healthBar->SetValue(bound.HealthPerc());
    if (shieldBar) shieldBar->SetValue(bound.ShieldPerc());
    // All three marks go off before one comes on, so binding again cannot leave two showing.
    if (advantage && disadvantage && neutral) {
        advantage->SetActive(false);
        disadvantage->SetActive(false);
        neutral->SetActive(false);
        switch (bound.GetTypeAdvantage(opponent)) {
            case TypeAdvantage::Advantage:
                advantage->SetActive(true);
                break;
            case TypeAdvantage::Disadvantage:
                disadvantage->SetActive(true);
                break;
            case TypeAdvantage::Neutral:
                neutral->SetActive(true);
                break;
        }
    }
    // The level reads on the pill whatever the type's colour.
    if (colourImage)
        colourImage->SetColor(Ui::ReadableBacking(typeColors[static_cast<size_t>(bound.Type())]));
    // The ink is chosen from the colour the pill really has, so this must follow the SetColor
    // above.
    if (colourImage && levelText) levelText->SetColor(Ui::InkOn(colourImage->GetColor()));
}

// Texts and bars keep their last figures. The portrait's model is dropped because its Draw reads
// through that pointer.
void HealthBar::Clear() {
    monster = nullptr;
    healthChanged.Reset();
    criticalLanded.Reset();
    criticalPending = false;
    if (portrait) portrait->Model = nullptr;
}

// The numbers live outside the bar, so one shown while a close-up hides the bar stays up.
void HealthBar::OnEnable() {
    // The name is otherwise written only on binding; this picks up one that changed while the bar
    // was hidden.
    if (monster && nameText) nameText->SetText(monster->CharacterName());
}

// A hit knocks the bar about for a moment: damage should be felt, not only read.
Routine HealthBar::Jolt() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) co_return;
    // A copy of the resting place: each offset is measured from it, not from the last shaken
    // position, so the shakes do not add up.
    glm::vec2 home = joltHome;
    Random& random = Random::Cosmetic();
    for (float t = 0.0f; t < JOLT_TIME; t += Time::DeltaTime()) {
        // The strength falls in a straight line to nothing: 14 units at the start, 7 on either
        // axis after 0.15 of the 0.3 seconds.
        float strength = JOLT_STRENGTH * (1.0f - t / JOLT_TIME);
        rect->SetAnchoredPosition(
            home + glm::vec2(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)) * strength);
        co_await NextFrame();
    }
    rect->SetAnchoredPosition(home);
}

// A loss jolts the bar; any amount then takes the first hidden popup in the pool. Zero counts as a
// heal here: no jolt, and the pending critical stays.
void HealthBar::ShowPopup(int amount) {
    if (amount < 0) {
        if (auto* rect = gameObject().GetComponent<RectTransform>()) {
            // A jolt cut short leaves the bar off its place. It goes back before the position is
            // read, or the shaken position would become the new home and quick hits would walk the
            // bar away.
            if (jolt) {
                StopRoutine(jolt);
                rect->SetAnchoredPosition(joltHome);
            }
            joltHome = rect->AnchoredPosition();
            jolt = StartRoutine(Jolt());
        }
    }
    bool critical = amount < 0 && criticalPending;
    // Only a loss uses up the flag, so a heal arriving between the critical roll and its hit does
    // not swallow it.
    if (amount < 0) criticalPending = false;
    // Counted over the whole pool before a popup is taken, since the loop below stops at the first
    // free one.
    int flurry = 0;
    for (HealthChange* popup : popups)
        if (popup->gameObject().ActiveSelf() && popup->ShownFor() < FLURRY_TIME) ++flurry;
    for (HealthChange* popup : popups) {
        // A popup hides itself when its time is up, which is what frees it. If none is free, this
        // number is not shown.
        if (popup->gameObject().ActiveSelf()) continue;
        popup->gameObject().SetActive(true);
        HealthChange::Style style = amount >= 0 ? HealthChange::Style::Heal
                                    : critical  ? HealthChange::Style::Critical
                                    : monster && monster->IsEnemy()
                                        ? HealthChange::Style::EnemyHurt
                                        : HealthChange::Style::PlayerHurt;
        popup->SetValue(amount, PopupPoint(HeadOnCanvas(), flurry, critical), style);
        return;
    }
}

// From the head, number 0 stays put, 1 goes to (-110, -95), 2 to (110, -190) and 3 to (-220,
// -285); y grows downwards.
glm::vec2 HealthBar::PopupPoint(glm::vec2 head, int flurry, bool critical) {
    // Each further number of a flurry goes up a step and to the other side.
    static constexpr glm::vec2 STEP{110.0f, -95.0f};
    float side = flurry % 2 == 1 ? -1.0f : 1.0f;
    glm::vec2 at = head + glm::vec2(side * STEP.x * static_cast<float>((flurry + 1) / 2),
                                    STEP.y * static_cast<float>(flurry));
    if (critical) {
        float half = HealthChange::CRITICAL_FONT_SIZE * 0.6f;
        // Half is 190 * 0.6 = 114. A critical at y 700 would span 586 to 814, across the band, so
        // it moves up to 506.
        if (at.y + half > BANNER_TOP && at.y - half < BANNER_BOTTOM) at.y = BANNER_TOP - half;
    }
    // Keep the number on the canvas.
    at.x = std::clamp(at.x, 160.0f, REFERENCE_WIDTH - 160.0f);
    at.y = std::clamp(at.y, 120.0f, REFERENCE_HEIGHT - 120.0f);
    return at;
}

// Falls back to popupHome when there is no monster, no model view, no head point, or no canvas
// point for it.
glm::vec2 HealthBar::HeadOnCanvas() const {
    if (!monster) return popupHome;
    auto* view = monster->gameObject().GetComponent<MonsterModelView>();
    std::optional<glm::vec3> head = view ? view->HeadPoint() : std::nullopt;
    if (!head) return popupHome;
    return ReferencePointOf(scene(), *head).value_or(popupHome);
}

void HealthBar::Update() {
    if (!monster) return;
    if (healthBar) healthBar->SetTargetScale(monster->HealthPerc());
    if (shieldBar) shieldBar->SetTargetScale(monster->ShieldPerc());
    if (healthText)
        healthText->SetText(
            HealthText(monster->CurrentHealth(), monster->MaxHealth(), monster->CurrentShield()));
    size_t next = 0;
    for (const auto& effect : monster->StatusEffects()) {
        // An effect without an icon takes no pill, and effects beyond the last pill are not shown.
        if (effect->Icon.empty() || next >= statusIcons.size()) continue;
        StatusPill* pill = statusIcons[next++];
        pill->gameObject().SetActive(true);
        pill->Show(*effect);
    }
    // Carries on from the last pill used, so the pill of an effect that has ended goes dark.
    for (; next < statusIcons.size(); ++next) statusIcons[next]->gameObject().SetActive(false);
}

}  // namespace klonky
