/*
 * Drives one fill bar from plain amounts, a monster's energy or its experience, all through
 * SetValue. The experience gain is a coroutine: it gives the monster its new total at once, then
 * lets the bar catch up over many frames, one level at a time. The bar's progress is kept in
 * currentPercentage, apart from the monster's real state, so two gains must not run on one bar
 * together.
 */
#include "game/collection/InfoBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/MonsterPreview.h"
#include "game/monsters/Monster.h"

namespace klonky {

const FieldList<InfoBar>& InfoBar::Fields() {
    static const FieldList<InfoBar> fields{Ref<&InfoBar::barSlider>(), Ref<&InfoBar::levelTxt>(),
                                           Ref<&InfoBar::nextLevelTxt>(),
                                           Ref<&InfoBar::maxLevelTxt>()};
    return fields;
}

// Only the drawn fill is clamped; Value() returns the number as given. SetInfo(30, 20) draws a
// full bar but leaves a value of 1.5.
void InfoBar::SetValue(float v) {
    value = v;
    if (barSlider) barSlider->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
}

void InfoBar::SetInfo(float currentAmount, float maxAmount) {
    SetValue(maxAmount > 0 ? currentAmount / maxAmount : 0.0f);
}

void InfoBar::SetInfo(float perc) {
    SetValue(std::min(perc, 1.0f));
}

// The cap is tested first, so a monster at its maximum level reads as full whatever its
// experience. A next-level amount of zero or less also reads as full, which avoids the division.
float InfoBar::GetPercentageForMonsterXP(const Monster& monster) {
    if (monster.Level() >= monster.MaxLevel()) return 1.0f;
    int next = monster.NextLevelXP();
    return next > 0 ? static_cast<float>(monster.XP()) / static_cast<float>(next) : 1.0f;
}

// Truncates down to a step, so a bar never looks full early: 0.33 times 20 is 6.6, cut to 6, shown
// as 0.30, and 0.99 shows as 0.95.
void InfoBar::DisplayForMonsterXP(const Monster& monster) {
    SetValue(std::trunc(GetPercentageForMonsterXP(monster) * XP_STEPS) / XP_STEPS);
}

void InfoBar::SetMonsterEnergy(const Monster& monster) {
    SetValue(static_cast<float>(monster.EnergyRemaining()) / Monster::MaxEnergy);
}

void InfoBar::SetLevelLabels(int level, int maxLevel) {
    bool capped = level >= maxLevel;
    if (levelTxt) {
        levelTxt->SetText(std::to_string(level));
        levelTxt->gameObject().SetActive(!capped);
    }
    if (nextLevelTxt) {
        nextLevelTxt->SetText(std::to_string(level + 1));
        nextLevelTxt->gameObject().SetActive(!capped);
    }
    if (maxLevelTxt) maxLevelTxt->gameObject().SetActive(capped);
}

// As a coroutine it keeps references and pointers, not copies, so the monster, label and preview
// must outlive it. Going from level 4 at 0.6 to level 6, the bar takes about 0.4 s to fill,
// pauses, fills again from 0, pauses, then runs up to the new level's share.
Routine InfoBar::IncreaseMonsterXP(Monster& monster, int xpAmount, Label* textToUpdate,
                                   MonsterPreview* preview, std::function<void()> finalAction) {
    currentPercentage = GetPercentageForMonsterXP(monster);
    addingXP = true;
    const int startLevel = monster.Level();
    int level = startLevel;
    // A huge reward fills to the cap rather than wrapping round.
    int64_t total = int64_t{monster.XP()} + std::max(xpAmount, 0);
    // Set before the first frame of animation, since the loop below counts up to the level the
    // monster has now. A negative amount was counted as 0 above.
    monster.SetXP(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
    while (level < monster.Level()) {
        currentPercentage += Time::DeltaTime();
        SetValue(std::min(currentPercentage, 1.0f));
        if (currentPercentage < 1.0f) {
            co_await NextFrame();
            continue;
        }
        ++level;
        currentPercentage = 0;
        SetValue(0);
        co_await Seconds(LEVEL_UP_PAUSE);
        SetLevelLabels(level, monster.MaxLevel());
        if (textToUpdate) {
            Log::Info("Level update");
            textToUpdate->SetText(monster.GetFormattedStatsChange(startLevel, level));
        }
        if (preview) preview->LevelUpMonster();
        LevelReached.Invoke(level);
        co_await NextFrame();
    }
    // Measured only now, against the level finally reached; at the cap it is 1, so the bar ends
    // full.
    const float target = GetPercentageForMonsterXP(monster);
    while (currentPercentage < target) {
        currentPercentage += Time::DeltaTime();
        SetValue(std::min(currentPercentage, 1.0f));
        co_await NextFrame();
    }
    // Cleared before the callback, so that code already sees AddingXP() as false.
    addingXP = false;
    if (finalAction) finalAction();
    Log::Info("ENDENDEND");
}

}  // namespace klonky
