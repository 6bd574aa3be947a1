/*
 * Registers the scenario commands that operate the UI and check what it shows. An action resolves
 * its path to an object, works out a touch point from a fresh layout, pushes events into the
 * presentation's input queue and steps frames so that they are handled. Checks read the object's
 * state, the laid-out frame or a label without pushing input. Whatever goes wrong comes back as a
 * failed outcome with a message, and a wrong path also gets suggestions.
 */
#include "engine/ui/UiScenarioCommands.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace klonky {
namespace {

// Built by appending: g++ 12 warns falsely on "literal" + std::string here.
std::string Quoted(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

// Levenshtein distance in bytes, with one row instead of a table: after round i, row[j] is the
// cost of turning the first i bytes of `a` into the first j of `b`. "tab" and "tap" give 1; an
// empty string gives the other's length.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, as the next column needs it as its
            // diagonal.
            size_t up = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Parents come before their children, and the stable sort in Nearest keeps that order between
// equally close paths.
void CollectPaths(const GameObject& object, std::vector<std::string>& out) {
    out.push_back(object.Path());
    for (const auto& child : object.Children()) CollectPaths(*child, out);
}

std::string Nearest(const std::string& path) {
    std::vector<std::string> paths;
    if (Scene* scene = Scene::Current())
        for (const auto& root : scene->Roots()) CollectPaths(*root, paths);
    // Also the answer when there is no current scene at all.
    if (paths.empty()) return "the scene is empty";
    std::stable_sort(paths.begin(), paths.end(), [&](const std::string& x, const std::string& y) {
        return EditDistance(path, x) < EditDistance(path, y);
    });
    std::string out = "nearest: ";
    for (size_t i = 0; i < paths.size() && i < 3; ++i) {
        if (i > 0) out += ", ";
        out += paths[i];
    }
    return out;
}

struct Resolved {
    GameObject* object = nullptr;
    std::string error;
};

// Either `object` is set or `error` says why not. The object belongs to the scene, so use it
// before stepping frames, which may remove it.
Resolved Resolve(const std::string& path) {
    Scene* scene = Scene::Current();
    GameObject* object = scene ? scene->Find(path) : nullptr;
    if (!object) return {nullptr, "no object at " + Quoted(path) + "; " + Nearest(path)};
    return {object, {}};
}

UiSystem* Ui() {
    return UiSystem::Instance();
}

// Needs a UiSystem: callers test Ui() first. Laying out again makes changes since the last frame
// count.
const UiFrame& FreshFrame() {
    return Ui()->Layout(Ui()->OutputSize());
}

// Where a finger would touch the widget: the middle of the part that is not clipped away.
bool TouchPoint(GameObject& object, glm::vec2& output, std::string& error) {
    // Tested ahead of the node lookup, so that a hidden object is reported as hidden and not as
    // missing from the canvas.
    if (!object.ActiveInHierarchy()) {
        error = Quoted(object.Path()) + " is hidden";
        return false;
    }
    const UiFrame& frame = FreshFrame();
    const UiNode* node = frame.NodeOf(&object);
    if (!node) {
        error = Quoted(object.Path()) + " is not on a canvas";
        return false;
    }
    RectF r = node->rect;
    if (node->clipped) {
        // The overlap of box and clip. A row from y 90 to 130 under a clip ending at 110 is
        // touched at 100, since its own middle at 110 lies on the clip's edge.
        float x0 = std::max(r.x, node->clip.x), y0 = std::max(r.y, node->clip.y);
        float x1 = std::min(r.x + r.w, node->clip.x + node->clip.w),
              y1 = std::min(r.y + r.h, node->clip.y + node->clip.h);
        if (x1 <= x0 || y1 <= y0) {
            error = Quoted(object.Path()) + " is scrolled out of view";
            return false;
        }
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    // Events carry output positions, which UiInput maps back to reference units.
    output = frame.mapping.ToOutput(r.Center());
    return true;
}

// Needs a Presentation, which the commands check before they get here. The key field means nothing
// for pointer events.
void Push(InputEvent::Kind kind, glm::vec2 output) {
    InputEvent event{kind, output, Key::Unknown};
    Presentation::Instance()->Input().Push(event);
}

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "-3.5" passes, "12px" does not. The empty text needs its
    // own test, because there the end pointer matches as well.
    return !text.empty() && end == text.c_str() + text.size();
}

ScenarioOutcome NoUi() {
    return ScenarioOutcome::Fail("this run has no UI (no window or headless front-end)");
}

}  // namespace

void RegisterUiCommands(ScenarioDriver& driver) {
    // The commands keep this pointer and run after this function has returned, so the driver must
    // outlive them.
    ScenarioDriver* d = &driver;
    // The pointer goes down on a widget and, for taps, up again a frame later.
    auto pointerAt = [d](const ScenarioLine& line, bool down, bool up) {
        if (!Ui() || !Presentation::Instance()) return NoUi();
        Resolved r = Resolve(line.args[0]);
        if (!r.object) return ScenarioOutcome::Fail(r.error);
        glm::vec2 at;
        std::string error;
        // The point is fixed before the press, so a tap lifts where it went down even if the
        // widget moves in between. A separate "release" works out the point anew.
        if (!TouchPoint(*r.object, at, error)) return ScenarioOutcome::Fail(error);
        if (down) {
            Push(InputEvent::Kind::PointerDown, at);
            // The press gets a frame of its own, so the UI can react to it before the release
            // arrives.
            d->StepFrames(1);
        }
        if (up) {
            Push(InputEvent::Kind::PointerUp, at);
            d->StepFrames(1);
        }
        return ScenarioOutcome::Pass();
    };
    driver.Register(
        "tap", 1, 1, [pointerAt](const ScenarioLine& l) { return pointerAt(l, true, true); },
        "PATH");
    driver.Register(
        "press", 1, 1, [pointerAt](const ScenarioLine& l) { return pointerAt(l, true, false); },
        "PATH");
    driver.Register(
        "release", 1, 1, [pointerAt](const ScenarioLine& l) { return pointerAt(l, false, true); },
        "PATH");

    driver.Register(
        "drag", 3, 3,
        [d](const ScenarioLine& line) {
            if (!Ui() || !Presentation::Instance()) return NoUi();
            float dx = 0, dy = 0;
            if (!ParseFloat(line.args[1], dx) || !ParseFloat(line.args[2], dy))
                return ScenarioOutcome::Fail("expected DX DY in reference units, found \"" +
                                             line.args[1] + " " + line.args[2] + "\"");
            Resolved r = Resolve(line.args[0]);
            if (!r.object) return ScenarioOutcome::Fail(r.error);
            glm::vec2 start;
            std::string error;
            if (!TouchPoint(*r.object, start, error)) return ScenarioOutcome::Fail(error);
            const float scale = FreshFrame().mapping.scale;
            // A distance needs only the scale, not the offset of the mapping: at scale 2, a DX of
            // 100 moves the pointer 200 output pixels.
            const glm::vec2 delta = glm::vec2(dx, dy) * scale;
            // One step a frame, like a moving finger. A DX of 160 makes steps of 20 reference
            // units, so the second, at 40, is the first past UiInput's threshold of 24.
            constexpr int STEPS = 8;
            Push(InputEvent::Kind::PointerDown, start);
            d->StepFrames(1);
            for (int i = 1; i <= STEPS; ++i) {
                Push(InputEvent::Kind::PointerMove,
                     start + delta * (static_cast<float>(i) / STEPS));
                d->StepFrames(1);
            }
            // The finger rests a frame before it lifts, so the drag ends without a fling.
            d->StepFrames(1);
            // The same point as the last move, so the release adds no movement of its own.
            Push(InputEvent::Kind::PointerUp, start + delta);
            d->StepFrames(1);
            return ScenarioOutcome::Pass();
        },
        "PATH DX DY");

    driver.Register(
        "tap-screen", 2, 2,
        [d](const ScenarioLine& line) {
            if (!Ui() || !Presentation::Instance()) return NoUi();
            float x = 0, y = 0;
            if (!ParseFloat(line.args[0], x) || !ParseFloat(line.args[1], y))
                return ScenarioOutcome::Fail("expected X Y in reference units, found \"" +
                                             line.rest + "\"");
            // No widget is looked up here: the press goes to whatever is at that point, or to
            // nothing.
            glm::vec2 at = FreshFrame().mapping.ToOutput(glm::vec2(x, y));
            Push(InputEvent::Kind::PointerDown, at);
            d->StepFrames(1);
            Push(InputEvent::Kind::PointerUp, at);
            d->StepFrames(1);
            return ScenarioOutcome::Pass();
        },
        "X Y");

    driver.Register(
        "key", 1, 1,
        [d](const ScenarioLine& line) {
            // Keys need no touch point, so a presentation is enough.
            if (!Presentation::Instance()) return NoUi();
            Key key = InputQueue::KeyFromName(line.args[0]);
            if (key == Key::Unknown)
                return ScenarioOutcome::Fail(
                    "unknown key \"" + line.args[0] +
                    "\"; keys: up, down, left, right, enter, back (escape), space, tab, f11, "
                    "lb, rb");
            // Both go into one frame: UiInput acts on KeyDown and ignores KeyUp.
            Presentation::Instance()->Input().Push({InputEvent::Kind::KeyDown, {}, key});
            Presentation::Instance()->Input().Push({InputEvent::Kind::KeyUp, {}, key});
            d->StepFrames(1);
            return ScenarioOutcome::Pass();
        },
        "NAME");

    auto visibility = [](const ScenarioLine& line, bool wanted) {
        Resolved r = Resolve(line.args[0]);
        if (!r.object) {
            if (!wanted) return ScenarioOutcome::Pass();  // gone is hidden
            return ScenarioOutcome::Fail(r.error);
        }
        bool visible = r.object->ActiveInHierarchy();
        if (visible && Ui()) {
            // Being active is not enough: an object faded to zero opacity by its canvas groups
            // counts as hidden. One without a node goes by its active state alone, and one
            // scrolled out of view still counts as visible.
            const UiNode* node = FreshFrame().NodeOf(r.object);
            visible = !node || node->alpha > 0.0f;
        }
        if (visible == wanted) return ScenarioOutcome::Pass();
        return ScenarioOutcome::Fail("expected " + Quoted(line.args[0]) + " to be " +
                                     (wanted ? "visible" : "hidden") + ", found it " +
                                     (visible ? "visible" : "hidden"));
    };
    driver.Register(
        "expect-visible", 1, 1, [visibility](const ScenarioLine& l) { return visibility(l, true); },
        "PATH");
    driver.Register(
        "expect-hidden", 1, 1, [visibility](const ScenarioLine& l) { return visibility(l, false); },
        "PATH");

    driver.Register(
        "expect-text", 1, -1,
        [](const ScenarioLine& line) {
            Resolved r = Resolve(line.args[0]);
            if (!r.object) return ScenarioOutcome::Fail(r.error);
            Label* label = r.object->GetComponent<Label>();
            // The object's own label wins; otherwise one below it is taken, so a path may name a
            // button instead of the label inside it.
            if (!label) label = r.object->GetComponentInChildren<Label>(true);
            if (!label) return ScenarioOutcome::Fail(Quoted(line.args[0]) + " has no label");
            // A line with only a path expects an empty label.
            std::string expected = line.args.size() > 1 ? line.TextFrom(1) : std::string();
            const std::string& found = label->PlainText();
            if (found == expected) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected the text \"" + expected + "\", found \"" +
                                         found + "\"");
        },
        "PATH TEXT");
}

}  // namespace klonky
