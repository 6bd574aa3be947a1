#pragma once
// A bar of the collection's screens (experience, energy, rampage) and its experience
// animation: added experience fills one whole bar a second, pausing at each level-up while
// the labels and the stats text catch up and the preview celebrates.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace klonky {

class Image;
class Label;
class Monster;
class MonsterPreview;

class InfoBar : public Behaviour<InfoBar> {
  public:
    // The pause at each level-up.
    static constexpr float LEVEL_UP_PAUSE = 0.3f;
    // Experience shows in steps of 5 %.
    static constexpr float XP_STEPS = 20.0f;

    static const FieldList<InfoBar>& Fields();

    // Any may be missing: a bar without labels just fills.
    Image* barSlider = nullptr;
    Label* levelTxt = nullptr;
    Label* nextLevelTxt = nullptr;
    Label* maxLevelTxt = nullptr;

    void SetInfo(float currentAmount, float maxAmount);
    void SetInfo(float perc);
    void DisplayForMonsterXP(const Monster& monster);
    void SetMonsterEnergy(const Monster& monster);
    static float GetPercentageForMonsterXP(const Monster& monster);
    // The level labels for `level` (only the maximum label at or past the cap).
    void SetLevelLabels(int level, int maxLevel);
    // Resumable; `textToUpdate` (may be null) gets the stats gained since the start level.
    Routine IncreaseMonsterXP(Monster& monster, int xpAmount, Label* textToUpdate,
                              MonsterPreview* preview, std::function<void()> finalAction);

    float Value() const { return value; }
    bool AddingXP() const { return addingXP; }

    // The bar at each level reached by the animation.
    Event<int> LevelReached;

  private:
    void SetValue(float v);

    float value = 0;
    float currentPercentage = 0;
    bool addingXP = false;
};

}  // namespace klonky
