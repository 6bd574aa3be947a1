/*
 * Builds the loading screen and wires its label, its bar and the given loader into a LoadingScene,
 * which does the work from there. The loader is kept by pointer, so it must stay alive as long as
 * the view uses it.
 */
#include "game/shell/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/LoadingScene.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {
constexpr float PANEL_WIDTH = 860.0f;
constexpr float PANEL_HEIGHT = 520.0f;
constexpr float BAR_MARGIN = 70.0f;
constexpr Color SKY_TOP = Color::Rgb(0x3a6ff0);
constexpr Color SKY_BOTTOM = Ui::NAVY;
}  // namespace

LoadingScene& LoadingView::Build(Scene& scene, SceneLoader& loader) {
    using namespace Ui;
    GameObject& root = scene.CreateObject("Loading");
    root.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root.AddComponent<RectTransform>().Stretch();
    // It covers the whole window and takes every tap: nothing under it is ready yet.
    Image& sky = root.AddComponent<Image>(SKY_TOP);
    sky.SetGradientBottom(SKY_BOTTOM);

    GameObject& panel = Centred(scene, root, "Panel", {PANEL_WIDTH, PANEL_HEIGHT});
    Image& face = PanelOn(panel, WHITE, 48);
    face.SetOutline(NAVY, 10);
    Label& title = Text(scene, panel, "title", {40, 60, PANEL_WIDTH - 80, 150}, "KLONKY\nBATTLES",
                        72, NAVY, HorizontalAlign::Center);
    title.SetBold(true);
    title.SetAutoShrink(40);
    // Starts with the line for zero progress, in step with the empty bar below, so the view is
    // right before the first Update.
    Label& text = Text(scene, panel, "loadingText", {40, 250, PANEL_WIDTH - 80, 90},
                       LoadingScene::LoadingLine(0), 54, INK, HorizontalAlign::Center);
    text.SetBold(true);
    // With a margin of 70 on both sides the bar is 860 - 140 = 720 wide; it runs from 380 to 450
    // in a panel 520 high.
    Image& fill = Bar(scene, panel, "bar", {BAR_MARGIN, 380, PANEL_WIDTH - 2 * BAR_MARGIN, 70},
                      GREEN.top, GREEN.bottom);
    fill.SetFillAmount(0);

    // On the root, because LoadingScene destroys its own object when loading is done, and that has
    // to take the sky and the panel with it.
    LoadingScene& loading = root.AddComponent<LoadingScene>();
    loading.loadingText = &text;
    loading.progressBar = &fill;
    loading.loader = &loader;
    return loading;
}

}  // namespace klonky
