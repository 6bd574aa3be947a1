#include "app/autoplay/Player.h"

#include "app/autoplay/CampaignActivity.h"
#include "app/autoplay/DailyRewardActivity.h"
#include "app/autoplay/EggActivity.h"
#include "app/autoplay/ExperienceActivity.h"
#include "app/autoplay/GauntletActivity.h"
#include "app/autoplay/Hands.h"
#include "app/autoplay/LevelClaimActivity.h"
#include "app/autoplay/ShopActivity.h"
#include "app/autoplay/TrainingActivity.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/hatching/HatchMonsterScreen.h"
#include "game/hatching/HatchPanel.h"

namespace klonky {
namespace {

constexpr const char* BOX = "MsgBox/Panel/Box/";
constexpr const char* RESULTS = "Results/EndBattleScreen";
constexpr const char* HATCH = "Hatch/HatchPanel/";
constexpr const char* INFO = "CollectionOverlays/CharacterInfoScreen/panel/";
// The campaign is what a player comes for; the rest now and then.
constexpr int CAMPAIGN_WEIGHT = 6;
constexpr float REMATCH_CHANCE = 0.5f;
constexpr float VIDEO_CHANCE = 0.05f;

}  // namespace

Player::Player(const GameContent& from, uint64_t seed) : random(seed) {
    activities.push_back(std::make_unique<CampaignActivity>(from));
    activities.push_back(std::make_unique<DailyRewardActivity>());
    activities.push_back(std::make_unique<LevelClaimActivity>());
    activities.push_back(std::make_unique<EggActivity>());
    activities.push_back(std::make_unique<ShopActivity>());
    activities.push_back(std::make_unique<GauntletActivity>(from));
    activities.push_back(std::make_unique<TrainingActivity>(from));
    activities.push_back(std::make_unique<ExperienceActivity>(from));
    begun.assign(activities.size(), 0);
}

std::string Player::ActivityCounts() const {
    std::string out;
    for (size_t i = 0; i < activities.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::string(activities[i]->Name()) + " " + std::to_string(begun[i]);
    }
    return out;
}

// The screens that ask something of whoever is in front of them, whatever activity is on.
bool Player::React(Hands& hands, std::optional<Violation>& broken) {
    if (hands.Visible("MsgBox/Panel/Box")) {
        // No rather than yes: a yes may quit the game or spend; OK where that is all there is.
        for (const char* answer : {"okButton", "noButton", "yesButton"})
            if (hands.Tap(std::string(BOX) + answer)) return true;
        broken = Violation{"MsgBox", "a message box shows no button: \"" +
                                         hands.Text(std::string(BOX) + "Message") + "\""};
        return true;
    }
    if (hands.Tap("CollectionOverlays/EvolveMonsterPanel/panel/closeButton")) return true;
    if (hands.Visible("OpenBox/OpenBoxPanel")) {
        // The box opens at the first tap; its buttons show a few seconds later.
        if (!hands.Tap("OpenBox/OpenBoxPanel/card/buttons/useCandy") &&
            !hands.Tap("OpenBox/OpenBoxPanel/card/buttons/close")) {
            if (!boxOpened) boxOpened = hands.Tap("OpenBox/OpenBoxPanel/card/box");
            hands.Wait(0.5);
        } else {
            boxOpened = false;
        }
        return true;
    }
    if (hands.Visible("Hatch/HatchPanel") &&
        !hands.Visible(std::string(HATCH) + "EggChoicePanel")) {
        // A bought egg hatches by itself a moment after it is chosen: closing the overlay
        // before the monster shows would leave the hatch unseen.
        HatchPanel* panel = Scene::Current()->FindObjectOfType<HatchPanel>();
        const HatchMonsterScreen* hatching = panel ? panel->hatchMonsterScreen : nullptr;
        const bool waiting = hatching && !hatching->Done() &&
                             !hands.CanTap(std::string(HATCH) + "HatchMonsterScreen/hatchButton");
        if (waiting || (!hands.Tap(std::string(HATCH) + "HatchMonsterScreen/hatchButton") &&
                        !hands.Tap(std::string(HATCH) + "closeButton") &&
                        !hands.Tap(std::string(HATCH) + "HatchMonsterScreen/infoButton")))
            hands.Wait(0.3);
        return true;
    }
    if (hands.Visible("ShopPanels/RefillEnergyPanel/card")) {
        if (wallet::Gems() > 0 && hands.Tap("ShopPanels/RefillEnergyPanel/card/gem")) return true;
        return hands.Tap("ShopPanels/RefillEnergyPanel/card/close");
    }
    const bool overlaysTaken = current && current->TakesOverlays();
    if (!overlaysTaken && hands.Tap("ShopPanels/XPUpPanel/card/close")) return true;
    if (hands.Visible("DailyRewardMenu/DailyRewardScreen/card")) {
        return hands.Tap("DailyRewardMenu/DailyRewardScreen/card/collect/collectButton") ||
               hands.Tap("DailyRewardMenu/DailyRewardScreen/card/closeButton");
    }
    const std::string screen = hands.Screen();
    if (screen == "ConsentScreen") return hands.Tap("Menus/ConsentScreen/card/agreeButton");
    if (screen == "EndBattleScreen") {
        // The double-coins video now and then: the desktop answers that none is available.
        if (random.Value() < VIDEO_CHANCE && hands.Tap(std::string(RESULTS) + "/panel/doubleCoins"))
            return true;
        for (const char* button :
             {"/xpTutorial/note/okButton", "/panel/claimButton", "/panel/continueButton"})
            if (hands.Tap(std::string(RESULTS) + button)) return true;
        // After a defeat: the round again now and then, else the way the results offer on.
        if (random.Value() < REMATCH_CHANCE &&
            hands.Tap(std::string(RESULTS) + "/panel/rematchButton"))
            return true;
        if (hands.Tap(std::string(RESULTS) + "/panel/tryGauntlettButton")) return true;
        hands.Tap(RESULTS);  // skips the pauses
        hands.Wait(0.3);
        return true;
    }
    if (screen == "CompletedTournamentScreen") {
        if (!hands.Tap("Campaign/CompletedTournamentScreen/PrizeBox") ||
            hands.CanTap("Campaign/CompletedTournamentScreen/continueBtn"))
            if (!hands.Tap("Campaign/CompletedTournamentScreen/continueBtn")) hands.Wait(0.3);
        return true;
    }
    if (!overlaysTaken && hands.Visible("CollectionOverlays/CharacterInfoScreen")) {
        // A round's information leads into its battle; browsing just closes it.
        return hands.Tap(std::string(INFO) + "smashButton") ||
               hands.Tap(std::string(INFO) + "closeButton");
    }
    if (screen == "BattleScreen" && !current) {
        policy.Act(hands);  // the first hatch's battle, entered from the information
        return true;
    }
    return false;
}

void Player::GoToMap(Hands& hands) {
    const std::string screen = hands.Screen();
    if (screen == "StartScreen") {
        if (!hands.Tap("Menus/StartScreen/Buttons/startButton")) hands.Wait(0.3);
        return;
    }
    if (hands.Tap("MenuFront/BaseBar/mapBtn")) return;
    hands.Back();
    hands.Wait(0.2);
}

std::optional<Violation> Player::Act(Hands& hands) {
    std::optional<Violation> broken;
    idle = false;
    const std::string before = hands.Screen();
    const long tapsBefore = hands.TapCount();
    const std::string lastTap = hands.LastTap();
    const uint64_t frameBefore = Time::FrameCount();
    if (React(hands, broken)) {
        // answered
    } else if (current) {
        if (!current->Act(hands, random)) current = nullptr;
    } else if (before == "MapScreen") {
        std::vector<size_t> wanted;
        for (size_t i = 0; i < activities.size(); ++i)
            if (activities[i]->Wanted(hands))
                for (int w = 0; w < (i == 0 ? CAMPAIGN_WEIGHT : 1); ++w) wanted.push_back(i);
        if (wanted.empty()) {
            idle = true;  // nothing to do but wait for energy: a player puts the game away
            idleSince = -1.0;
            hands.Wait(0.0);
            return broken;
        }
        const size_t pick = wanted[random.Pick(wanted.size())];
        current = activities[pick].get();
        ++begun[pick];
        current->Begin();
    } else {
        GoToMap(hands);
    }
    // Every action takes at least a frame, so time goes on whatever was decided.
    if (Time::FrameCount() == frameBefore) hands.Wait(0.0);
    if (broken) return broken;
    // Stuck: the screen stayed for long with no new tap landing, the back key tried too.
    // The same widget tapped over and over is no way on either.
    const bool newTap = hands.TapCount() != tapsBefore && hands.LastTap() != lastTap;
    if (newTap || hands.Screen() != before || before == "BattleScreen") {
        idleSince = -1.0;
        backsTried = 0;
    } else if (idleSince < 0.0) {
        idleSince = Time::Elapsed();
    } else if (Time::Elapsed() - idleSince > STUCK_SECONDS) {
        if (backsTried++ < 3) {
            current = nullptr;
            hands.Back();
            hands.Wait(0.5);
        } else {
            return Violation{before.empty() ? "no screen" : before,
                             "nothing on it can be tapped and the back key leads nowhere"};
        }
    }
    return broken;
}

}  // namespace klonky
