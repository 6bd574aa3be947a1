#pragma once
// The message box's look: a shade over the whole screen that keeps taps from the screen below,
// and on it the box with the text, an optional picture and the YES, NO and OK buttons.
namespace klonky {

class KrMsgBox;
class Scene;

struct KrMsgBoxPanel {
    // Above every screen and overlay, below the save notice, which must show even over a box.
    static constexpr int SORT_ORDER = 900;

    // On a canvas of its own, object "MsgBox"; the box is "MsgBox/Panel/Box" with "Message",
    // "Picture", "yesButton", "noButton" and "okButton"; hidden until a message comes.
    static KrMsgBox& Build(Scene& scene);
};

}  // namespace klonky
