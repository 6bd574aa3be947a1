#pragma once
// The UI's owner for one run: fonts and glyphs, the per-frame layout of every canvas, the
// draw pass (order 100, above the world) and the input handler. The app makes one after the
// presentation; widgets and scenario commands reach it through Instance().
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Presentation.h"
#include "engine/ui/TextSystem.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiInput.h"

namespace klonky {

class Canvas;
class GameObject;

class Scene;

class UiSystem {
  public:
    static constexpr int DRAW_ORDER = 100;

    // Registers with the presentation when there is one (none in unit tests). Throws
    // std::runtime_error when no font is installed.
    explicit UiSystem(Presentation* presentation = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Instance();

    TextSystem& Text() { return *text; }
    UiInput& Input() { return input; }

    // Lays out the current scene's canvases for an output of this size.
    const UiFrame& Layout(glm::ivec2 outputSize);
    const UiFrame& Frame() const { return frame; }
    // Layout, then every graphic in order, the focus highlight on top.
    void Draw(DrawList& list, glm::ivec2 outputSize);
    // The topmost node that catches the pointer at a reference point, if any.
    const UiNode* HitTest(glm::vec2 reference) const;
    // The renderer's output size, or the last one laid out for.
    glm::ivec2 OutputSize() const;

  private:
    class Pass : public DrawPass {
      public:
        explicit Pass(UiSystem& owner) : ui(owner) {}
        int DrawOrder() const override { return DRAW_ORDER; }
        void Draw(DrawList& list, glm::ivec2 outputSize) override { ui.Draw(list, outputSize); }

      private:
        UiSystem& ui;
    };
    struct WalkState;
    void Walk(GameObject& object, const WalkState& parent, bool isCanvas);
    void DrawFocus(DrawList& list);

    Presentation* presentation;
    std::unique_ptr<TextSystem> text;
    UiFrame frame;
    // The canvases of the frame being laid out, kept for their room.
    std::vector<std::pair<Canvas*, GameObject*>> canvases;
    Pass pass;
    UiInput input;
    int nextScreen = 0;
};

}  // namespace klonky
