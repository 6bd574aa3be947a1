#pragma once
// The game's one modal message box. Any code asks for a message through the static Show; the
// requests wait in a first-in, first-out queue and come up one at a time, an OK box or a
// YES/NO question, each answer going to the caller's callback.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class GameObject;
class Label;

enum class KrMsgBoxType { YES_NO = 0, OK = 1 };
enum class KrMsgBoxResponse { YES = 0, NO = 1, OK = 2 };
using KrMsgBoxHandler = std::function<void(KrMsgBoxResponse)>;

struct KrMsgBoxMessage {
    // Kept with the message for whoever reads the queue; the box does not show it.
    std::string Title;
    std::string Message;
    KrMsgBoxType MsgType = KrMsgBoxType::OK;
    KrMsgBoxHandler CallBack;
    bool ShowImage = false;
};

class KrMsgBox : public Behaviour<KrMsgBox> {
  public:
    // The optional opening: the box grows from a quarter of its size over this long.
    static constexpr float OPEN_SCALE = 0.25f;
    static constexpr float OPEN_TIME = 0.3f;

    static const FieldList<KrMsgBox>& Fields();

    // The live box, or null.
    static KrMsgBox* Instance();

    static void Show(const std::string& title, const std::string& message,
                     KrMsgBoxType type = KrMsgBoxType::OK, KrMsgBoxHandler callbackHandle = {},
                     bool showImage = false);
    // Closes the box without an answer; what is still queued comes up on the next frame.
    static void Dismiss();
    static bool IsShowingDialog();

    // For requests from outside the game logic: "TITLE#MESSAGE" shows MESSAGE in an OK box.
    void ShowOkDialogFromExternalRequest(std::string_view message);

    // Called by the three buttons; also how a script answers.
    void FinishMsgDialog(KrMsgBoxResponse response);

    const KrMsgBoxMessage* CurrentMessage() const;
    const std::deque<KrMsgBoxMessage>& Queue() const { return m_MessageBoxQueue; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The scene's widgets the box drives; a box missing any but the picture cannot show.
    GameObject* PanelParent = nullptr;
    GameObject* ScaleParent = nullptr;
    Label* MainTextLabel = nullptr;
    Button* ButtonYes = nullptr;
    Button* ButtonNo = nullptr;
    Button* ButtonOk = nullptr;
    GameObject* popupImage = nullptr;

  private:
    bool CanMsgBoxShow() const;
    void ShowMessage(KrMsgBoxMessage message);
    Routine Open();
    void HidePanel();

    std::deque<KrMsgBoxMessage> m_MessageBoxQueue;
    std::optional<KrMsgBoxMessage> m_CurrentMessage;
    RoutineHandle opening;
    Subscription yes, no, ok;
};

}  // namespace klonky
