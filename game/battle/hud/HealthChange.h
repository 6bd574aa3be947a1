#pragma once
// A floating damage or heal number: red with its minus sign for damage, green for a heal. It
// rises, fades out from half a second, and at one second drops back and hides, ready to be
// used again from the health bar's pool.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class Label;

class HealthChange : public Behaviour<HealthChange> {
  public:
    static constexpr float RISE_SPEED = 50.0f;  // reference units a second
    static constexpr float LIFETIME = 1.0f;

    static const FieldList<HealthChange>& Fields();
    void Update() override;

    // xPos: the horizontal position in the popup area (0..1 of its width).
    void SetValue(int amount, float xPos);
    float Opacity() const { return opacity; }
    float Risen() const { return risen; }

    Label* text = nullptr;
    glm::vec2 startPosition{0.0f};

  private:
    float shownFor = 0.0f;
    float risen = 0.0f;
    float opacity = 1.0f;
};

}  // namespace klonky
