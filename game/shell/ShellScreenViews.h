#pragma once
// The views of the start, settings and consent screens: widgets from the kit under each
// controller's object, bound to it. They keep only the subscriptions.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class ConsentScreen;
class GameObject;
class SettingsScreen;
class StartScreen;

class ShellScreenView : public Behaviour<ShellScreenView> {
  public:
    // Each builds its screen under `canvas`, hidden, with its view bound.
    static StartScreen& BuildStartScreen(GameObject& canvas);
    static SettingsScreen& BuildSettingsScreen(GameObject& canvas);
    static ConsentScreen& BuildConsentScreen(GameObject& canvas);

    // A copy is bound to nothing.
    static const FieldList<ShellScreenView>& Fields();

    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

  private:
    std::vector<Subscription> subscriptions;
};

}  // namespace klonky
