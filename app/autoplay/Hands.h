#pragma once
// The autoplayer's eyes and fingers: what is on screen and what can be tapped, found by path
// as a player's finger finds a widget, and taps, the back key and waiting as real input
// events through the presentation, so every action goes where a tap would.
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
    bool Visible(std::string_view path) const;
    // A finger could tap it now: shown, interactable and not covered.
    bool CanTap(std::string_view path);
    // Touches the widget (or the first tappable widget inside it) and lifts a frame later;
    // false, with nothing done, when nothing there can be tapped.
    bool Tap(std::string_view path);
    // What the player reads on the label at `path`; empty when there is none.
    std::string Text(std::string_view path) const;
    void Back();
    void Wait(double seconds);
    // Every widget a finger could tap this frame.
    std::vector<TapTarget> Targets();
    // The screen the screen manager shows; empty when there is none.
    std::string Screen() const;
    long TapCount() const { return taps; }
    const std::string& LastTap() const { return lastTap; }

  private:
    FrontEnd& frontEnd;
    UiSystem& ui;
    float step;
    long taps = 0;
    std::string lastTap;
};

}  // namespace klonky
