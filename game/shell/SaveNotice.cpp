/*
 * Shows a red banner while the store reports that saving fails. Build makes a canvas of its own
 * with the banner and its text, then adds the component and sets the state for that moment. From
 * Awake on, the store's change event switches the banner on and off through Show.
 */
#include "game/shell/SaveNotice.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace klonky {
namespace {
constexpr Color BANNER_COLOR = Color::Rgb(0xB3261E, 235);
constexpr Color TEXT_COLOR = Color::Rgb(0xFFFFFF);
constexpr float BANNER_HEIGHT = 170.0f;
constexpr float MARGIN = 24.0f;
}  // namespace

const FieldList<SaveNotice>& SaveNotice::Fields() {
    static const FieldList<SaveNotice> fields{Ref<&SaveNotice::banner>()};
    return fields;
}

SaveNotice& SaveNotice::Build(Scene& scene) {
    GameObject& root = scene.CreateObject("SaveNotice");
    root.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root.AddComponent<RectTransform>().Stretch();

    GameObject& bannerObject = scene.CreateObject("banner", &root);
    bannerObject.AddComponent<RectTransform>().StretchWidth(MARGIN, BANNER_HEIGHT, MARGIN, MARGIN);
    // It only tells; taps go through to the screen below.
    bannerObject.AddComponent<Image>(BANNER_COLOR, 32.0f).SetRaycastTarget(false);
    GameObject& textObject = scene.CreateObject("text", &bannerObject);
    textObject.AddComponent<RectTransform>().Stretch(MARGIN, 0, MARGIN, 0);
    Label& label = textObject.AddComponent<Label>(std::string(TEXT), 38.0f, TEXT_COLOR);
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    label.SetBold(true);
    label.SetRaycastTarget(false);

    SaveNotice& notice = root.AddComponent<SaveNotice>();
    notice.banner = &bannerObject;
    // The subscription only tells of changes, so a failure that began earlier has to be asked for
    // here. Without a store the banner starts hidden.
    notice.Show(Store::HasInstance() && Store::Instance().SaveFailing());
    return notice;
}

void SaveNotice::Awake() {
    // Without a store there is nothing to listen to, and the banner stays as it was set.
    if (!Store::HasInstance()) return;
    saving =
        Store::Instance().SaveFailingChanged.Subscribe([this](bool failing) { Show(failing); });
}

void SaveNotice::OnDestroy() {
    // The handler holds a pointer to this object, so it must not outlive it.
    saving.Reset();
}

void SaveNotice::Show(bool failing) {
    // The banner is still null between adding the component and Build's assignment, so a call in
    // that gap is ignored.
    if (banner) banner->SetActive(failing);
}

}  // namespace klonky
