#pragma once
// The completion screen's widgets, bound to its controller: the title, the prize box with its
// turning rays and the pictures it throws out, the prize text and the continue button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class CompletedTournamentScreen;
class GameObject;
class Image;
class Label;
class StarBurst;

class CompletedTournamentView : public Behaviour<CompletedTournamentView> {
  public:
    static constexpr int SHOWN_THROWS = 8;

    static const FieldList<CompletedTournamentView>& Fields();
    static CompletedTournamentView& Build(CompletedTournamentScreen& screen);

    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();

    CompletedTournamentScreen* screen = nullptr;
    Label* title = nullptr;
    Label* claimPrize = nullptr;
    Button* box = nullptr;
    GameObject* lid = nullptr;
    StarBurst* burst = nullptr;
    Label* item = nullptr;
    std::vector<Image*> throws;
    Button* continueBtn = nullptr;
    float throwTime = 0.0f;
    std::vector<Subscription> links;
};

}  // namespace klonky
