/*
 * Opening builds the option list from scratch under the canvas root, and closing destroys it, so
 * the list keeps no state between openings. The list is looked up in the scene by name instead of
 * being held by pointer. A pick runs from the row's button through SetValue, which clamps the
 * index, refreshes the caption and raises the event, and then to Close. Options and value change
 * together through the setters, which keep the value a valid index, or 0 when there are no
 * options.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace klonky {
namespace {
// In reference units. It sets both the rows' preferred height and the panel height worked out in
// BuildList, so the two agree.
constexpr float ROW_HEIGHT = 110.0f;
constexpr float LIST_GAP = 10.0f;
}  // namespace

Dropdown::Dropdown() {
    color = Color::Rgb(0xFFFFFF);
}

// The copy takes the settings but starts not yet awake, with no ValueChanged listeners and no list
// subscriptions.
Dropdown::Dropdown(const Dropdown& other)
    : UiBehaviour<Dropdown, Graphic>(other),
      PointerTarget(other),
      options(other.options),
      value(other.value),
      interactable(other.interactable) {}

void Dropdown::Awake() {
    awake = true;
    // The caption is a child label so it draws, caches and reads like any other text.
    if (!gameObject().Child("Caption")) {
        GameObject& caption = scene().CreateObject("Caption", &gameObject());
        caption.AddComponent<RectTransform>().Stretch(36, 0, 110, 0);
        Label& label = caption.AddComponent<Label>("", 46.0f, Color::Rgb(0x2B2D42));
        label.SetBold(true);
        label.SetWrap(false);
        label.SetAutoShrink(28.0f);
        label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    }
    RefreshCaption();
}

void Dropdown::SetOptions(std::vector<std::string> values) {
    options = std::move(values);
    // With value 4 and three new options the value becomes 2. The inner max keeps the upper bound
    // at 0 for an empty list, as std::clamp needs a range that is not reversed. ValueChanged is
    // not raised for this move.
    value = std::clamp(value, 0, std::max(0, static_cast<int>(options.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetValue(int index) {
    int old = value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, asking for 9 gives 2 again and
    // raises nothing.
    if (value != old) ValueChanged.Invoke(value);
}

void Dropdown::RefreshCaption() {
    // Until Awake the caption may not exist; Awake ends with this call, so earlier settings show
    // up then.
    if (!awake) return;
    if (GameObject* caption = gameObject().Child("Caption"))
        if (auto* label = caption->GetComponent<Label>())
            label->SetText(options.empty() ? std::string() : options[static_cast<size_t>(value)]);
}

// Walks up from the dropdown's own object to the nearest one carrying a Canvas; null when it is
// not under a canvas.
GameObject* Dropdown::CanvasRoot() const {
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return o;
    return nullptr;
}

// Found by name, so dropdowns on the same canvas need different names.
GameObject* Dropdown::List() const {
    GameObject* canvas = CanvasRoot();
    return canvas ? canvas->Child(gameObject().Name() + " List") : nullptr;
}

bool Dropdown::IsOpen() const {
    GameObject* list = List();
    return list && list->ActiveSelf();
}

void Dropdown::OnPointerUp(const PointerEvent&, bool inside) {
    if (inside && interactable) Open();
}

// Unlike a tap, which opens, submit toggles, so the keyboard can close the list without reaching
// the backdrop.
void Dropdown::OnSubmit() {
    if (interactable) IsOpen() ? Close() : Open();
}

void Dropdown::BuildList(GameObject& canvas) {
    // The old rows are about to be destroyed, so their click handlers go first.
    listSubscriptions.clear();
    if (GameObject* old = List()) scene().Destroy(*old);
    GameObject& list = scene().CreateObject(gameObject().Name() + " List", &canvas);
    list.AddComponent<RectTransform>().Stretch();

    // A dim backdrop over the whole canvas: a tap outside the options closes the list.
    GameObject& backdrop = scene().CreateObject("Backdrop", &list);
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>(Color{10, 12, 30, 90});
    Button& closer = backdrop.AddComponent<Button>();
    listSubscriptions.push_back(closer.Clicked.Subscribe([this] { Close(); }));

    auto* own = gameObject().GetComponent<RectTransform>();
    RectF anchor = own ? own->CanvasRect() : RectF{};
    // The 24 is the panel's padding of 12 above and below the rows; three options give 330 + 24 =
    // 354.
    float height = ROW_HEIGHT * static_cast<float>(options.size()) + 24.0f;
    float top = anchor.y + anchor.h + LIST_GAP;
    // Flips the list above the box when it would run off the bottom. For a box at y 1600, 100
    // high, with three options, top is 1710 and the end 2064, past 1920, so top becomes 1600 - 10
    // - 354 = 1236. A list too tall for that starts at 0.
    if (top + height > REFERENCE_HEIGHT) top = std::max(0.0f, anchor.y - LIST_GAP - height);

    GameObject& panel = scene().CreateObject("Panel", &list);
    panel.AddComponent<RectTransform>().Place({0, 0}, {anchor.x, top}, {anchor.w, height}, {0, 0});
    Image& panelImage = panel.AddComponent<Image>(Color::Rgb(0xFFFFFF), 28.0f);
    panelImage.SetShadow(Color{0, 0, 0, 90}, {0, 10});
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({12, 12, 12, 12});

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& row = scene().CreateObject("Option " + std::to_string(i), &panel);
        row.AddComponent<RectTransform>();
        row.AddComponent<LayoutElement>().SetPreferredHeight(ROW_HEIGHT);
        bool chosen = static_cast<int>(i) == value;
        row.AddComponent<Image>(chosen ? Color::Rgb(0xFFE066) : Color::Rgb(0xFFFFFF), 20.0f);
        Button& button = row.AddComponent<Button>();
        GameObject& text = scene().CreateObject("Label", &row);
        text.AddComponent<RectTransform>().Stretch(28, 0, 28, 0);
        Label& label = text.AddComponent<Label>(options[i], 44.0f, Color::Rgb(0x2B2D42));
        label.SetBold(chosen);
        label.SetWrap(false);
        label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
        int index = static_cast<int>(i);
        listSubscriptions.push_back(button.Clicked.Subscribe([this, index] {
            // ValueChanged listeners run here, while the list is still open.
            SetValue(index);
            Close();
        }));
    }
}

void Dropdown::Open() {
    GameObject* canvas = CanvasRoot();
    if (!canvas || options.empty()) return;
    // An already open list is replaced, so reopening picks up the current options and value.
    BuildList(*canvas);
}

void Dropdown::Close() {
    listSubscriptions.clear();
    if (GameObject* list = List()) {
        // Deactivated before it is destroyed, so IsOpen reads false even if the object can still
        // be found.
        list->SetActive(false);
        scene().Destroy(*list);
    }
}

// The list hangs from the canvas root, not from this object, so hiding the dropdown would
// otherwise leave it on screen.
void Dropdown::OnDisable() {
    Close();
}

void Dropdown::OnDestroy() {
    Close();
}

void Dropdown::Draw(UiDrawContext& context, const UiNode& node) {
    if (node.alpha <= 0) return;
    RectF r = context.mapping.ToOutput(node.rect);
    // Output pixels per reference unit at this node, so the corner radius, shadow offset and
    // outline grow with the widget. Capping the radius at half the height keeps the corners from
    // overlapping on a low box.
    float unit = context.mapping.scale * node.scale.y;
    float radius = std::min(r.h * 0.5f, 26.0f * unit);
    // Either the dropdown's own flag or the node's greys the whole widget, since this tint is
    // multiplied into every colour below.
    Color fade = interactable && node.interactable ? Color{} : Color{170, 170, 170, 200};
    context.list.AddRoundedRect({r.x, r.y + 8 * unit, r.w, r.h}, radius,
                                (Color{0, 0, 0, 60} * fade).Faded(node.alpha));
    context.list.AddRoundedRect(r, radius, (Shown() * fade).Faded(node.alpha));
    context.list.AddRoundedRectOutline(r, radius, 4 * unit,
                                       (Color::Rgb(0xFFB703) * fade).Faded(node.alpha));
    // The arrow: a chunky downward triangle in a round badge.
    glm::vec2 c{r.x + r.w - r.h * 0.55f, r.y + r.h * 0.5f};
    // Badge and arrow follow the box height: at 100 pixels the badge has radius 37.5 and its
    // centre lies 55 from the right edge, leaving 17.5 clear.
    float s = r.h * 0.3f;
    context.list.AddCircle(c, s * 1.25f, (Color::Rgb(0xFFB703) * fade).Faded(node.alpha));
    glm::vec2 arrow[3] = {
        {c.x - s * 0.6f, c.y - s * 0.3f}, {c.x + s * 0.6f, c.y - s * 0.3f}, {c.x, c.y + s * 0.45f}};
    context.list.AddConvexPolygon(arrow, (Color{} * fade).Faded(node.alpha));
}

}  // namespace klonky
