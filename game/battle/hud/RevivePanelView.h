#pragma once
// The revive panel on screen: the countdown ring (its cut-off is the elapsed fraction), the
// owned amounts, the buttons the battle allows, and the hold area that hurries the clock.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace klonky {

class Image;
class Label;
class RevivePanel;

class RevivePanelView : public Behaviour<RevivePanelView> {
  public:
    void Bind(RevivePanel& panel);
    // Filled in as it shows, not a frame later: its first frame has its prices and counts.
    void OnEnable() override;
    void Update() override;

    Image* timer = nullptr;
    Label* secondsText = nullptr;
    Label* reviveCountText = nullptr;
    Label* fullReviveCountText = nullptr;
    Label* reviveText = nullptr;
    Label* fullReviveText = nullptr;
    GameObject* reviveButton = nullptr;
    GameObject* fullReviveButton = nullptr;
    GameObject* videoButton = nullptr;

  private:
    RevivePanel* panel = nullptr;
};

}  // namespace klonky
