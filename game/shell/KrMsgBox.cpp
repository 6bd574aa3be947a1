/*
 * Takes message requests from anywhere in the game and walks each one through the box's widgets to
 * an answer. Show puts a request on the queue of the registered box, Update or FinishMsgDialog
 * moves the front one into m_CurrentMessage, and ShowMessage puts it on the panel. A button press
 * comes back through FinishMsgDialog, which calls the request's handler. A filled m_CurrentMessage
 * marks the box as busy, so Update leaves the queue alone until it is cleared. Awake has to
 * register the box before Show can find it.
 */
#include "game/shell/KrMsgBox.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace klonky {
namespace {

// Works byte by byte. The unsigned char parameter is needed because std::toupper is undefined for
// negative values, which a plain char above 127 can be.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetScale(GameObject& object, float scale) {
    object.GetTransform().SetLocalScale(glm::vec3(scale));
}

}  // namespace

const FieldList<KrMsgBox>& KrMsgBox::Fields() {
    static const FieldList<KrMsgBox> fields{
        Ref<&KrMsgBox::PanelParent>(),   Ref<&KrMsgBox::ScaleParent>(),
        Ref<&KrMsgBox::MainTextLabel>(), Ref<&KrMsgBox::ButtonYes>(),
        Ref<&KrMsgBox::ButtonNo>(),      Ref<&KrMsgBox::ButtonOk>(),
        Ref<&KrMsgBox::popupImage>()};
    return fields;
}

KrMsgBox* KrMsgBox::Instance() {
    return Singleton<KrMsgBox>::Registered();
}

void KrMsgBox::Show(const std::string& title, const std::string& message, KrMsgBoxType type,
                    KrMsgBoxHandler callbackHandle, bool showImage) {
    Log::Info("KRMSGBOX Show");
    KrMsgBox* box = Instance();
    if (!box) {
        Log::Warning("KrMsgBox: Show() - _Instance is null!!!");
        return;
    }
    if (box->CanMsgBoxShow()) {
        // This only queues: the panel is still unchanged when Show returns, and Update brings the
        // message up later.
        box->m_MessageBoxQueue.push_back(
            {UpperCase(title), message, type, std::move(callbackHandle), showImage});
        return;
    }
    // A flow waiting on the answer goes on as if the player had agreed.
    if (callbackHandle) {
        Log::Warning("KrMsgBox: Show() - Could not show message box so invoking function");
        // The handler runs inside Show here, before the caller gets control back.
        callbackHandle(type == KrMsgBoxType::OK ? KrMsgBoxResponse::OK : KrMsgBoxResponse::YES);
    }
}

void KrMsgBox::Dismiss() {
    KrMsgBox* box = Instance();
    if (!box) return;
    // Clearing the current message without calling its handler is what frees Update to take the
    // next one.
    box->m_CurrentMessage.reset();
    box->HidePanel();
}

bool KrMsgBox::IsShowingDialog() {
    KrMsgBox* box = Instance();
    // A message that is still queued does not count, nor does an active panel under an inactive
    // parent.
    bool showing = box && box->PanelParent && box->PanelParent->ActiveInHierarchy();
    Log::Info(std::string("Showing = ") + (showing ? "True" : "False"));
    return showing;
}

// Splits at every '#', then uses the first two pieces. "A#B#C" shows B and ignores C, "#B" shows B
// with an empty title, and text without a '#' gives one piece and shows nothing.
void KrMsgBox::ShowOkDialogFromExternalRequest(std::string_view message) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (true) {
        size_t mark = message.find('#', from);
        // At the last piece mark is npos, so the count is huge and substr cuts it to what is left.
        pieces.emplace_back(message.substr(from, mark - from));
        if (mark == std::string_view::npos) break;
        from = mark + 1;
    }
    if (pieces.size() >= 2) Show(pieces[0], pieces[1]);
}

const KrMsgBoxMessage* KrMsgBox::CurrentMessage() const {
    return m_CurrentMessage ? &*m_CurrentMessage : nullptr;
}

void KrMsgBox::Awake() {
    Singleton<KrMsgBox>::Register(this);
}

void KrMsgBox::Start() {
    // The buttons are dereferenced below, so a box with a missing widget subscribes to nothing.
    if (!CanMsgBoxShow()) return;
    yes = ButtonYes->Clicked.Subscribe([this] { FinishMsgDialog(KrMsgBoxResponse::YES); });
    no = ButtonNo->Clicked.Subscribe([this] { FinishMsgDialog(KrMsgBoxResponse::NO); });
    ok = ButtonOk->Clicked.Subscribe([this] { FinishMsgDialog(KrMsgBoxResponse::OK); });
}

void KrMsgBox::OnDestroy() {
    // The handlers capture this, so they are dropped before the box goes away.
    yes.Reset();
    no.Reset();
    ok.Reset();
    Singleton<KrMsgBox>::Unregister(this);
}

void KrMsgBox::Update() {
    if (m_CurrentMessage) return;
    if (!m_MessageBoxQueue.empty()) {
        KrMsgBoxMessage next = std::move(m_MessageBoxQueue.front());
        m_MessageBoxQueue.pop_front();
        ShowMessage(std::move(next));
    } else if (PanelParent && PanelParent->ActiveSelf()) {
        HidePanel();
    }
}

void KrMsgBox::FinishMsgDialog(KrMsgBoxResponse response) {
    // A stray press with nothing on show answers nobody.
    if (!m_CurrentMessage) return;
    // The callback may dismiss the box, which forgets the message that holds it: keep it alive
    // here for the length of the call.
    KrMsgBoxHandler callback = m_CurrentMessage->CallBack;
    // The current message stays set during the call, so a Show from inside the handler only
    // queues. If a YES handler asks for a second box, the check below finds it and it replaces the
    // first in this frame.
    if (callback) callback(response);
    if (m_MessageBoxQueue.empty()) {
        Dismiss();
        return;
    }
    // The next box comes up in this same frame, so the panel never blinks between them.
    KrMsgBoxMessage next = std::move(m_MessageBoxQueue.front());
    m_MessageBoxQueue.pop_front();
    ShowMessage(std::move(next));
}

// Stops at the first missing widget and logs it. popupImage is not in the table because
// ShowMessage does without it.
bool KrMsgBox::CanMsgBoxShow() const {
    const std::pair<const void*, const char*> references[] = {
        {PanelParent, "KrMsgBox: PanelParent is null"},
        {ScaleParent, "KrMsgBox: ScaleParent is null"},
        {MainTextLabel, "KrMsgBox: MainTextLabel is null"},
        {ButtonYes, "KrMsgBox: ButtonYes is null"},
        {ButtonNo, "KrMsgBox: ButtonNo is null"},
        {ButtonOk, "KrMsgBox: ButtonOk is null"}};
    for (const auto& [reference, missing] : references) {
        if (!reference) {
            Log::Warning(missing);
            return false;
        }
    }
    return true;
}

void KrMsgBox::ShowMessage(KrMsgBoxMessage message) {
    if (!CanMsgBoxShow()) return;
    bool question = message.MsgType == KrMsgBoxType::YES_NO;
    bool picture = message.ShowImage;
    // The text is read before the move below, which leaves the strings of message with no
    // dependable content.
    MainTextLabel->SetText(message.Message);
    m_CurrentMessage = std::move(message);
    PanelParent->SetActive(true);
    if (popupImage) popupImage->SetActive(picture);
    ButtonOk->gameObject().SetActive(!question);
    ButtonYes->gameObject().SetActive(question);
    ButtonNo->gameObject().SetActive(question);
    // An opening lasts 0.3 seconds, so the one before may still be running; two at once would both
    // set the scale.
    if (opening) StopRoutine(opening);
    opening = StartRoutine(Open());
}

Routine KrMsgBox::Open() {
    // Ease out: quick at first, settling at full size.
    for (float t = 0.0f; t < 1.0f;) {
        // Cubic ease. At t = 0.5 it gives 1 - 0.125 = 0.875, so the scale is 0.25 + 0.75 * 0.875,
        // about 0.91.
        float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        SetScale(*ScaleParent, OPEN_SCALE + (1.0f - OPEN_SCALE) * eased);
        co_await NextFrame();
        t = std::min(1.0f, t + Time::DeltaTime() / OPEN_TIME);
    }
    // The loop ends as t reaches 1 without drawing that value, so full size is set here.
    SetScale(*ScaleParent, 1.0f);
}

void KrMsgBox::HidePanel() {
    if (opening) StopRoutine(opening);
    opening = {};
    // Stopping the opening midway would leave the box small, so full size is restored.
    if (ScaleParent) SetScale(*ScaleParent, 1.0f);
    if (PanelParent && PanelParent->ActiveSelf()) PanelParent->SetActive(false);
}

}  // namespace klonky
