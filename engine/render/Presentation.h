#pragma once
// What a front-end drives each frame around Game::Step: input goes to the input handlers
// (the UI), then after the step the draw passes fill one DrawList in order (world first,
// UI on top) and the renderer draws it. The front-end owns the Presentation; systems that
// draw or take input register with Presentation::Instance() while they live.
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace klonky {

class DrawPass {
  public:
    virtual ~DrawPass() = default;
    // Lower first: the world draws at 0, the UI at 100, overlays (fades) above it.
    virtual int DrawOrder() const = 0;
    virtual void Draw(DrawList& list, glm::ivec2 outputSize) = 0;
};

class InputHandler {
  public:
    virtual ~InputHandler() = default;
    virtual void HandleInput(const InputQueue& queue, glm::ivec2 outputSize) = 0;
};

class Presentation {
  public:
    explicit Presentation(Renderer& renderer);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    static Presentation* Instance();

    Renderer& GetRenderer() { return renderer; }
    InputQueue& Input() { return input; }

    void AddPass(DrawPass& pass);
    void RemovePass(DrawPass& pass);
    void AddInputHandler(InputHandler& handler);
    void RemoveInputHandler(InputHandler& handler);

    // Delivers this frame's queued input to the handlers, then empties the queue.
    void DispatchInput();
    // Builds the frame's DrawList from every pass and hands it to the renderer.
    void RenderFrame(Color clear);

  private:
    Renderer& renderer;
    InputQueue input;
    DrawList drawList;
    std::vector<DrawPass*> passes;
    std::vector<InputHandler*> handlers;
    // The copies walked each frame, kept so that copying allocates nothing.
    std::vector<DrawPass*> passSnapshot;
    std::vector<InputHandler*> handlerSnapshot;
};

}  // namespace klonky
