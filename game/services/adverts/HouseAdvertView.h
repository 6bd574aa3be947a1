#pragma once
// What the desktop's house adverts look like: the banner along the foot of the screen, the
// full-screen interstitial with its close button, and the sponsor slide with its countdown.
// It draws what the provider has on show and hands the player's taps back to it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/render/DrawList.h"

namespace klonky {

class Button;
class GameObject;
class HouseAdvertProvider;
class Image;
class Label;
class Renderer;
class RectTransform;
class Scene;
struct SponsorAdvert;

class HouseAdvertView : public Behaviour<HouseAdvertView> {
  public:
    // Over every screen and overlay, under the message box.
    static constexpr int SORT_ORDER = 850;
    // Over the screens, under their bars and the banner's icon panel.
    static constexpr int BANNER_SORT_ORDER = 95;

    // Nothing is declared: the view is built once with the scene, never copied.
    static const FieldList<HouseAdvertView>& Fields();

    // `bannerLift`: how far above the window's foot the banner sits now (the bottom bar's
    // height while that shows).
    static HouseAdvertView& Build(Scene& scene, HouseAdvertProvider& provider,
                                  std::function<float()> bannerLift);

    void Update() override;
    void OnDestroy() override {
        changed.Reset();
        links.clear();
    }

  private:
    void Refresh();
    void ShowPicture(Image& image, RectTransform& frame, const SponsorAdvert& advert, float width,
                     float height);
    TextureId Texture(const SponsorAdvert& advert);

    HouseAdvertProvider* provider = nullptr;
    std::function<float()> bannerLift;
    Subscription changed;
    std::vector<Subscription> links;
    GameObject* banner = nullptr;
    Image* bannerPicture = nullptr;
    GameObject* interstitial = nullptr;
    Image* interstitialPicture = nullptr;
    GameObject* slide = nullptr;
    Image* slidePicture = nullptr;
    Image* countdownRing = nullptr;
    Label* countdownText = nullptr;
    Label* slideCaption = nullptr;
    // Textures by picture, for the renderer they were made on.
    Renderer* renderer = nullptr;
    std::map<std::string, TextureId> textures;
};

}  // namespace klonky
