#include "game/battle/hud/HealthChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace klonky {

const FieldList<HealthChange>& HealthChange::Fields() {
    static const FieldList<HealthChange> fields{Field<&HealthChange::startPosition>(),
                                                Ref<&HealthChange::text>()};
    return fields;
}

void HealthChange::SetValue(int amount, float xPos) {
    shownFor = 0.0f;
    risen = 0.0f;
    opacity = 1.0f;
    if (text) {
        text->SetText(FormatN0(amount));
        text->SetColor(amount < 0 ? Color::Rgb(0xff4d4d) : Color::Rgb(0x5cff6e));
    }
    startPosition.x = xPos;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->SetAnchorMin({xPos, rect->AnchorMin().y});
        rect->SetAnchorMax({xPos, rect->AnchorMax().y});
        rect->SetAnchoredPosition({0.0f, startPosition.y});
    }
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
}

void HealthChange::Update() {
    float dt = Time::DeltaTime();
    shownFor += dt;
    risen += RISE_SPEED * dt;
    if (shownFor > 0.5f) opacity = std::max(0.0f, 1.5f - 2.0f * shownFor);
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (shownFor >= LIFETIME) {
        risen = 0.0f;
        if (rect) rect->SetAnchoredPosition({0.0f, startPosition.y});
        gameObject().SetActive(false);
        return;
    }
    if (rect) rect->SetAnchoredPosition({0.0f, startPosition.y - risen});
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(opacity);
}

}  // namespace klonky
