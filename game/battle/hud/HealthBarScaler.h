#pragma once
// One animated bar (health or shield): a top bar and a change bar behind it. A loss drops the
// top bar at once and leaves the lost part in the damage colour; a gain shows at once in the
// heal colour; after half a second the change bar catches up, a full bar a second.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"

namespace klonky {

class Image;

class HealthBarScaler : public Behaviour<HealthBarScaler> {
  public:
    static constexpr float PAUSE = 0.5f;

    static const FieldList<HealthBarScaler>& Fields();
    void Update() override;

    // Both bars at `hpScale` at once.
    void SetValue(float hpScale);
    float TargetScale() const { return targetScale; }
    void SetTargetScale(float value) { targetScale = value; }
    float TopScale() const { return topScale; }
    float ChangeScale() const { return changeScale; }
    float DisplayScale() const { return displayScale; }
    Color ChangeColor() const { return changeColor; }

    Image* topBar = nullptr;
    Image* changeBar = nullptr;
    Color healColor = Color::Rgb(0x7dff8a);
    Color damageColor = Color::Rgb(0xff4d4d);

  private:
    void Apply();
    float targetScale = 1.0f;
    float topScale = 1.0f;
    float changeScale = 1.0f;
    float displayScale = 1.0f;
    float moveTime = 0.0f;
    bool healing = false;
    Color changeColor = Color::Rgb(0xff4d4d);
};

}  // namespace klonky
