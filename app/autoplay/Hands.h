#pragma once
// The autoplayer's eyes and fingers: what is on screen and what can be tapped, found by path
// as a player's finger finds a widget, and taps, the back key and waiting as real input
// events through the presentation, so every action goes where a tap would.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TapTargets.h"

namespace klonky {

class FrontEnd;
class UiSystem;

class Hands {
  public:
    Hands(FrontEnd& frontEnd, UiSystem& ui, float step);

    // The object is there, shown and not faded out.
    bool Visible(std::string_view path);
    // A finger could tap it now: shown, interactable and not covered.
    bool CanTap(std::string_view path);
    // Touches the widget (or the first tappable widget inside it) and lifts a frame later;
    // false, with nothing done, when nothing there can be tapped.
    bool Tap(std::string_view path);
    // Touches the screen at a point of the 1080 x 1920 reference canvas and lifts a frame later.
    void TapScreen(float x, float y);
    // Drags a finger from the middle of the first tappable widget inside `path` by `dy`
    // reference units (negative: up, scrolling a list on); false when there is none.
    bool Drag(std::string_view path, float dy);
    // Taps a widget inside a scrolling list, scrolling the list (back up first, then on down)
    // until it can be tapped; false when it never comes into view.
    bool TapInList(std::string_view path, std::string_view list);
    // What the player reads on the label at `path`; empty when there is none.
    std::string Text(std::string_view path) const;
    void Back();
    void Wait(double seconds);
    // Every widget a finger could tap this frame.
    const std::vector<TapTarget>& Targets();
    // The screen the screen manager shows; empty when there is none.
    std::string Screen() const;
    long TapCount() const { return taps; }
    const std::string& LastTap() const { return lastTap; }

    // One drag through a list, in reference units, and how many a search through it takes.
    static constexpr float LIST_DRAG = 500.0f;
    static constexpr int MAX_LIST_DRAGS = 12;

  private:
    FrontEnd& frontEnd;
    UiSystem& ui;
    float step;
    long taps = 0;
    std::string lastTap;
    // A finger down at `at` (output pixels) and up a frame later.
    void Press(glm::vec2 at);
    // The first target at `path`, else the first inside it; null when there is none.
    const TapTarget* Find(std::string_view path);

    std::vector<TapTarget> targets;
    std::vector<std::string> paths;  // each target's object path
    uint64_t targetsFrame = 0;
    bool targetsKnown = false;
};

}  // namespace klonky
