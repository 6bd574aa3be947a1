/*
 * Builds the banner, interstitial and slide once, hidden, and then shows what the provider
 * reports. Build ends by subscribing to the provider's `Changed`, and Refresh answers it by
 * reading the provider afresh, switching the panels and fitting their pictures. Update handles
 * what moves between those events: the banner's place and the countdown ring. Taps go the other
 * way, through button subscriptions that call Press or Close, and a Close comes back as another
 * `Changed`. The provider is held by plain pointer and reference, so it has to outlive the view's
 * subscriptions.
 */
#include "game/services/adverts/HouseAdvertView.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Presentation.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

// The interstitial's card and the picture inside it.
constexpr RectF CARD{60, 230, 960, 1460};
constexpr float CARD_INSET = 30.0f;
constexpr float CLOSE_SIZE = 130.0f;
constexpr float TAG_WIDTH = 110.0f;
constexpr float TAG_HEIGHT = 64.0f;
// The slide's picture leaves room for the countdown above and the caption below.
constexpr float SLIDE_TOP = 250.0f;
constexpr float SLIDE_BOTTOM = 300.0f;
constexpr float RING_SIZE = 170.0f;
constexpr Color DEEP_SHADE{6, 8, 30, 235};
constexpr Color SLIDE_BACK = Color::Rgb(0x11143a);

// A small gold "AD" mark, so an advert never passes for the game's own screen.
void AdTag(Scene& scene, GameObject& parent, glm::vec2 topLeft) {
    using namespace Ui;
    Image& tag =
        Panel(scene, parent, "adTag", {topLeft.x, topLeft.y, TAG_WIDTH, TAG_HEIGHT}, GOLD, 16);
    Text(scene, tag.gameObject(), "label", {0, 0, TAG_WIDTH, TAG_HEIGHT}, "AD", 38, NAVY,
         HorizontalAlign::Center);
}

// A picture that a tap presses.
Image& PressablePicture(Scene& scene, GameObject& parent, HouseAdvertProvider& provider,
                        std::vector<Subscription>& links) {
    // The frame gets no size here; ShowPicture places it once there is an advert. The subscription
    // is kept in `links`, which OnDestroy clears, so the handler's reference to the provider goes
    // with the view.
    GameObject& object = scene.CreateObject("picture", &parent);
    object.AddComponent<RectTransform>();
    Image& image = object.AddComponent<Image>(Ui::WHITE, 18);
    links.push_back(
        object.AddComponent<Button>().Clicked.Subscribe([&provider] { provider.Press(); }));
    return image;
}

}  // namespace

const FieldList<HouseAdvertView>& HouseAdvertView::Fields() {
    static const FieldList<HouseAdvertView> fields{};
    return fields;
}

HouseAdvertView& HouseAdvertView::Build(Scene& scene, HouseAdvertProvider& provider,
                                        std::function<float()> bannerLift) {
    using namespace Ui;
    GameObject& root = scene.CreateObject("HouseAdverts");
    root.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root.AddComponent<RectTransform>().Stretch();
    HouseAdvertView& view = root.AddComponent<HouseAdvertView>();
    view.provider = &provider;
    view.bannerLift = std::move(bannerLift);

    // The banner has a canvas of its own because its sort order, 95, lies far below the 850 of the
    // full-screen adverts.
    GameObject& bannerCanvas = scene.CreateObject("HouseAdvertBanner");
    bannerCanvas.AddComponent<Canvas>().SetSortOrder(BANNER_SORT_ORDER);
    bannerCanvas.AddComponent<RectTransform>().Stretch();
    GameObject& banner = scene.CreateObject("banner", &bannerCanvas);
    banner.AddComponent<RectTransform>();
    banner.AddComponent<Image>(NAVY);
    // The screen manager's icon panel marks it as an advert.
    view.bannerPicture = &PressablePicture(scene, banner, provider, view.links);
    banner.SetActive(false);
    view.banner = &banner;

    // The shade takes every tap, so nothing under the advert is pressed through it.
    GameObject& interstitial = Fill(scene, root, "interstitial");
    interstitial.AddComponent<Image>(DEEP_SHADE);
    Image& card = Panel(scene, interstitial, "card", CARD, WHITE, 40);
    card.SetOutline(NAVY, 8);
    view.interstitialPicture = &PressablePicture(scene, card.gameObject(), provider, view.links);
    AdTag(scene, interstitial, {CARD.x + 24, CARD.y - TAG_HEIGHT - 16});
    // With this card the button spans x 910 to 1040 and y 90 to 220, so it ends 10 above the card
    // and reaches 20 past its right edge.
    Button& closeInterstitial = MakeButton(
        scene, interstitial, "closeButton",
        {CARD.x + CARD.w - CLOSE_SIZE + 20, CARD.y - CLOSE_SIZE - 10, CLOSE_SIZE, CLOSE_SIZE}, "X",
        RED, 64);
    view.links.push_back(closeInterstitial.Clicked.Subscribe([&provider] { provider.Close(); }));
    interstitial.SetActive(false);
    view.interstitial = &interstitial;

    GameObject& slide = Fill(scene, root, "slide");
    slide.AddComponent<Image>(SLIDE_BACK);
    view.slidePicture = &PressablePicture(scene, slide, provider, view.links);
    AdTag(scene, slide, {40, 60});
    Text(scene, slide, "sponsor", {170, 60, 600, TAG_HEIGHT}, "Sponsored", 44, WHITE);
    Button& leave = MakeButton(scene, slide, "closeButton", {40, REFERENCE_HEIGHT - 200, 300, 130},
                               "LEAVE", GREY, 50);
    view.links.push_back(leave.Clicked.Subscribe([&provider] { provider.Close(); }));
    view.slideCaption =
        &Text(scene, slide, "caption", {370, REFERENCE_HEIGHT - 215, 670, 160}, "", 42, WHITE);
    view.slideCaption->SetAutoShrink(28);
    GameObject& ring = Box(scene, slide, "countdown",
                           {REFERENCE_WIDTH - RING_SIZE - 40, 40, RING_SIZE, RING_SIZE});
    ring.AddComponent<Image>(GOLD, RING_SIZE / 2);
    // The track over the gold gives way clockwise as the countdown runs; the number sits on a
    // navy face of its own, so it reads whatever the ring shows.
    Image& left = Panel(scene, ring, "left", {0, 0, RING_SIZE, RING_SIZE}, TRACK, RING_SIZE / 2);
    left.SetShadow(CLEAR, {0, 0});
    view.countdownRing = &left;
    // The inset leaves a band 14 units wide round the face, where the gold and the track show as
    // the ring.
    Panel(scene, ring, "face", {14, 14, RING_SIZE - 28, RING_SIZE - 28}, NAVY, (RING_SIZE - 28) / 2)
        .SetShadow(CLEAR, {0, 0});
    view.countdownText = &Text(scene, ring, "seconds", {0, 0, RING_SIZE, RING_SIZE}, "", 76, WHITE,
                               HorizontalAlign::Center);
    slide.SetActive(false);
    view.slide = &slide;

    // Subscribed last, because Refresh dereferences the panels and labels set above.
    view.changed = provider.Changed.Subscribe([&view] { view.Refresh(); });
    return view;
}

// Returns 0 with no presentation or no picture. A texture is made the first time its key is met
// and then reused by key alone, without comparing pixels, so a changed picture needs a new key;
// the house-advert picker builds one from the advert's update time.
TextureId HouseAdvertView::Texture(const SponsorAdvert& advert) {
    Presentation* presentation = Presentation::Instance();
    if (!presentation || !advert.picture) return 0;
    Renderer& current = presentation->GetRenderer();
    // Textures belong to one renderer; a new one starts the cache again.
    if (renderer != &current) {
        textures.clear();
        renderer = &current;
    }
    auto found = textures.find(advert.pictureKey);
    if (found != textures.end()) return found->second;
    const HouseAdPicture& picture = *advert.picture;
    TextureId texture = current.CreateTexture(picture.Width, picture.Height, picture.Pixels.data());
    textures.emplace(advert.pictureKey, texture);
    return texture;
}

// The whole picture, as large as it fits in width x height, centred.
void HouseAdvertView::ShowPicture(Image& image, RectTransform& frame, const SponsorAdvert& advert,
                                  float width, float height) {
    // The smaller ratio keeps both sides inside. The interstitial offers 900 x 1400, so a 1200 x
    // 600 picture has ratios 0.75 and 2.33 and is shown at 900 x 450; a small picture is enlarged
    // the same way. The picture is not checked here: the provider's Pick has already turned away
    // missing and zero-sized ones.
    const HouseAdPicture& picture = *advert.picture;
    const float scale = std::min(width / float(picture.Width), height / float(picture.Height));
    frame.Place({0.5f, 0.5f}, {0, 0}, {picture.Width * scale, picture.Height * scale});
    image.SetTexture(Texture(advert));
}

// Runs on each `Changed`, which during a slide includes each change of the seconds left, and sets
// the panels from the provider's present state. OnShow is null exactly when Showing is None, so
// past the early return a kind other than the interstitial is the slide.
void HouseAdvertView::Refresh() {
    const SponsorAdvert* bannerAdvert = provider->Banner();
    banner->SetActive(bannerAdvert != nullptr);
    const SponsorAdvert* full = provider->OnShow();
    const HouseAdvertProvider::Shown shown = provider->Showing();
    interstitial->SetActive(full && shown == HouseAdvertProvider::Shown::Interstitial);
    slide->SetActive(full && shown == HouseAdvertProvider::Shown::Slide);
    if (bannerAdvert) {
        // Update sets the band's height first; read before that, SizeDelta could still hold the
        // size from an earlier window.
        Update();
        RectTransform& band = *banner->GetComponent<RectTransform>();
        // The picture keeps 110 units clear at each side of the band.
        ShowPicture(*bannerPicture, *bannerPicture->gameObject().GetComponent<RectTransform>(),
                    *bannerAdvert, REFERENCE_WIDTH - 2 * TAG_WIDTH, band.SizeDelta().y);
    }
    if (!full) return;
    if (shown == HouseAdvertProvider::Shown::Interstitial) {
        ShowPicture(*interstitialPicture,
                    *interstitialPicture->gameObject().GetComponent<RectTransform>(), *full,
                    CARD.w - 2 * CARD_INSET, CARD.h - 2 * CARD_INSET);
        return;
    }
    ShowPicture(*slidePicture, *slidePicture->gameObject().GetComponent<RectTransform>(), *full,
                REFERENCE_WIDTH, REFERENCE_HEIGHT - SLIDE_TOP - SLIDE_BOTTOM);
    const int left = provider->SecondsLeft();
    countdownText->SetText(std::to_string(left));
    slideCaption->SetText("Your reward comes in " + std::to_string(left) +
                          (left == 1 ? " second" : " seconds") + ". Leave early and it is lost.");
}

// The banner follows the window's height and the bottom bar; the slide's ring runs smoothly.
void HouseAdvertView::Update() {
    if (banner->ActiveSelf()) {
        float screenHeight = REFERENCE_HEIGHT;
        // At least one pixel, so a window with no height can't cause a division by zero below.
        if (Presentation* presentation = Presentation::Instance())
            screenHeight = float(std::max(1, presentation->GetRenderer().OutputSize().y));
        // Turns the banner's 80 pixels into canvas units: a window half the reference height gives
        // 160.
        const float height = HouseAdvertProvider::BANNER_PIXELS * REFERENCE_HEIGHT / screenHeight;
        const float lift = bannerLift ? bannerLift() : 0.0f;
        // Anchored and pivoted at the bottom centre; y grows downwards, so the lift is negated.
        banner->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -lift},
                                                     {REFERENCE_WIDTH, height}, {0.5f, 1.0f});
    }
    // Refresh runs too seldom for this: the ring would move in steps of a second. Halfway, at 7.5
    // s, the cutoff is 0.5.
    if (slide->ActiveSelf()) countdownRing->SetCutoff(provider->SlideProgress());
}

}  // namespace klonky
