#pragma once
// The house-advert panel the screen manager shows in place of an interstitial: over every
// screen, a card with the advert's picture, a button to its store page and one to close.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace klonky {

template <typename T>
class FieldList;
class GameObject;
class KrAdRenderer;
class Label;
class Scene;

class HouseAdView : public Behaviour<HouseAdView> {
  public:
    static constexpr int SORT_ORDER = 450;
    static constexpr const char* SLOT = "interstitial";

    static const FieldList<HouseAdView>& Fields();
    // Built hidden; showing the returned view's panel fills it.
    static KrAdRenderer& Build(Scene& scene);

    void OnDestroy() override;

  private:
    void Refresh();

    KrAdRenderer* advert = nullptr;
    GameObject* defaultFace = nullptr;
    Label* heading = nullptr;
    Label* caption = nullptr;
    Label* getCaption = nullptr;
    std::vector<Subscription> links;
};

}  // namespace klonky
