/*
 * Turns one round of a tournament into the texts, flags and button picture a view draws, and
 * passes play presses on. SetRoundInfo compares the round with the tournament's progress, and both
 * setters raise Changed last so that listeners read the finished state.
 */
#include "game/campaign/TournamentSlot.h"

#include "engine/core/NumberFormat.h"
#include "game/campaign/Tournament.h"
#include "game/monsters/Monster.h"

namespace klonky {

void TournamentSlot::SetRoundInfo(const Tournament& forTournament, int round) {
    tournament = &forTournament;
    roundNumber = round;
    const Tournament::Round& info = forTournament.Rounds.at(static_cast<size_t>(round));
    RoundNumberText = "Level " + std::to_string(info.EnemyLevel);
    Portrait = info.EnemyPrefab;
    MonsterNameText = Portrait ? Portrait->CharacterName() : std::string();
    if (Portrait) monsterType = Portrait->Type();
    RewardText = "Reward:" + std::to_string(info.XPReward) + "XP";
    RoundCostText = FormatN0(info.EnergyCost);

    const int progress = forTournament.Progress();
    // With progress 2, rounds 0 and 1 are orange and repeatable, round 2 is green with the play
    // text, and round 3 is red, dimmed and not pressable.
    PlayButtonInteractable = round <= progress;
    canvasOpacity = 1.0f;
    PlayTextShown = round == progress;
    repeatShown = round < progress;
    lockShown = round > progress;
    if (round > progress) {
        canvasOpacity = LOCKED_OPACITY;
        buttonImage = ButtonPicture::RED;
    } else {
        buttonImage = round == progress ? ButtonPicture::GREEN : ButtonPicture::ORANGE;
    }
    Changed.Invoke();
}

void TournamentSlot::SetBlocker(bool cover) {
    blocked = cover;
    Changed.Invoke();
}

void TournamentSlot::PlayButtonPressed() {
    if (!tournament || !PlayButtonInteractable) return;
    PlayPressed.Invoke(*tournament, roundNumber);
}

}  // namespace klonky
