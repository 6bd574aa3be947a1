#pragma once
// The hatch overlay over the current screen: the egg choice when the player has no egg to
// hatch, else the hatching view. A new player's first hatch cannot be closed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class EggChoicePanel;
class HatchMonsterScreen;
class Monster;

class HatchPanel : public Behaviour<HatchPanel> {
  public:
    static constexpr const char* PAGE_NAME = "Hatch Screen";

    static const FieldList<HatchPanel>& Fields();

    // forceFreeHatch changes nothing: the save alone decides what the overlay offers.
    virtual void Show(bool forceFreeHatch);
    void ShowHatchMonsterScreen();
    void ShowHatchRareMonsterScreen();
    void Close(bool checkRate);
    void CheckToRate();
    void BackPressed();
    bool IsOpen() const;
    bool CloseButtonShown() const { return closeButtonShown; }

    EggChoicePanel* eggChoicePanel = nullptr;
    HatchMonsterScreen* hatchMonsterScreen = nullptr;

    // Where the overlay leads; the scene binds them to the screen manager. The info overlay
    // takes the hatched species and whether it was the player's very first.
    std::function<void(Monster&, bool firstHatch)> ShowMonsterInfo;
    std::function<void()> ShowCollection;
    std::function<void()> AskToRate;
    // The screen under the overlay, for the analytics.
    std::function<std::string()> CurrentScreenName;

    Event<std::string_view> PageViewed;
    // Raised when the egg scene comes up or goes (the world shows through the overlay).
    Event<bool> EggSceneShown;
    Event<> Changed;
    // Keeps a binding of the scene's for as long as the overlay lives.
    void KeepBinding(Subscription subscription) { bindings.push_back(std::move(subscription)); }

  protected:
    // Runs just before the hatching view opens, and when the overlay is hidden.
    virtual void BeforeHatchView() {}
    virtual void OnHidden() {}
    void OpenOn(bool choice);

  private:
    void OpenHatchView(bool rare);

    bool closeButtonShown = false;
    std::vector<Subscription> bindings;
};

}  // namespace klonky
