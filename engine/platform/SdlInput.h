#pragma once
// Turns SDL events into InputEvents: mouse and the first finger as the pointer (in output
// pixels), keys by name, and gamepad buttons as their keyboard equivalents.
#include <SDL.h>

#include <unordered_map>

#include "engine/input/InputEvent.h"

namespace klonky {

class SdlInput {
  public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window points -> output pixels (drawable size over window size).
    void SetScale(glm::vec2 pointsToPixels, glm::vec2 outputSize);
    // True when the event was input and went into the queue.
    bool Translate(const SDL_Event& event, InputQueue& queue);
    static Key KeyFor(SDL_Keycode key);
    static Key KeyForButton(Uint8 button);

  private:
    glm::vec2 scale{1.0f};
    glm::vec2 output{1.0f};
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers;
};

}  // namespace klonky
