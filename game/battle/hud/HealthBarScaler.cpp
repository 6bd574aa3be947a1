/*
 * Update compares the target with displayScale, the last target it answered, so each change
 * restarts the pause once; one layer then moves at once and the other follows.
 */
#include "game/battle/hud/HealthBarScaler.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace klonky {

const FieldList<HealthBarScaler>& HealthBarScaler::Fields() {
    static const FieldList<HealthBarScaler> fields{
        Field<&HealthBarScaler::healColor>(), Field<&HealthBarScaler::damageColor>(),
        Ref<&HealthBarScaler::topBar>(), Ref<&HealthBarScaler::changeBar>()};
    return fields;
}

// Setting displayScale along with the target keeps the next Update from seeing a change to
// animate.
void HealthBarScaler::SetValue(float hpScale) {
    targetScale = hpScale;
    topScale = changeScale = displayScale = hpScale;
    Apply();
}

void HealthBarScaler::Update() {
    float dt = Time::DeltaTime();
    if (targetScale < displayScale) {
        topScale = targetScale;
        displayScale = targetScale;
        moveTime = 0.0f;
        healing = false;
        changeColor = damageColor;
    } else if (targetScale > displayScale) {
        changeScale = targetScale;
        displayScale = targetScale;
        moveTime = 0.0f;
        healing = true;
        changeColor = healColor;
    }
    moveTime += dt;
    // On a drop from 1.0 to 0.6 the top bar is at 0.6 at once; the change bar waits half a second,
    // then takes about 0.4 seconds to reach it. Healing mirrors this, with the top bar climbing to
    // the target.
    if (moveTime > PAUSE) {
        if (healing)
            topScale = std::min(topScale + dt, targetScale);
        else
            changeScale = std::max(changeScale - dt, topScale);
    }
    Apply();
}

void HealthBarScaler::Apply() {
    if (topBar) topBar->SetFillAmount(topScale);
    if (changeBar) {
        changeBar->SetFillAmount(changeScale);
        changeBar->SetColor(changeColor);
    }
}

}  // namespace klonky
