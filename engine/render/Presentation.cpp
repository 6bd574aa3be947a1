/*
 * Keeps non-owning lists of draw passes and input handlers and walks them on request.
 * DispatchInput shows one shared queue to the handlers; RenderFrame lets the passes fill a single
 * DrawList, then submits it between BeginFrame and EndFrame. Both walk a snapshot, so callbacks
 * may register or unregister objects.
 */
#include "engine/render/Presentation.h"

#include <algorithm>

namespace klonky {
namespace {
Presentation* current = nullptr;
}

Presentation::Presentation(Renderer& r) : renderer(r) {
    current = this;
}

Presentation::~Presentation() {
    // Destroying an older instance must not unset a newer one that has since become current.
    if (current == this) current = nullptr;
}

Presentation* Presentation::Instance() {
    return current;
}

void Presentation::AddPass(DrawPass& pass) {
    if (std::find(passes.begin(), passes.end(), &pass) != passes.end()) return;
    // Stable by order: passes of the same order draw in the order they were added.
    auto at = std::upper_bound(passes.begin(), passes.end(), pass.DrawOrder(),
                               [](int order, const DrawPass* p) { return order < p->DrawOrder(); });
    passes.insert(at, &pass);
}

void Presentation::RemovePass(DrawPass& pass) {
    std::erase(passes, &pass);
}

void Presentation::AddInputHandler(InputHandler& handler) {
    if (std::find(handlers.begin(), handlers.end(), &handler) == handlers.end())
        handlers.push_back(&handler);
}

void Presentation::RemoveInputHandler(InputHandler& handler) {
    std::erase(handlers, &handler);
}

void Presentation::DispatchInput() {
    glm::ivec2 size = renderer.OutputSize();
    // A handler may remove itself (or another) while handling: walk a copy, skip the removed.
    handlerSnapshot = handlers;
    // A handler added during this walk is not in the copy, so its first input comes with the next
    // dispatch.
    for (InputHandler* h : handlerSnapshot)
        if (std::find(handlers.begin(), handlers.end(), h) != handlers.end())
            h->HandleInput(input, size);
    input.Clear();
}

void Presentation::RenderFrame(Color clear) {
    glm::ivec2 size = renderer.OutputSize();
    // Cleared here rather than after drawing, because SdlRenderer keeps a pointer to the list for
    // window screenshots.
    drawList.Clear();
    passSnapshot = passes;
    for (DrawPass* p : passSnapshot)
        if (std::find(passes.begin(), passes.end(), p) != passes.end()) p->Draw(drawList, size);
    renderer.BeginFrame(clear);
    renderer.Draw(drawList);
    renderer.EndFrame();
}

}  // namespace klonky
