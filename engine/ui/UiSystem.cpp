/*
 * Turns the current scene's canvases into one flat frame that drawing and hit testing then read.
 * Layout finds the canvases, sorts them and walks their objects depth first, so node order is also
 * drawing order: a parent comes before its children, and an earlier sibling lies below a later
 * one. Box, scale, opacity, clip and input state travel down the walk by value. Draw makes a fresh
 * layout before it plays back the draw items, while HitTest reads whatever the last Layout left.
 * The frame holds raw pointers to objects and components, so it must not be used after those are
 * destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace klonky {
namespace {

UiSystem* instance = nullptr;

// Canvases live on root objects or up to two levels below one; deeper searching would walk
// the whole world every frame.
constexpr int CANVAS_SEARCH_DEPTH = 2;

// The search ends at the first enabled canvas on a branch, so one nested below it is not listed
// and Walk lays it out once, as an ordinary child. Roots have depth 0; objects at depth 2 are
// still examined, those at depth 3 are not.
void FindCanvases(GameObject& object, int depth,
                  std::vector<std::pair<Canvas*, GameObject*>>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        UiComponent* ui = c->AsUiComponent();
        Canvas* canvas = ui ? ui->AsCanvas() : nullptr;
        if (!canvas) continue;
        // Only the first canvas counts; a disabled one leaves the search to the children.
        if (!canvas->Enabled()) break;
        out.emplace_back(canvas, &object);
        return;
    }
    if (depth >= CANVAS_SEARCH_DEPTH) return;
    for (const auto& child : object.Children()) FindCanvases(*child, depth + 1, out);
}

// Boxes that don't overlap give size 0, not a negative one: spans 0 to 100 and 150 to 200 yield x
// 150 and width 0. Draw skips nodes with such a clip.
RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// What a parent hands its children during the walk.
struct UiSystem::WalkState {
    RectF parentRect;        // the parent's box in the children's frame
    glm::vec2 offset{0.0f};  // that frame to the canvas: offset + scale * p
    glm::vec2 scale{1.0f};
    float alpha = 1.0f;
    bool clipped = false;
    RectF clip;
    bool interactable = true;
    bool blocks = true;
    PointerTarget* target = nullptr;
    PointerTarget* dragTarget = nullptr;
    ScrollView* scroll = nullptr;  // the parent is a scroll view
    GameObject* scrollContent = nullptr;
    int screen = -1;
};

UiSystem::UiSystem(Presentation* p)
    : presentation(p), text(std::make_unique<TextSystem>()), pass(*this), input(*this) {
    instance = this;
    if (presentation) {
        text->AttachRenderer(&presentation->GetRenderer());
        presentation->AddPass(pass);
        presentation->AddInputHandler(input);
    }
}

UiSystem::~UiSystem() {
    // The presentation was handed references to members of this object, so they are withdrawn
    // before those members go. It therefore has to outlive the UI.
    if (presentation) {
        presentation->RemovePass(pass);
        presentation->RemoveInputHandler(input);
    }
    // A system made later has taken over the pointer, and the end of an older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

UiSystem* UiSystem::Instance() {
    return instance;
}

glm::ivec2 UiSystem::OutputSize() const {
    if (presentation) return presentation->GetRenderer().OutputSize();
    if (frame.outputSize.x > 0) return frame.outputSize;
    return {static_cast<int>(REFERENCE_WIDTH), static_cast<int>(REFERENCE_HEIGHT)};
}

const UiFrame& UiSystem::Layout(glm::ivec2 outputSize) {
    // Emptied before the scene is looked up, so without a scene the result is an empty frame that
    // keeps no pointers from the last one.
    frame.nodes.clear();
    frame.draws.clear();
    frame.hits.clear();
    frame.outputSize = outputSize;
    frame.mapping = CanvasMapping::Letterbox(outputSize);
    nextScreen = 0;
    Scene* scene = Scene::Current();
    if (!scene) return frame;
    canvases.clear();
    for (const auto& root : scene->Roots()) FindCanvases(*root, 0, canvases);
    // Stable and in place (a few canvases): std::stable_sort would take a buffer every frame.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i;
             j > 0 && canvases[j].first->SortOrder() < canvases[j - 1].first->SortOrder(); --j)
            std::swap(canvases[j], canvases[j - 1]);
    WalkState root;
    root.parentRect = {0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT};
    for (const auto& [canvas, object] : canvases) Walk(*object, root, true);
    return frame;
}

void UiSystem::Walk(GameObject& object, const WalkState& parent, bool isCanvas) {
    if (!object.ActiveSelf()) return;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ScrollView* scroll = nullptr;
    PointerTarget* own = nullptr;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
    for (const auto& c : object.Components()) {
        UiComponent* ui = c->AsUiComponent();
        // One component can fill several roles (a Slider is a graphic and a pointer target), hence
        // separate tests and no else chain. The first enabled component wins each single role;
        // graphics past the fourth are left out.
        if (!ui || !ui->Enabled()) continue;
        if (!rt) rt = ui->AsRectTransform();
        if (!group) group = ui->AsCanvasGroup();
        if (!layoutGroup) layoutGroup = ui->AsLayoutGroup();
        if (!scroll) scroll = ui->AsScrollView();
        if (!own) own = ui->AsPointerTarget();
        if (Graphic* g = ui->AsGraphic(); g && graphicCount < 4) graphics[graphicCount++] = g;
    }

    // The box in the parent's frame.
    RectF local = isCanvas || !rt ? parent.parentRect : rt->RectIn(parent.parentRect);
    if (rt && !isCanvas && layoutGroup && layoutGroup->FitContentHeight()) {
        // Grow downwards: the top edge stays where it is whatever the pivot.
        float grow = layoutGroup->ContentHeight(local.w, text.get()) - local.h;
        // The change is written to the RectTransform itself. A box 100 high with content of 160
        // and pivot y 0.5 gets 60 more height and moves by 30, which makes up for the half that
        // would have grown upwards.
        rt->SetSizeDelta(rt->SizeDelta() + glm::vec2(0, grow));
        rt->SetAnchoredPosition(rt->AnchoredPosition() + glm::vec2(0, grow * rt->Pivot().y));
        local = rt->RectIn(parent.parentRect);
    }
    // Has to follow the fitting above, so that the scroll view is told the grown height. Only the
    // local box shifts; the RectTransform keeps its position.
    if (parent.scroll && &object == parent.scrollContent)
        local.y -= parent.scroll->ApplyExtents(parent.parentRect.h, local.h);

    // This object's scale applies about its pivot and carries on to the children.
    glm::vec2 pivot = rt ? rt->Pivot() : glm::vec2(0.5f);
    glm::vec3 s3 = object.GetTransform().LocalScale();
    glm::vec2 s(s3.x, s3.y);
    glm::vec2 pivotAt(local.x + local.w * pivot.x, local.y + local.h * pivot.y);
    WalkState state = parent;
    // Keeps the pivot in place. With an unscaled parent, a box at x 100, width 200, pivot 0.5 and
    // scale 0.5 has its pivot at 200 and gets offset 100; its left edge lands at 150, its width is
    // 100 and its centre stays at 200.
    state.offset = parent.offset + parent.scale * (pivotAt - s * pivotAt);
    state.scale = parent.scale * s;
    state.parentRect = local;
    RectF canvasRect{state.offset.x + state.scale.x * local.x,
                     state.offset.y + state.scale.y * local.y, local.w * state.scale.x,
                     local.h * state.scale.y};
    if (rt) rt->SetComputed(canvasRect, state.scale, {local.w, local.h});

    if (group) {
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocks = state.blocks && group->BlocksRaycasts();
    }
    // The two targets are inherited separately: under a button inside a scroll view, presses go to
    // the button and drags still find the scroll view, unless the button takes drags itself.
    if (own) {
        state.target = own;
        if (own->TakesDrags()) state.dragTarget = own;
    }
    // Numbers run on across canvases, and everything deeper inherits its ancestor's. A canvas's
    // own node stays at -1.
    if (parent.screen < 0 && !isCanvas) state.screen = nextScreen++;

    UiNode node;
    node.object = &object;
    node.rect = canvasRect;
    node.scale = state.scale;
    node.localSize = {local.w, local.h};
    node.alpha = state.alpha;
    // The parent's clip, since a scroll view's own graphics are not cut by its viewport; the
    // narrower clip set further down is for its children.
    node.clipped = parent.clipped;
    node.clip = parent.clip;
    node.interactable = state.interactable;
    node.target = state.target;
    node.dragTarget = state.dragTarget;
    node.ownsTarget = own != nullptr;
    node.screen = state.screen;
    auto index = static_cast<uint32_t>(frame.nodes.size());
    frame.nodes.push_back(node);
    bool catches = own != nullptr;
    for (int i = 0; i < graphicCount; ++i) {
        frame.draws.push_back({graphics[i], index});
        catches = catches || graphics[i]->RaycastTarget();
    }
    // A raycast graphic with no widget at or above it is listed too, with a null target, and so
    // shields what lies below. Non-interactable nodes also stay in the list.
    if (catches && state.blocks) frame.hits.push_back(index);

    if (layoutGroup) layoutGroup->Arrange({local.w, local.h}, text.get());
    state.scroll = scroll;
    state.scrollContent = scroll ? scroll->Content() : nullptr;
    if (scroll) {
        state.clip = state.clipped ? Intersect(state.clip, canvasRect) : canvasRect;
        state.clipped = true;
    }
    // Index loop: nothing here adds children, but a vector of owners can move.
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], state, false);
}

// Walks the hits backwards because the last drawn is on top. The returned pointer is good only
// until the next Layout, which clears the nodes.
const UiNode* UiSystem::HitTest(glm::vec2 p) const {
    for (auto it = frame.hits.rbegin(); it != frame.hits.rend(); ++it) {
        const UiNode& node = frame.nodes[*it];
        if (!node.rect.Contains(p)) continue;
        if (node.clipped && !node.clip.Contains(p)) continue;
        return &node;
    }
    return nullptr;
}

void UiSystem::Draw(DrawList& list, glm::ivec2 outputSize) {
    Layout(outputSize);
    UiDrawContext context{list, frame.mapping, text.get(), outputSize};
    bool clipping = false;
    RectF currentClip;
    for (const UiFrame::DrawItem& item : frame.draws) {
        const UiNode& node = frame.nodes[item.node];
        if (node.clipped != clipping ||
            (node.clipped && (node.clip.x != currentClip.x || node.clip.y != currentClip.y ||
                              node.clip.w != currentClip.w || node.clip.h != currentClip.h))) {
            // Clips arrive already intersected with the outer ones, so one is open at a time and
            // the old one is popped before the next is pushed.
            if (clipping) list.PopClip();
            clipping = node.clipped;
            currentClip = node.clip;
            if (clipping) list.PushClip(frame.mapping.ToOutput(currentClip));
        }
        if (node.clipped && (node.clip.w <= 0 || node.clip.h <= 0)) continue;
        item.graphic->Draw(context, node);
    }
    if (clipping) list.PopClip();
    DrawFocus(list);
    // Comes last because drawing the graphics can still rasterise new glyphs.
    text->Upload();
}

void UiSystem::DrawFocus(DrawList& list) {
    if (!input.FocusVisible()) return;
    const PointerTarget* focused = input.Focused();
    for (const UiNode& node : frame.nodes) {
        // Descendants inherit the same target, so only the node that owns it marks the widget's
        // box.
        if (!node.ownsTarget || node.target != focused) continue;
        RectF r = frame.mapping.ToOutput(node.rect);
        float grow = 8.0f * frame.mapping.scale;
        r = {r.x - grow, r.y - grow, r.w + grow * 2, r.h + grow * 2};
        // A gentle throb so the highlight reads as "you are here" rather than a border.
        auto alpha =
            static_cast<uint8_t>(190 + 60 * std::sin(static_cast<float>(Time::Elapsed()) * 6.0f));
        // Alpha swings between 130 and 250, which fits a byte. The radius is capped at half the
        // height, so low widgets get fully round ends.
        list.AddRoundedRectOutline(r, std::min(r.h * 0.5f, 40.0f * frame.mapping.scale),
                                   7.0f * frame.mapping.scale, Color{255, 230, 80, alpha});
        return;
    }
}

}  // namespace klonky
