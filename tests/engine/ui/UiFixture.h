#pragma once
// A real UI on the null renderer: a game, a presentation at 540 x 960 (half the reference
// size) and a canvas; frames run input, the game step and drawing as a front-end does.
#include <gtest/gtest.h>

#include "engine/game/Game.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace klonky {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : canvas(game.GetScene().CreateObject("Canvas")) { canvas.AddComponent<Canvas>(); }

    void Frame(int count = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            presentation.DispatchInput();
            game.Step(dt);
            presentation.RenderFrame({});
        }
    }
    GameObject& Box(const std::string& name, RectF box, GameObject* parent = nullptr) {
        GameObject& o = game.GetScene().CreateObject(name, parent ? parent : &canvas);
        o.AddComponent<RectTransform>().Place({0, 0}, {box.x, box.y}, {box.w, box.h}, {0, 0});
        return o;
    }
    // Pointer events at reference points, as the window would deliver them in pixels.
    void Pointer(InputEvent::Kind kind, glm::vec2 reference) {
        glm::vec2 output = CanvasMapping::Letterbox(renderer.OutputSize()).ToOutput(reference);
        presentation.Input().Push({kind, output, Key::Unknown});
    }
    void Down(glm::vec2 p) { Pointer(InputEvent::Kind::PointerDown, p); }
    void Move(glm::vec2 p) { Pointer(InputEvent::Kind::PointerMove, p); }
    void Up(glm::vec2 p) { Pointer(InputEvent::Kind::PointerUp, p); }
    void Tap(glm::vec2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }
    void PressKey(Key key) {
        presentation.Input().Push({InputEvent::Kind::KeyDown, {}, key});
        Frame();
    }

    Game game;
    NullRenderer renderer{{540, 960}};
    Presentation presentation{renderer};
    UiSystem ui{&presentation};
    GameObject& canvas;
};

}  // namespace klonky
