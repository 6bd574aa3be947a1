/*
 * Builds the house-advert panel and keeps its texts in step with the advert on show. Build lays
 * out the card, adds the KrAdRenderer that picks adverts, and joins the two by subscriptions:
 * presses go to the renderer, and its Changed event comes back to Refresh. The renderer switches
 * the picture itself, while Refresh switches the default face, heading, caption and button text.
 */
#include "game/services/houseads/HouseAdView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/PluginInterface.h"
#include "game/services/houseads/KrAdRenderer.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

// Rectangles are x, y, width and height. The picture frame is centred in the card, 50 + 840 + 50 =
// 940, and ends at 170 + 900 = 1070, just above the caption at 1090.
constexpr RectF CARD{70, 260, 940, 1400};
// The picture's frame inside the card; pictures are stretched to it.
constexpr RectF PICTURE{50, 170, 840, 900};

}  // namespace

// The list is empty: the view's pointers are set only by Build and are null in a view made any
// other way.
const FieldList<HouseAdView>& HouseAdView::Fields() {
    static const FieldList<HouseAdView> fields{};
    return fields;
}

KrAdRenderer& HouseAdView::Build(Scene& scene) {
    using namespace Ui;
    GameObject& canvas = scene.CreateObject("HouseAds");
    canvas.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& root = Fill(scene, canvas, "HouseAd");
    // Hidden before the renderer is added, so that its OnEnable, which takes an advert for
    // SlotName, runs only once the panel is shown with its fields and links in place.
    root.SetActive(false);
    root.AddComponent<Image>(SHADE);
    HouseAdView& view = root.AddComponent<HouseAdView>();

    Image& card = Panel(scene, root, "card", CARD, NAVY, 40);
    card.SetGradientBottom(Color::Rgb(0x141748));
    card.SetOutline(GOLD, 6);
    GameObject& body = card.gameObject();
    view.heading = &Text(scene, body, "heading", {40, 40, CARD.w - 80, 100}, "", 72, GOLD,
                         HorizontalAlign::Center);
    view.heading->SetBold(true);

    // Behind the picture: the default face, seen when there is no advert or no picture yet.
    Image& frame = Panel(scene, body, "frame", PICTURE, Color::Rgb(0x2f6fe0), 28);
    frame.SetGradientBottom(Color::Rgb(0x1c4ba8));
    frame.SetOutline(WHITE, 6);
    GameObject& face = Box(scene, frame.gameObject(), "default", {0, 0, PICTURE.w, PICTURE.h});
    Label& title = Text(scene, face, "title", {40, 300, PICTURE.w - 80, 140}, "KLONKY BATTLES", 80,
                        WHITE, HorizontalAlign::Center);
    title.SetBold(true);
    title.SetAutoShrink(40);
    Text(scene, face, "text", {40, 450, PICTURE.w - 80, 160},
         "More monster mayhem on our store page", 46, WHITE, HorizontalAlign::Center);
    GameObject& pictureBox =
        Box(scene, frame.gameObject(), "picture", {0, 0, PICTURE.w, PICTURE.h});
    Image& picture = pictureBox.AddComponent<Image>(WHITE, 28);
    // Hidden until the renderer has a texture for it; a plain white image would cover the default
    // face.
    pictureBox.SetActive(false);
    // The button is on the frame, not on the picture box, so a press also works while the box is
    // hidden and the default face shows.
    Button& pictureButton = frame.gameObject().AddComponent<Button>();

    view.caption = &Text(scene, body, "caption", {40, 1090, CARD.w - 80, 60}, "", 40, WHITE,
                         HorizontalAlign::Center);
    view.caption->SetAutoShrink(26);
    // The two buttons share one row of the 940-wide card: 40 + 420 = 460, a gap of 20, then 480 +
    // 420 = 900, which leaves 40 on the right.
    Button& get = MakeButton(scene, body, "get", {40, 1190, 420, 150}, "GET IT", GREEN, 56);
    view.getCaption = get.gameObject().GetComponentInChildren<Label>(true);
    Button& close = MakeButton(scene, body, "close", {480, 1190, 420, 150}, "CLOSE", RED, 56);

    KrAdRenderer& advert = root.AddComponent<KrAdRenderer>();
    advert.SlotName = SLOT;
    // With no advert a press opens this game's own store page, which is what Refresh's "VISIT"
    // texts promise.
    advert.DefaultLocationAndroid = PluginInterface::GetPackageName();
    advert.PictureImage = &picture;
    // Refresh uses these pointers unchecked, so they must be set before the first Changed event.
    view.advert = &advert;
    view.defaultFace = &face;
    view.links.push_back(pictureButton.Clicked.Subscribe([&advert] { advert.Click(); }));
    view.links.push_back(get.Clicked.Subscribe([&advert] { advert.Click(); }));
    view.links.push_back(close.Clicked.Subscribe([&advert] { advert.Close(); }));
    // Covers a picture that arrives late as well as a new advert, since the renderer raises
    // Changed for both.
    view.links.push_back(advert.Changed.Subscribe([&view] { view.Refresh(); }));
    return advert;
}

void HouseAdView::Refresh() {
    const std::shared_ptr<KrHouseAd>& shown = advert->Advert();
    // An advert still waiting for its picture shows the default face under its own heading and
    // caption.
    defaultFace->SetActive(!shown || !shown->Picture);
    // Without an advert the panel leads to this game's own store page.
    heading->SetText(shown ? "TRY THIS GAME!" : "VISIT OUR STORE");
    caption->SetText(shown ? shown->AdURL : "");
    if (getCaption) getCaption->SetText(shown ? "GET IT" : "VISIT");
}

// The handlers refer to this view and its renderer, so they are dropped before either can be
// called after its end.
void HouseAdView::OnDestroy() {
    links.clear();
}

}  // namespace klonky
