#pragma once
// The ladder's widgets, bound to its controller: the title with the tournament's name, the
// scrolling list of round slots (rebuilt when the controller rebuilds its ladder), the fights
// count and the tutorial overlay, onto which the pointed-at play button is lifted.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/UiFrame.h"

namespace klonky {

class Button;
class GameObject;
class Image;
class Label;
class ScrollView;
class TournamentInfoScreen;
class TournamentSlot;

class TournamentInfoView : public Behaviour<TournamentInfoView> {
  public:
    static const FieldList<TournamentInfoView>& Fields();
    static TournamentInfoView& Build(TournamentInfoScreen& screen);

    // Lifts the pointed-at button once the list has laid it out.
    void Update() override;
    void OnDestroy() override;

  private:
    struct SlotWidgets {
        TournamentSlot* slot = nullptr;
        GameObject* row = nullptr;
        Image* portrait = nullptr;
        Image* type = nullptr;
        Label* name = nullptr;
        Label* level = nullptr;
        Label* reward = nullptr;
        Label* cost = nullptr;
        Button* play = nullptr;
        Image* playFace = nullptr;
        Label* playText = nullptr;
        GameObject* repeatMark = nullptr;
        GameObject* lockMark = nullptr;
        bool lifted = false;
        Subscription changed;
        Subscription clicked;
    };

    void Refresh();
    void Rebuild();
    void ShowSlot(SlotWidgets& widgets);
    void Lift(SlotWidgets& widgets, bool onOverlay);

    TournamentInfoScreen* screen = nullptr;
    Label* title = nullptr;
    Label* fights = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    GameObject* tutorial = nullptr;
    std::vector<SlotWidgets> slots;
    std::vector<Subscription> links;
};

}  // namespace klonky
