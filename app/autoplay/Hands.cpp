/*
 * Turns requests made by widget path into input events, and answers questions about the screen
 * from the scene and the laid-out UI. Tap and Drag look their widget up through Find, which
 * searches the list that Targets keeps for the current frame. Every action then steps the front
 * end, which can make that list stale, so whatever is needed from a TapTarget must be copied
 * before a frame is stepped.
 */
#include "app/autoplay/Hands.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/FrontEnd.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

GameObject* FindObject(std::string_view path) {
    Scene* scene = Scene::Current();
    return scene ? scene->Find(path) : nullptr;
}

// The slash keeps siblings apart: "a/b" holds "a/b/c" but neither "a/bc" nor itself. The root must
// come without a trailing slash, or its children do not match.
bool Inside(const std::string& path, std::string_view root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

}  // namespace

Hands::Hands(FrontEnd& front, UiSystem& system, float frameStep)
    : frontEnd(front), ui(system), step(frameStep) {}

bool Hands::Visible(std::string_view path) {
    GameObject* object = FindObject(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    Targets();  // lays this frame out once
    const UiNode* node = ui.Frame().NodeOf(object);
    // An active object without a node in the frame has no alpha to test and counts as visible.
    return !node || node->alpha > 0.0f;
}

// The flag forces the first look even if the frame count then equals the initial 0. References and
// pointers into the list last only until the next rebuild.
const std::vector<TapTarget>& Hands::Targets() {
    // Nothing moves between frames: one look a frame serves every question asked in it.
    if (targetsFrame != Time::FrameCount() || !targetsKnown) {
        targets = FindTapTargets(ui);
        paths.clear();
        for (const TapTarget& target : targets) paths.push_back(target.object->Path());
        targetsFrame = Time::FrameCount();
        targetsKnown = true;
    }
    return targets;
}

const TapTarget* Hands::Find(std::string_view path) {
    const std::vector<TapTarget>& all = Targets();
    const TapTarget* inside = nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        // An exact match wins even when a widget inside it came earlier in the list.
        if (paths[i] == path) return &all[i];
        if (!inside && Inside(paths[i], path)) inside = &all[i];
    }
    return inside;
}

bool Hands::CanTap(std::string_view path) {
    return Find(path) != nullptr;
}

bool Hands::Tap(std::string_view path) {
    const TapTarget* chosen = Find(path);
    if (!chosen) return false;
    // Copied before Press, whose frames may change or remove the object. The screen logged below
    // is therefore the one showing after the tap.
    lastTap = chosen->object->Path();
    Press(chosen->output);
    // With --log, the run's taps can be read back when a long run goes somewhere odd.
    Log::Info("autoplay: tap " + lastTap + " (" + Screen() + ")");
    return true;
}

void Hands::TapScreen(float x, float y) {
    Targets();  // lays this frame out once, for the mapping to the output
    lastTap = "screen";
    Press(ui.Frame().mapping.ToOutput(glm::vec2(x, y)));
}

// Down and up get a frame each, so a tap takes two frames and counts once.
void Hands::Press(glm::vec2 at) {
    InputQueue& input = frontEnd.GetPresentation().Input();
    input.Push({InputEvent::Kind::PointerDown, at, Key::Unknown});
    frontEnd.StepFrame();
    input.Push({InputEvent::Kind::PointerUp, at, Key::Unknown});
    frontEnd.StepFrame();
    ++taps;
}

bool Hands::Drag(std::string_view path, float dy) {
    const TapTarget* surface = Find(path);
    if (!surface) return false;
    const glm::vec2 start = surface->output;  // read before the frames below change the list
    const glm::vec2 delta(0.0f, dy * ui.Frame().mapping.scale);
    constexpr int STEPS = 8;
    InputQueue& input = frontEnd.GetPresentation().Input();
    input.Push({InputEvent::Kind::PointerDown, start, Key::Unknown});
    frontEnd.StepFrame();
    for (int i = 1; i <= STEPS; ++i) {
        // Each point is worked out from the start, so rounding does not build up and the eighth
        // lands on the full distance. A drag of 500 units moves 62.5 a frame.
        input.Push({InputEvent::Kind::PointerMove, start + delta * (static_cast<float>(i) / STEPS),
                    Key::Unknown});
        frontEnd.StepFrame();
    }
    // The finger rests before it lifts, so the list stops where it was left.
    frontEnd.StepFrame();
    input.Push({InputEvent::Kind::PointerUp, start + delta, Key::Unknown});
    frontEnd.StepFrame();
    return true;
}

// Dragging down first brings the list back towards its top, so an entry above the current position
// is found too. Each direction covers up to 12 drags of 500 units, and the last Tap tries what the
// final drag revealed.
bool Hands::TapInList(std::string_view path, std::string_view list) {
    for (float direction : {1.0f, -1.0f}) {
        for (int drag = 0; drag < MAX_LIST_DRAGS; ++drag) {
            if (Tap(path)) return true;
            if (!Drag(list, direction * LIST_DRAG)) return false;
            Wait(0.2);
        }
    }
    return Tap(path);
}

std::string Hands::Text(std::string_view path) const {
    GameObject* object = FindObject(path);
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
    // At least one frame runs, even for a wait shorter than a step. With a step of 1/60, 0.2
    // seconds is 12 frames.
    long frames = std::lround(seconds / step);
    for (long i = 0; i < std::max(1L, frames); ++i) frontEnd.StepFrame();
}

std::string Hands::Screen() const {
    MenuManager* manager = MenuManager::Instance();
    return manager ? manager->GetCurrentScreenName() : std::string();
}

}  // namespace klonky
