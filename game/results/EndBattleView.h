#pragma once
// The results screen's widgets, built from the kit under the screen's object and bound to it:
// the header, the monster's name, stats and experience bar, the reward rows, the form's
// buttons and the experience tutorial. It keeps no state of its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class Image;
class EndBattleScreen;
class GameObject;
class Label;

class EndBattleView : public Behaviour<EndBattleView> {
  public:
    static const FieldList<EndBattleView>& Fields();
    // Builds the results screen on its own canvas under `parent`, hidden; the monster's
    // turning model stands under `previewHolder`, out of the battle camera's sight.
    static EndBattleScreen& Build(GameObject& parent, GameObject& previewHolder);

    void Refresh();
    // The player's bar fills while the results run.
    void Update() override;

  private:
    bool ContinueVisible() const;

    EndBattleScreen* screen = nullptr;
    Image* backdrop = nullptr;
    Label* header = nullptr;
    Image* previewBacking = nullptr;
    Label* monsterName = nullptr;
    Label* statsText = nullptr;
    Label* rewardsText = nullptr;
    Label* detailText = nullptr;
    Label* playerLevelText = nullptr;
    Image* playerLevelFill = nullptr;
    GameObject* tutorial = nullptr;
    Button* continueButton = nullptr;
    Button* rematchButton = nullptr;
    Button* tryGauntlettButton = nullptr;
    Button* doubleCoins = nullptr;
    // The player level-up's reward box, while it waits to be claimed.
    Button* claimButton = nullptr;
    Button* skipButton = nullptr;
    std::vector<Subscription> links;
};

}  // namespace klonky
