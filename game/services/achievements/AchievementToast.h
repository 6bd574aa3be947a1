#pragma once
// "Achievement unlocked" with the achievement's name: a card that slides down over whatever is
// on show, stays a few seconds and slides away. Unlocks that come together show in turn.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class Label;
class RectTransform;
class Scene;

class AchievementToast : public Behaviour<AchievementToast> {
  public:
    static constexpr int SORT_ORDER = 950;  // over dialogs, under the save notice
    static constexpr float SLIDE_TIME = 0.35f;
    static constexpr float HOLD_TIME = 3.0f;
    // Slim, so it covers the top bar rather than the title under it.
    static constexpr float CARD_HEIGHT = 130;
    static constexpr float SHOWN_TOP = 14;

    static const FieldList<AchievementToast>& Fields();
    // Its own canvas, hidden until an unlock.
    static AchievementToast& Build(Scene& scene);

    void Show(const std::string& title);
    void Update() override;

    bool Showing() const { return card && card->ActiveSelf(); }
    const std::string& CurrentTitle() const { return current; }

  private:
    // 0 hidden above the screen, 1 fully down.
    float Slide() const;

    GameObject* card = nullptr;
    RectTransform* placement = nullptr;
    Label* name = nullptr;
    std::deque<std::string> waiting;
    std::string current;
    float elapsed = 0;
};

}  // namespace klonky
