/*
 * Reduces mouse, touch, keyboard and gamepad events to one stream of pointer and key entries
 * pushed into the caller's queue. The caller sets the scale first, then passes each event to the
 * translator; a false result leaves the event to the caller. State is kept between events for two
 * things only: the finger that acts as the pointer, and the open controllers.
 */
#include "engine/platform/SdlInput.h"

namespace klonky {

SdlInput::SdlInput() = default;

// Must run while SDL's controller subsystem is still up, so the owner destroys this object before
// quitting SDL.
SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
}

// Mouse positions come in window points and use the first factor; finger positions come as 0 to 1
// and use the second. With a 540-point window on a 1080-pixel output, mouse x 100 becomes 200 and
// finger x 0.5 becomes 540.
void SdlInput::SetScale(glm::vec2 pointsToPixels, glm::vec2 outputSize) {
    scale = pointsToPixels;
    output = outputSize;
}

Key SdlInput::KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F5:
            return Key::F5;
        default:
            return Key::Unknown;
    }
}

// The shoulder buttons are the only ones here whose keys no keyboard key produces in KeyFor.
Key SdlInput::KeyForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::ShoulderLeft;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::ShoulderRight;
        default:
            return Key::Unknown;
    }
}

// False does not always mean nothing was done: controllers being plugged in or out are handled
// here, yet report false because nothing was queued.
bool SdlInput::Translate(const SDL_Event& e, InputQueue& queue) {
    using Kind = InputEvent::Kind;
    auto pointer = [&](Kind kind, glm::vec2 p) {
        queue.Push({kind, p, Key::Unknown});
        return true;
    };
    switch (e.type) {
        // Touches also arrive as synthesized mouse events; the finger events are the real ones.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            return pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale);
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            return pointer(
                Kind::PointerMove,
                glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale);
        case SDL_FINGERDOWN:
            if (fingerDown) return false;  // one pointer: later fingers are ignored
            fingerDown = true;
            finger = e.tfinger.fingerId;
            return pointer(Kind::PointerDown, glm::vec2(e.tfinger.x, e.tfinger.y) * output);
        case SDL_FINGERMOTION:
            // Only the finger that went down first moves the pointer. If a second finger stays on
            // the glass after the first lifts, its motion is still dropped, and a new touch is
            // needed to start again.
            if (!fingerDown || e.tfinger.fingerId != finger) return false;
            return pointer(Kind::PointerMove, glm::vec2(e.tfinger.x, e.tfinger.y) * output);
        case SDL_FINGERUP:
            if (!fingerDown || e.tfinger.fingerId != finger) return false;
            fingerDown = false;
            return pointer(Kind::PointerUp, glm::vec2(e.tfinger.x, e.tfinger.y) * output);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyFor(e.key.keysym.sym);
            // Held arrows repeat (moving a focus along a list); a held Enter or Back must not.
            bool repeatable =
                key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
            // F11 is refused so that it falls through to the window front-end, which toggles
            // fullscreen with it.
            if (key == Key::Unknown || key == Key::F11 || (e.key.repeat && !repeatable))
                return false;
            queue.Push({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {}, key});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but on removal it is an instance id, so the map is
            // keyed by the instance id. A controller that fails to open is skipped.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers.find(e.cdevice.which); it != controllers.end()) {
                SDL_GameControllerClose(it->second);
                controllers.erase(it);
            }
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The controller's id is not looked at, so all open pads act as one.
            Key key = KeyForButton(e.cbutton.button);
            if (key == Key::Unknown) return false;
            queue.Push({e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp, {}, key});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace klonky
