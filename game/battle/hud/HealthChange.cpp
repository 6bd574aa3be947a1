/*
 * Runs one pooled number through its short life. SetValue puts back everything the last use
 * changed, then Update works out scale, height and opacity from the time shown and finally
 * switches the object off, which marks it free for the health bar.
 */
#include "game/battle/hud/HealthChange.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace klonky {

const FieldList<HealthChange>& HealthChange::Fields() {
    static const FieldList<HealthChange> fields{Field<&HealthChange::startPosition>(),
                                                Ref<&HealthChange::text>()};
    return fields;
}

Color HealthChange::ColorOf(Style style) {
    switch (style) {
        case Style::EnemyHurt:
            return Color::Rgb(0xff9f1c);
        case Style::PlayerHurt:
            return Color::Rgb(0xff4d4d);
        case Style::Critical:
            return Color::Rgb(0xffe03a);
        case Style::Heal:
            return Color::Rgb(0x5cff6e);
    }
    return Color::Rgb(0xffffff);
}

// Only a gain gets a plus sign here; zero and losses go to FormatN0 as they are.
std::string HealthChange::TextOf(int amount) {
    return amount > 0 ? "+" + FormatN0(amount) : FormatN0(amount);
}

float HealthChange::BaseSize() const {
    return style == Style::Critical ? CRITICAL_FONT_SIZE : FONT_SIZE;
}

void HealthChange::SetValue(int amount, glm::vec2 at, Style shown) {
    shownFor = 0.0f;
    risen = 0.0f;
    opacity = 1.0f;
    style = shown;
    if (text) {
        text->SetText(TextOf(amount));
        text->SetColor(ColorOf(style));
        text->SetFontSize(BaseSize());
    }
    transform().SetLocalScale(glm::vec3(POP_SCALE));
    startPosition = at;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        // Both anchors sit on the layer's corner and the pivot in the middle, so the anchored
        // position is the number's centre.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        // The box grows with the font: 520 by 169 units at the normal size of 130.
        rect->SetSizeDelta({BaseSize() * 4.0f, BaseSize() * 1.3f});
        rect->SetAnchoredPosition(startPosition);
    }
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
}

void HealthChange::Update() {
    float dt = Time::DeltaTime();
    // Read before the time moves on, so the frame that passes POP_TIME still runs the settling
    // step and lands on a scale of exactly 1.
    bool popping = shownFor < POP_TIME;
    shownFor += dt;
    risen += RISE_SPEED * dt;
    if (shownFor > 0.5f) opacity = std::max(0.0f, 1.5f - 2.0f * shownFor);
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (shownFor >= LIFETIME) {
        risen = 0.0f;
        if (rect) rect->SetAnchoredPosition(startPosition);
        gameObject().SetActive(false);
        return;
    }
    if (popping) {
        // Halfway through the pop, at 0.075 seconds, the scale is 1.6 - 0.6 * 0.5 = 1.3.
        float settle = std::min(shownFor / POP_TIME, 1.0f);
        transform().SetLocalScale(glm::vec3(POP_SCALE + (1.0f - POP_SCALE) * settle));
    }
    // Worked out from the start position each frame; y grows downwards, so rising subtracts.
    if (rect) rect->SetAnchoredPosition(startPosition - glm::vec2(0.0f, risen));
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(opacity);
}

}  // namespace klonky
