#pragma once
// The picker's view: a card with the title, up to three save rows (description, play time, the
// pick button and, when saving, delete), the new-save button when saving and the folder. It
// keeps only the subscriptions.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class GameObject;
class SavedGamesScreen;

class SavedGamesView : public Behaviour<SavedGamesView> {
  public:
    // Builds the screen under `canvas`, hidden, with its view bound.
    static SavedGamesScreen& Build(GameObject& canvas);

    // A copy is bound to nothing.
    static const FieldList<SavedGamesView>& Fields();

    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

  private:
    std::vector<Subscription> subscriptions;
};

}  // namespace klonky
