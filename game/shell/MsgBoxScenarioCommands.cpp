/*
 * Lets a scenario script read and answer the message box. The commands share one helper that
 * yields the box only while its panel is really visible, so a box that exists but is hidden counts
 * as none. An answer is given by clicking the box's own button, so whatever is subscribed to that
 * button runs as it would for a player.
 */
#include "game/shell/MsgBoxScenarioCommands.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {
namespace {

// The box on show, or null; asked without the box's own log line, which is for the game.
KrMsgBox* Showing() {
    KrMsgBox* box = KrMsgBox::Instance();
    // Asks for the whole chain of parents, since a panel switched on under a hidden parent is not
    // on show.
    if (!box || !box->PanelParent || !box->PanelParent->ActiveInHierarchy()) return nullptr;
    return box;
}

std::string ShownText(KrMsgBox& box) {
    // A box without a main label reads as empty text, so expect-dialog reports a mismatch instead
    // of following a null pointer.
    return box.MainTextLabel ? box.MainTextLabel->PlainText() : std::string();
}

}  // namespace

void RegisterMsgBoxCommands(ScenarioDriver& driver) {
    driver.Register(
        "expect-dialog", 1, -1,
        [](const ScenarioLine& line) {
            std::string expected = line.TextFrom(0);
            KrMsgBox* box = Showing();
            if (!box)
                return ScenarioOutcome::Fail("expected a message box with \"" + expected +
                                             "\", but none is showing");
            std::string found = ShownText(*box);
            // A part of the text is enough, in the same letter case: "saved" matches "Game
            // saved!", but "Saved" does not.
            if (found.find(expected) != std::string::npos) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected a message box with \"" + expected +
                                         "\", found \"" + found + "\"");
        },
        "TEXT");

    driver.Register(
        "answer-dialog", 1, 1,
        [](const ScenarioLine& line) {
            const std::string& answer = line.args[0];
            KrMsgBox* box = Showing();
            if (!box)
                return ScenarioOutcome::Fail("expected a message box to answer " + answer +
                                             ", but none is showing");
            // The words are matched exactly, so "yes" in lower case leaves the button null and
            // fails below.
            Button* button = answer == "YES"  ? box->ButtonYes
                             : answer == "NO" ? box->ButtonNo
                             : answer == "OK" ? box->ButtonOk
                                              : nullptr;
            if (!button)
                return ScenarioOutcome::Fail("expected YES, NO or OK, found \"" + answer + "\"");
            // A button can exist while this dialog hides it; clicking it would give an answer the
            // player could not give.
            if (!button->gameObject().ActiveInHierarchy())
                return ScenarioOutcome::Fail("expected the box to offer " + answer + ", but \"" +
                                             ShownText(*box) + "\" does not");
            button->Click();
            return ScenarioOutcome::Pass();
        },
        "YES|NO|OK");

    driver.Register("expect-no-dialog", 0, 0, [](const ScenarioLine&) {
        KrMsgBox* box = Showing();
        if (!box) return ScenarioOutcome::Pass();
        return ScenarioOutcome::Fail("expected no message box, found \"" + ShownText(*box) + "\"");
    });
}

}  // namespace klonky
