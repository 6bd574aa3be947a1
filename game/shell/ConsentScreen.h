#pragma once
// Asks whether adverts may be personalised. The player must answer: back does nothing. The
// answer is stored with the consent form, then the player goes back where they came from:
// after a battle, on to its results.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shell/Menu.h"
#include "game/shell/TournamentResult.h"

namespace klonky {

class ConsentScreen : public Behaviour<ConsentScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Consent Screen";

    static const FieldList<ConsentScreen>& Fields();

    void MyEnable() override;
    void MyDisable() override;
    void BackPressed() override {}

    void AgreeOnClick() { Answer(true); }
    void DisagreeOnClick() { Answer(false); }

    // The battle whose results wait behind the question, shown once it is answered.
    void SaveEndBattleScreen(const TournamentResult& result) { savedResult = result; }
    const TournamentResult& SavedResult() const { return savedResult; }

    Event<std::string_view> PageViewed;

  private:
    void Answer(bool areAllowed);

    TournamentResult savedResult;
};

}  // namespace klonky
