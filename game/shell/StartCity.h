#pragma once
// The living city behind the start screen's title: the showcase streets with monsters of
// every colour idling, under the start screen so it shows only while that screen does. While
// it shows, the shared background's sky fades out towards the bottom so the streets come
// through beneath it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"

namespace klonky {

class GameObject;
class Image;

class StartCity : public Behaviour<StartCity> {
  public:
    // What the background's bottom edge turns to while the city shows.
    static constexpr Color SKY_FADE = Color::Rgb(0xbfe6ff, 0);

    // Builds the city under `startScreen`, over `background` (may be null: no fade).
    static StartCity& Build(GameObject& startScreen, Image* background);

    // Nothing is declared: the scene's one city is built in code, never copied.
    static const FieldList<StartCity>& Fields();

    void OnEnable() override;
    void OnDisable() override;

  private:
    Image* background = nullptr;
    std::optional<Color> keptBottom;
};

}  // namespace klonky
