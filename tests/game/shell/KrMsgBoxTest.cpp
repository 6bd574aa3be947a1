// The message box on its real panel: the queue across frames, answers and follow-up questions,
// Dismiss, the completeness check on a box missing a part, and the external "#" request.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/KrMsgBoxPanel.h"

namespace klonky {
namespace {

using Response = KrMsgBoxResponse;
using Type = KrMsgBoxType;

// Holds one Game, with the real panel built into its scene, and the answers given so far. A test
// asks through the static KrMsgBox functions, steps frames, clicks the panel's own buttons, and
// reads the result back from the label, the queue and `answers`.
class MsgBoxTest : public ::testing::Test {
  protected:
    MsgBoxTest() : box(KrMsgBoxPanel::Build(game.GetScene())) {
        Log::SetConsoleLevel(LogLevel::Error);
    }

    void Frame() { game.Step(1.0f / 60); }
    bool PanelShown() const { return box.PanelParent->ActiveInHierarchy(); }
    // A hidden panel and a box with empty text both give "", so a test that must tell them apart
    // also checks PanelShown().
    std::string Shown() const { return PanelShown() ? box.MainTextLabel->PlainText() : ""; }
    // Looks at the whole chain of parents, so a button under a hidden panel counts as not offered
    // even if its own flag is on.
    static bool Offered(const Button* button) { return button->gameObject().ActiveInHierarchy(); }
    // Each answer as "text:RESPONSE".
    KrMsgBoxHandler Record(std::string text) {
        // Copies the text but keeps a pointer to the fixture, so the callback may run long after
        // Record() returns, as long as the fixture lives.
        return [this, text](Response r) {
            answers.push_back(text + ":" +
                              (r == Response::YES  ? "YES"
                               : r == Response::NO ? "NO"
                                                   : "OK"));
        };
    }

    // Must stay declared before `box`: members are initialised in declaration order, and the panel
    // is built from this game's scene.
    Game game;
    KrMsgBox& box;
    std::vector<std::string> answers;
};

TEST_F(MsgBoxTest, RequestsOfOneFrameComeUpOneAfterAnotherInCallOrder) {
    KrMsgBox::Show("first", "One", Type::OK, Record("one"), false);
    KrMsgBox::Show("Second", "Two?", Type::YES_NO, Record("two"), true);
    KrMsgBox::Show("third", "Three");
    ASSERT_EQ(box.Queue().size(), 3u);
    EXPECT_EQ(box.Queue()[0].Title, "FIRST");
    EXPECT_EQ(box.Queue()[1].Title, "SECOND");
    EXPECT_FALSE(PanelShown()) << "nothing shows before the frame's step";

    // Three frames for three requests: the first box is still up afterwards, because only an
    // answer moves the queue on, not time.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Shown(), "One") << "the title is never shown";
    EXPECT_TRUE(Offered(box.ButtonOk));
    EXPECT_FALSE(Offered(box.ButtonYes));
    EXPECT_FALSE(box.popupImage->ActiveSelf());

    // No frame is stepped between the click and the checks, so the answer itself must bring up the
    // next box.
    box.ButtonOk->Click();
    EXPECT_EQ(Shown(), "Two?");
    EXPECT_TRUE(Offered(box.ButtonYes));
    EXPECT_TRUE(Offered(box.ButtonNo));
    EXPECT_FALSE(Offered(box.ButtonOk));
    EXPECT_TRUE(box.popupImage->ActiveSelf());
    Frame();
    EXPECT_EQ(Shown(), "Two?") << "waits for its answer";

    box.ButtonNo->Click();
    EXPECT_EQ(Shown(), "Three");
    box.ButtonOk->Click();  // no callback: nobody to tell
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(answers, (std::vector<std::string>{"one:OK", "two:NO"}));
    Frame();
    EXPECT_FALSE(PanelShown());
}

TEST_F(MsgBoxTest, AFollowUpQuestionShowsInTheSameFrameAsTheAnswer) {
    KrMsgBox::Show(
        "Sure", "Are you sure?", Type::YES_NO,
        [this](Response r) {
            // Asks from inside the running callback, while the first box is still being finished.
            // The new request has to be seen before the panel would be hidden.
            if (r == Response::YES)
                KrMsgBox::Show("Really", "Really sure?", Type::YES_NO, Record("really"), false);
        },
        false);
    Frame();
    box.ButtonYes->Click();
    EXPECT_TRUE(PanelShown()) << "no frame with the panel hidden";
    EXPECT_EQ(Shown(), "Really sure?");
    Frame();
    EXPECT_EQ(Shown(), "Really sure?");
    box.ButtonYes->Click();
    // The first question's callback records nothing itself, so the one entry comes from the
    // follow-up.
    EXPECT_EQ(answers, std::vector<std::string>{"really:YES"});
    EXPECT_FALSE(PanelShown());
}

TEST_F(MsgBoxTest, DismissClosesWithoutAnAnswerAndTheQueueGoesOnNextFrame) {
    KrMsgBox::Show("a", "A", Type::YES_NO, Record("a"), false);
    KrMsgBox::Show("b", "B", Type::OK, Record("b"), false);
    KrMsgBox::Show("c", "C", Type::OK, Record("c"), false);
    Frame();
    ASSERT_EQ(Shown(), "A");
    KrMsgBox::Dismiss();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(box.CurrentMessage(), nullptr);
    // The message on show has already left the queue: of three requests, A was up and B and C
    // remain.
    EXPECT_EQ(box.Queue().size(), 2u);
    Frame();
    EXPECT_EQ(Shown(), "B");
    // Two clicks on the same button with no frame between: the first answers B and brings up C,
    // the second answers C.
    box.ButtonOk->Click();
    box.ButtonOk->Click();
    EXPECT_EQ(answers, (std::vector<std::string>{"b:OK", "c:OK"}));
}

TEST_F(MsgBoxTest, ACallbackMayDismissTheBoxThatCalledIt) {
    // The dismissal forgets the message that holds the running callback; what the callback
    // captured must still be there after it.
    std::string seen;
    // The captured word has 64 characters, more than common string implementations store inside
    // the object itself, so its text lies on the heap. Reading it after the capture was destroyed
    // would then touch freed memory instead of passing by luck.
    KrMsgBox::Show(
        "quit", "Quit?", Type::YES_NO,
        [&seen, word = std::string(64, 'w')](Response) {
            KrMsgBox::Dismiss();
            seen = word;
        },
        false);
    KrMsgBox::Show("next", "Next", Type::OK, {}, false);
    Frame();
    box.ButtonYes->Click();
    EXPECT_EQ(seen, std::string(64, 'w'));
    // Unlike a Dismiss() from outside a callback, which leaves the next box for the following
    // frame.
    EXPECT_EQ(Shown(), "Next") << "the queue goes on in the same frame";
}

TEST_F(MsgBoxTest, IsShowingDialogSaysSoInTheLog) {
    LogCapture log;
    EXPECT_FALSE(KrMsgBox::IsShowingDialog());
    EXPECT_TRUE(log.Contains("Showing = False"));
    KrMsgBox::Show("t", "Hello");
    Frame();
    EXPECT_TRUE(KrMsgBox::IsShowingDialog());
    EXPECT_TRUE(log.Contains("Showing = True"));
}

TEST_F(MsgBoxTest, TheBoxGrowsFromAQuarterToFullSizeAsItOpens) {
    KrMsgBox::Show("t", "Hello");
    auto scale = [this] { return box.ScaleParent->GetTransform().LocalScale().x; };
    Frame();
    float opening = scale();
    EXPECT_GE(opening, KrMsgBox::OPEN_SCALE);
    EXPECT_LT(opening, 0.5f);
    Frame();
    EXPECT_GT(scale(), opening);
    EXPECT_LT(scale(), 1.0f);
    // Makes 22 frames in all, about 0.37 seconds. The check after it is for equality, so the
    // growth has to land on exactly 1 on all three axes, not just close to it.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(box.ScaleParent->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MsgBoxTest, AnExternalRequestShowsThePartAfterTheFirstMark) {
    struct Case {
        const char* request;
        const char* shown;  // null: no box
    };
    // With "one#two#three" the text ends at the second mark, giving "two". A lone "#" still opens
    // a box, with empty text, while a request without a mark opens none.
    for (Case c : {Case{"Notice#Hello there", "Hello there"}, Case{"No mark at all", nullptr},
                   Case{"one#two#three", "two"}, Case{"#", ""}}) {
        SCOPED_TRACE(c.request);
        box.ShowOkDialogFromExternalRequest(c.request);
        Frame();
        EXPECT_EQ(PanelShown(), c.shown != nullptr);
        // Must come before the text check, since comparing a string with a null pointer is
        // undefined.
        if (!c.shown) continue;
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(Offered(box.ButtonOk));
        // Closes the box so that the next case starts with a hidden panel and an empty queue.
        box.ButtonOk->Click();
    }
}

TEST_F(MsgBoxTest, ABoxMissingAPartAnswersAtOnceAndSaysWhichPartIsMissing) {
    struct Case {
        const char* missingLine;
        void (*unset)(KrMsgBox&);
    };
    const Case cases[] = {
        {"KrMsgBox: PanelParent is null", [](KrMsgBox& b) { b.PanelParent = nullptr; }},
        {"KrMsgBox: ScaleParent is null", [](KrMsgBox& b) { b.ScaleParent = nullptr; }},
        {"KrMsgBox: MainTextLabel is null", [](KrMsgBox& b) { b.MainTextLabel = nullptr; }},
        {"KrMsgBox: ButtonYes is null", [](KrMsgBox& b) { b.ButtonYes = nullptr; }},
        {"KrMsgBox: ButtonNo is null", [](KrMsgBox& b) { b.ButtonNo = nullptr; }},
        {"KrMsgBox: ButtonOk is null", [](KrMsgBox& b) { b.ButtonOk = nullptr; }},
    };
    const char* couldNot = "KrMsgBox: Show() - Could not show message box so invoking function";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missingLine);
        // Gives references to the box's members, so assigning to the result writes the pointers
        // back into the box.
        auto parts = [this] {
            return std::tie(box.PanelParent, box.ScaleParent, box.MainTextLabel, box.ButtonYes,
                            box.ButtonNo, box.ButtonOk);
        };
        // Copies the pointers by value, and must do so before unset() clears one. Every case works
        // on the same box, which is made whole again at the end of the loop.
        auto whole = std::tuple(box.PanelParent, box.ScaleParent, box.MainTextLabel, box.ButtonYes,
                                box.ButtonNo, box.ButtonOk);
        c.unset(box);
        answers.clear();
        LogCapture log;
        KrMsgBox::Show("q", "Question?", Type::YES_NO, Record("q"), false);
        KrMsgBox::Show("i", "Info", Type::OK, Record("i"), false);
        KrMsgBox::Show("n", "Nobody waits", Type::OK);
        // The answers are there without a frame or a click: YES for the yes/no question, OK for
        // the plain one.
        EXPECT_EQ(answers, (std::vector<std::string>{"q:YES", "i:OK"}));
        EXPECT_TRUE(box.Queue().empty());
        std::vector<LogLine> lines = log.Lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1].text, c.missingLine);
        EXPECT_EQ(lines[2].text, couldNot);
        EXPECT_EQ(log.Count(couldNot), 2u) << "only requests with a callback are answered";
        // Only the first missing part is named.
        EXPECT_EQ(log.Count("is null"), 3u);
        parts() = whole;
    }
}

TEST_F(MsgBoxTest, ABoxWithoutItsPictureStillShows) {
    // The picture is not among the parts whose absence makes Show() answer at once, even when the
    // request asks for it, as this one does.
    box.popupImage = nullptr;
    KrMsgBox::Show("t", "No picture", Type::OK, Record("t"), true);
    Frame();
    EXPECT_EQ(Shown(), "No picture");
    box.ButtonOk->Click();
    EXPECT_EQ(answers, std::vector<std::string>{"t:OK"});
}

// A plain TEST, because the MsgBoxTest fixture would build a box. Here the callback is not called
// at all, whereas a box with a missing part calls it at once.
TEST(MsgBoxWithoutABox, ARequestIsDroppedWithAWarningAndNoAnswer) {
    Game game;
    LogCapture log;
    bool answered = false;
    KrMsgBox::Show(
        "t", "Nobody here", Type::OK, [&](Response) { answered = true; }, false);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains("KrMsgBox: Show() - _Instance is null!!!"));
    KrMsgBox::Dismiss();
    EXPECT_FALSE(KrMsgBox::IsShowingDialog());
}

}  // namespace
}  // namespace klonky
