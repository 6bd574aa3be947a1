#pragma once
// The animated speed lines behind screens that want them: a loop of frames at twenty a
// second (times Speed), at most one frame step per update. The frames are drawn in code.
#include <vector>

#include "engine/ui/Graphic.h"

namespace klonky {

class BattleIntroLines : public UiBehaviour<BattleIntroLines, Graphic> {
  public:
    static constexpr float FRAME_TIME = 0.05f;

    BattleIntroLines();
    void Update() override;
    void Draw(UiDrawContext& context, const UiNode& node) override;

    int CurrentFrame() const { return currentFrame; }

    // The frames: each a seed for where its lines fall.
    std::vector<uint32_t> sprites;
    float Speed = 1.0f;

  private:
    int currentFrame = 0;
    float time = 0.0f;
};

}  // namespace klonky
