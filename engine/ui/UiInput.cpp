/*
 * Turns queued input events into calls on widgets, using the frame that UiSystem laid out. A press
 * picks its widget and a possible drag target by hit test; later moves and the release go to those
 * remembered pointers, not to whatever lies under the pointer by then. Since the layout can change
 * between events, remembered widgets are looked up again with Live. Keys share the same loop and
 * move a focus that is stored apart from its highlight.
 */
#include "engine/ui/UiInput.h"

#include <cmath>
#include <limits>

#include "engine/ui/UiSystem.h"

namespace klonky {

UiInput::UiInput(UiSystem& owner) : ui(owner) {}

void UiInput::HandleInput(const InputQueue& queue, glm::ivec2 outputSize) {
    if (queue.Events().empty()) return;
    // Laid out before the first event, so that hit tests and the mapping to reference units fit
    // this output size.
    ui.Layout(outputSize);
    for (const InputEvent& event : queue.Events()) {
        switch (event.kind) {
            case InputEvent::Kind::PointerDown:
                PointerDown(event.position, outputSize);
                break;
            case InputEvent::Kind::PointerMove:
                PointerMove(event.position);
                break;
            case InputEvent::Kind::PointerUp:
                PointerUp(event.position);
                break;
            case InputEvent::Kind::KeyDown:
                KeyDown(event.key);
                break;
            case InputEvent::Kind::KeyUp:
                break;
        }
    }
}

bool UiInput::Live(const PointerTarget* target) const {
    if (!target) return false;
    // Compares addresses and does not dereference `target`, so it can be asked about a widget that
    // has since gone. Objects below a widget carry the same pointer, hence the ownsTarget test.
    for (const UiNode& node : ui.Frame().nodes)
        if (node.ownsTarget && node.target == target) return true;
    return false;
}

PointerTarget* UiInput::TargetAt(glm::vec2 reference) const {
    const UiNode* hit = ui.HitTest(reference);
    // A switched-off widget yields null instead of a search further down, so it still blocks what
    // it covers.
    if (!hit || !hit->target || !hit->interactable || !hit->target->Interactable()) return nullptr;
    return hit->target;
}

PointerEvent UiInput::MakeEvent(glm::vec2 reference) const {
    // The last field is the movement since lastPosition, so callers build the event before they
    // update that.
    return {reference, pressPosition, reference - lastPosition};
}

void UiInput::PointerDown(glm::vec2 output, glm::ivec2 outputSize) {
    if (pointerDown) PointerUp(output);  // a lost release: finish the old press first
    // In output pixels: at width 1280 the middle is 640, so 639 is left, 641 is right and 640
    // fires nothing.
    int half = outputSize.x / 2;
    if (output.x > static_cast<float>(half))
        ScreenHalfPressed.Invoke(ScreenHalf::Right);
    else if (output.x < static_cast<float>(half))
        ScreenHalfPressed.Invoke(ScreenHalf::Left);

    glm::vec2 p = ui.Frame().mapping.ToReference(output);
    pointerDown = true;
    pressPosition = lastPosition = p;
    // Only the highlight goes; the focused widget is kept, so the next arrow key shows it again in
    // the same place.
    focusVisible = false;
    pressed = TargetAt(p);
    dragCandidate = nullptr;
    dragging = nullptr;
    // Looked up apart from `pressed`, so a drag can start where no widget takes the press.
    if (const UiNode* hit = ui.HitTest(p);
        hit && hit->interactable && hit->dragTarget && hit->dragTarget->Interactable())
        dragCandidate = hit->dragTarget;
    if (!pressed) return;
    PointerEvent event = MakeEvent(p);
    pressed->OnPointerDown(event);
    // These widgets skip the threshold and start dragging with the press itself.
    if (pressed->TakesDrags() && pressed->DragsAtOnce()) {
        dragging = pressed;
        dragging->OnBeginDrag(event);
    }
}

void UiInput::PointerMove(glm::vec2 output) {
    if (!pointerDown) return;
    glm::vec2 p = ui.Frame().mapping.ToReference(output);
    PointerEvent event = MakeEvent(p);
    lastPosition = p;
    // A drag keeps the moves to itself. If its widget has left the frame they are dropped, not
    // passed to another.
    if (dragging) {
        if (Live(dragging)) dragging->OnDrag(event);
        return;
    }
    // Measured from the press, not from the last move: 20 across and 10 down is about 22.4 and
    // stays a press, 20 and 15 is 25 and drags.
    if (dragCandidate && Live(dragCandidate) && glm::length(p - pressPosition) > DRAG_THRESHOLD) {
        // The drag belongs to the scroll view now: the button under the finger lets go.
        if (pressed && pressed != dragCandidate && Live(pressed)) pressed->OnPointerExit();
        // Forgotten here so that the release does not reach it as a click. A widget that is its
        // own drag target stays pressed and gets both endings.
        if (pressed != dragCandidate) pressed = nullptr;
        dragging = dragCandidate;
        dragging->OnBeginDrag(event);
        dragging->OnDrag(event);
        return;
    }
    if (pressed && Live(pressed) && TargetAt(p) != pressed) pressed->OnPointerExit();
}

void UiInput::PointerUp(glm::vec2 output) {
    if (!pointerDown) return;
    glm::vec2 p = ui.Frame().mapping.ToReference(output);
    // A release at a new place counts as a move first, so a drag gets its last step. This needs
    // pointerDown still set.
    if (p != lastPosition) PointerMove(output);
    PointerEvent event = MakeEvent(p);
    pointerDown = false;
    if (dragging && Live(dragging)) dragging->OnEndDrag(event);
    if (pressed && Live(pressed)) pressed->OnPointerUp(event, TargetAt(p) == pressed);
    pressed = dragging = dragCandidate = nullptr;
}

PointerTarget* UiInput::Focused() const {
    return Live(focused) ? focused : nullptr;
}

void UiInput::SetFocus(PointerTarget* target) {
    focused = target;
    focusVisible = target != nullptr;
}

void UiInput::KeyDown(Key key) {
    KeyPressed.Invoke(key);
    switch (key) {
        case Key::Back:
            BackPressed.Invoke();
            break;
        case Key::Up:
            MoveFocus({0, -1});
            break;
        case Key::Down:
            MoveFocus({0, 1});
            break;
        case Key::Left:
        case Key::Right: {
            int direction = key == Key::Left ? -1 : 1;
            PointerTarget* target = Focused();
            // A focused widget with a visible highlight may use the key itself; focus moves only
            // if it declines.
            if (!(target && focusVisible && target->OnSideways(direction)))
                MoveFocus({static_cast<float>(direction), 0});
            break;
        }
        case Key::Enter:
        case Key::Space:
            // Without a visible highlight the key only brings it up, so a click needs a second
            // press.
            if (PointerTarget* target = Focused(); target && focusVisible)
                target->OnSubmit();
            else
                MoveFocus({0, 0});
            break;
        default:
            break;
    }
}

void UiInput::MoveFocus(glm::vec2 direction) {
    const UiFrame& frame = ui.Frame();
    // Candidates: focusable, interactable widgets of the topmost full-canvas screen that has
    // any and of the smaller screens over it (bars above a page); with no full-canvas screen,
    // of the topmost screen that has any.
    struct Candidate {
        PointerTarget* target;
        glm::vec2 center;
        int screen;
    };
    std::vector<Candidate> candidates;
    std::vector<bool> fullScreens;
    RectF canvasRect;
    int topScreen = -1, topFullScreen = -1;
    for (const UiNode& node : frame.nodes) {
        if (node.screen < 0) {
            canvasRect = node.rect;
        } else if (static_cast<size_t>(node.screen) >= fullScreens.size()) {
            // A screen's first node is its root.
            fullScreens.resize(static_cast<size_t>(node.screen) + 1, false);
            fullScreens[static_cast<size_t>(node.screen)] =
                node.rect.w >= canvasRect.w - 0.5f && node.rect.h >= canvasRect.h - 0.5f;
        }
        if (!node.ownsTarget || !node.target->Focusable() || !node.target->Interactable() ||
            !node.interactable)
            continue;
        if (node.alpha <= 0.0f || (node.clipped && !node.clip.Contains(node.rect.Center())))
            continue;
        candidates.push_back({node.target, node.rect.Center(), node.screen});
        topScreen = std::max(topScreen, node.screen);
        if (fullScreens[static_cast<size_t>(node.screen)])
            topFullScreen = std::max(topFullScreen, node.screen);
    }
    // With full screens 0 and 1 and a bar as screen 2, all having candidates, this is 1: the page
    // and its bar stay, screen 0 drops out.
    const int lowest = topFullScreen >= 0 ? topFullScreen : topScreen;
    std::erase_if(candidates, [&](const Candidate& c) { return c.screen < lowest; });
    if (candidates.empty()) return;

    // Points into `candidates`, so it is taken after the erase and the vector must not change from
    // here on.
    const Candidate* current = nullptr;
    for (const Candidate& c : candidates)
        if (c.target == Focused()) current = &c;
    if (!current || !focusVisible || direction == glm::vec2(0)) {
        SetFocus(current ? current->target : candidates.front().target);
        return;
    }
    // The nearest widget ahead, straying sideways costing twice as much as going ahead.
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        if (&c == current) continue;
        glm::vec2 d = c.center - current->center;
        float ahead = glm::dot(d, direction);
        // Widgets level with the current one or behind it are no option, and focus does not wrap
        // round.
        if (ahead <= 1.0f) continue;
        float side = std::abs(d.x * direction.y - d.y * direction.x);
        // Going right, a widget 100 straight ahead scores 100 and beats one 60 ahead and 30 aside,
        // which scores 120.
        float score = ahead + 2.0f * side;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best) SetFocus(best->target);
}

}  // namespace klonky
