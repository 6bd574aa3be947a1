/*
 * Builds the message box's objects in code and hands them to a KrMsgBox, which drives them from
 * then on. The root holds the canvas and the behaviour, the panel under it is the part that gets
 * shown and hidden, and the box inside the panel is the part that grows. All positions in the box
 * derive from the sizes at the top.
 */
#include "game/shell/KrMsgBoxPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/KrMsgBox.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {
constexpr float BOX_WIDTH = 880.0f;
constexpr float BOX_HEIGHT = 620.0f;
constexpr float PICTURE_SIZE = 150.0f;
constexpr float BUTTON_WIDTH = 300.0f;
constexpr float BUTTON_HEIGHT = 130.0f;
// 620 - 130 - 50 = 440, which leaves 50 under the buttons.
constexpr float BUTTON_TOP = BOX_HEIGHT - BUTTON_HEIGHT - 50.0f;
// Darker than the kit's shade: the box often opens over a white panel and must stand apart.
constexpr Color BOX_SHADE{10, 12, 40, 200};
constexpr Color BOX_FACE_BOTTOM = Color::Rgb(0xDCE3FF);
}  // namespace

KrMsgBox& KrMsgBoxPanel::Build(Scene& scene) {
    using namespace Ui;
    GameObject& root = scene.CreateObject("MsgBox");
    root.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root.AddComponent<RectTransform>().Stretch();

    // The shade takes every tap, so nothing reaches the screen under a box.
    GameObject& panel = Fill(scene, root, "Panel");
    panel.AddComponent<Image>(BOX_SHADE);
    GameObject& box = Centred(scene, panel, "Box", {BOX_WIDTH, BOX_HEIGHT});
    Image& face = PanelOn(box, WHITE, 48);
    face.SetGradientBottom(BOX_FACE_BOTTOM);
    face.SetOutline(NAVY, 10);

    // Centred across the box at x = (880 - 150) / 2 = 365, and raised by half its size so that it
    // straddles the top edge.
    GameObject& picture =
        Panel(scene, box, "Picture",
              {(BOX_WIDTH - PICTURE_SIZE) / 2, -PICTURE_SIZE / 2, PICTURE_SIZE, PICTURE_SIZE}, GOLD,
              PICTURE_SIZE / 2)
            .gameObject();
    picture.GetComponent<Image>()->SetOutline(NAVY, 6);
    Text(scene, picture, "Star", {0, 0, PICTURE_SIZE, PICTURE_SIZE}, "<sprite=4>", 84, NAVY,
         HorizontalAlign::Center);

    // The text area is 440 - 120 = 320 high and starts at 90, so it ends at 410, 30 above the
    // buttons.
    Label& message = Text(scene, box, "Message", {50, 90, BOX_WIDTH - 100, BUTTON_TOP - 120}, "",
                          46, INK, HorizontalAlign::Center);
    message.SetAutoShrink(28);

    // Equal gaps beside and between two buttons: (880 - 600) / 3 is about 93, putting YES at 93
    // and NO at 487. OK sits at 290 and overlaps both, which works because ShowMessage never shows
    // it with them.
    float gap = (BOX_WIDTH - 2 * BUTTON_WIDTH) / 3;
    RectF left{gap, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT};
    RectF right{2 * gap + BUTTON_WIDTH, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT};
    RectF middle{(BOX_WIDTH - BUTTON_WIDTH) / 2, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT};

    // The behaviour sits on the root and not on the panel, which is switched off between messages,
    // while Update must keep running to notice the next request.
    KrMsgBox& msgBox = root.AddComponent<KrMsgBox>();
    msgBox.PanelParent = &panel;
    // Only the box is scaled, so the shade covers the screen from the first frame of the opening.
    msgBox.ScaleParent = &box;
    msgBox.MainTextLabel = &message;
    msgBox.ButtonYes = &MakeButton(scene, box, "yesButton", left, "YES", GREEN, 56);
    msgBox.ButtonNo = &MakeButton(scene, box, "noButton", right, "NO", RED, 56);
    msgBox.ButtonOk = &MakeButton(scene, box, "okButton", middle, "OK", BLUE, 56);
    msgBox.popupImage = &picture;
    panel.SetActive(false);
    return msgBox;
}

}  // namespace klonky
