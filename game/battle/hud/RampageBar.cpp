/*
 * Draws the rampage meter by scaling a cover over its empty part. SetMonster places the cover at
 * once, and Update then eases it towards the monster's current value. Each Update also asks the
 * battle whether the rampage is ready, which decides the flash and the tap blocker together.
 */
#include "game/battle/hud/RampageBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleScreen.h"
#include "game/monsters/Monster.h"

namespace klonky {

const FieldList<RampageBar>& RampageBar::Fields() {
    static const FieldList<RampageBar> fields{
        Ref<&RampageBar::bar>(), Ref<&RampageBar::doubleLabel>(), Ref<&RampageBar::flash>(),
        Ref<&RampageBar::blocker>()};
    return fields;
}

void RampageBar::SetMonster(Monster& bound, const BattleScreen& boundBattle) {
    monster = &bound;
    battle = &boundBattle;
    // Starts at the true value instead of easing from the last monster's: a meter at 0.25 gives a
    // cover of 0.75.
    barScale = 1.0f - bound.RampagePerc();
    Apply();
}

bool RampageBar::Flashing() const {
    // Read from the blocker that Update switches, so without a blocker this is false even while
    // the colour flashes.
    return blocker && !blocker->ActiveSelf();
}

void RampageBar::Update() {
    if (!monster || !battle) return;
    float dt = Time::DeltaTime();
    float target = 1.0f - monster->RampagePerc();
    // Closes a share of the gap each frame: at 1/60 s that is 3/60, or 5%. The cap at 1 keeps a
    // frame longer than 1/3 s from overshooting.
    barScale += (target - barScale) * std::min(FILL_RATE * dt, 1.0f);
    constexpr Color WHITE{};
    constexpr Color GREY{128, 128, 128, 255};
    if (battle->RampageReady(*monster)) {
        flashTimer += FLASH_RATE * dt;
        // Unclamped on purpose: |sin| stays within 0..1 anyway.
        if (flash) flash->SetColor(Color::Lerp(WHITE, GREY, std::abs(std::sin(flashTimer))));
        if (blocker) blocker->SetActive(false);
    } else {
        // Restarting at 0 makes the next flash begin from white, as sin(0) is 0.
        flashTimer = 0.0f;
        if (flash) flash->SetColor(WHITE);
        if (blocker) blocker->SetActive(true);
    }
    if (doubleLabel) doubleLabel->SetActive(monster->HasDoubleRampage());
    Apply();
}

void RampageBar::Apply() {
    if (bar) bar->SetFillAmount(barScale);
}

}  // namespace klonky
