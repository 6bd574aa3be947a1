#include "app/autoplay/Hands.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/FrontEnd.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

GameObject* Find(std::string_view path) {
    Scene* scene = Scene::Current();
    return scene ? scene->Find(path) : nullptr;
}

bool Inside(const std::string& path, std::string_view root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

}  // namespace

Hands::Hands(FrontEnd& front, UiSystem& system, float frameStep)
    : frontEnd(front), ui(system), step(frameStep) {}

bool Hands::Visible(std::string_view path) const {
    GameObject* object = Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    const UiNode* node = ui.Layout(ui.OutputSize()).NodeOf(object);
    return !node || node->alpha > 0.0f;
}

std::vector<TapTarget> Hands::Targets() {
    return FindTapTargets(ui);
}

bool Hands::CanTap(std::string_view path) {
    for (const TapTarget& target : Targets()) {
        std::string at = target.object->Path();
        if (at == path || Inside(at, path)) return true;
    }
    return false;
}

bool Hands::Tap(std::string_view path) {
    std::vector<TapTarget> targets = Targets();
    const TapTarget* chosen = nullptr;
    for (const TapTarget& target : targets) {
        std::string at = target.object->Path();
        if (at == path) {
            chosen = &target;
            break;
        }
        if (!chosen && Inside(at, path)) chosen = &target;
    }
    if (!chosen) return false;
    glm::vec2 at = chosen->output;
    InputQueue& input = frontEnd.GetPresentation().Input();
    input.Push({InputEvent::Kind::PointerDown, at, Key::Unknown});
    frontEnd.StepFrame();
    input.Push({InputEvent::Kind::PointerUp, at, Key::Unknown});
    frontEnd.StepFrame();
    ++taps;
    lastTap = chosen->object->Path();
    return true;
}

std::string Hands::Text(std::string_view path) const {
    GameObject* object = Find(path);
    Label* label = object ? object->GetComponent<Label>() : nullptr;
    return label ? label->PlainText() : std::string();
}

void Hands::Back() {
    InputQueue& input = frontEnd.GetPresentation().Input();
    input.Push({InputEvent::Kind::KeyDown, {}, Key::Back});
    input.Push({InputEvent::Kind::KeyUp, {}, Key::Back});
    frontEnd.StepFrame();
}

void Hands::Wait(double seconds) {
    long frames = std::lround(seconds / step);
    for (long i = 0; i < std::max(1L, frames); ++i) frontEnd.StepFrame();
}

std::string Hands::Screen() const {
    MenuManager* manager = MenuManager::Instance();
    return manager ? manager->GetCurrentScreenName() : std::string();
}

}  // namespace klonky
