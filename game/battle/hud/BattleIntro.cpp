/*
 * Drives the versus banner from one clock, the animator's time in INTRO_STATE. PlayIntro stores
 * both monsters, colours the halves, sets the first pose and starts Closing. From then on Update
 * turns the animator's time into a pose, while Closing waits for the state to end and hides the
 * object. The monster pointers are borrowed; Clear drops them along with the portraits' models.
 */
#include "game/battle/hud/BattleIntro.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimationController.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/monsters/Monster.h"
#include "game/monsters/view/MonsterModelView.h"

namespace klonky {
namespace {

MonsterModel* ModelOf(Monster& monster) {
    auto* view = monster.gameObject().GetComponent<MonsterModelView>();
    return view ? view->Model() : nullptr;
}

// Ease out with a little overshoot: the halves land with a thump.
float Land(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = t - 1.0f;
    // Runs from 0 at t = 0 to 1 at t = 1 with a peak of about 1.05 near t = 0.64, which carries
    // the halves some 58 units past their resting place before they settle.
    return 1.0f + 2.2f * u * u * u + 1.2f * u * u;
}

}  // namespace

void BattleIntro::PlayIntro(Monster& myMonster, Monster& enemyMonster) {
    mine = &myMonster;
    theirs = &enemyMonster;
    if (vs) vs->SetActive(false);
    gameObject().SetActive(true);
    ShowNamesAndPortraits();
    // The type is used as an index, so it must stay below the five entries of backs.
    Color mineBack = backs[static_cast<size_t>(myMonster.Type())];
    Color theirBack = OpponentBack(mineBack, backs[static_cast<size_t>(enemyMonster.Type())]);
    for (auto [image, colour] :
         {std::pair{playerBack, mineBack}, std::pair{opponentBack, theirBack}})
        if (image) {
            image->SetColor(colour);
            image->SetGradientBottom(Color::Lerp(colour, Color::Rgb(0x1a1c3a), 0.3f));
        }
    // Posed now: the frame being drawn is the intro's first.
    Pose(0.0f);
    StartRoutine(Closing());
}

Color BattleIntro::OpponentBack(Color mine, Color theirs) {
    if (mine != theirs) return theirs;
    return Color::Lerp(theirs, Color::Rgb(0x1a1c3a), 0.45f);
}

void BattleIntro::ShowNamesAndPortraits() {
    if (playerName) playerName->SetText(mine->CharacterName());
    if (enemyName) enemyName->SetText(theirs->CharacterName());
    if (playerLevel) playerLevel->SetText("LV " + FormatN0(mine->Level()));
    if (enemyLevel) enemyLevel->SetText("LV " + FormatN0(theirs->Level()));
    if (animator) animator->Play(INTRO_STATE);
    if (playerImage) {
        playerImage->Model = ModelOf(*mine);
        playerImage->gameObject().SetActive(true);
    }
    if (enemyImage) {
        enemyImage->Model = ModelOf(*theirs);
        enemyImage->gameObject().SetActive(true);
    }
}

// Waits a frame, then fills in the texts and asks for the state again before watching it. With no
// animator the loop ends at once, and the banner goes after that single frame.
Routine BattleIntro::Closing() {
    co_await NextFrame();
    ShowNamesAndPortraits();
    while (animator && animator->IsInState(INTRO_STATE)) co_await NextFrame();
    gameObject().SetActive(false);
}

void BattleIntro::Clear() {
    mine = theirs = nullptr;
    if (playerImage) playerImage->Model = nullptr;
    if (enemyImage) enemyImage->Model = nullptr;
    gameObject().SetActive(false);
}

bool BattleIntro::Playing() const {
    return gameObject().ActiveInHierarchy();
}

void BattleIntro::Update() {
    if (!animator) return;
    // Once the state is over the pose stays at its end, halves off to the sides, so they do not
    // jump back before Closing hides the object.
    Pose(animator->IsInState(INTRO_STATE) ? animator->StateTime() : INTRO_TIME);
}

void BattleIntro::Pose(float t) {
    if (!playerBack || !opponentBack) return;
    // In over the first 0.35 s, held, out over the last 0.3 s.
    float in = Land(t / 0.35f);
    float out = std::clamp((t - (INTRO_TIME - 0.3f)) / 0.3f, 0.0f, 1.0f);
    // 1 is fully off to the side, 0 is at rest. At 1.75 s out is 0.5, so the halves are 0.25 *
    // 1100 = 275 units away.
    float slide = (1.0f - in) + out * out;
    // The VS lands at SLAM: from three times its size to a thump that jolts both halves.
    constexpr float SLAM = 0.35f, DROP = 0.12f;
    float since = t - SLAM;
    float jolt = since > DROP
                     ? 18.0f * std::exp(-(since - DROP) * 14.0f) * std::sin((since - DROP) * 60.0f)
                     : 0.0f;
    auto* mineRect = playerBack->gameObject().GetComponent<RectTransform>();
    auto* theirRect = opponentBack->gameObject().GetComponent<RectTransform>();
    if (!mineRect || !theirRect) return;
    if (!homed) {
        // Read once, before the first jolt: reading it again in mid-jolt would take a shifted
        // height as home, and the halves would drift.
        homeY = {mineRect->AnchoredPosition().y, theirRect->AnchoredPosition().y};
        homed = true;
    }
    mineRect->SetAnchoredPosition({-1100.0f * slide, homeY.x + jolt});
    theirRect->SetAnchoredPosition({1100.0f * slide, homeY.y - jolt});
    if (vs) {
        vs->SetActive(since > 0.0f && out < 1.0f);
        // Falls from 3 through 2.5 at 0.06 s to 1 at 0.12 s, then rings around 1, starting from
        // 1.12.
        float scale = since < DROP ? 3.0f - 2.0f * (since / DROP) * (since / DROP)
                                   : 1.0f + 0.12f * std::exp(-(since - DROP) * 9.0f) *
                                                std::cos((since - DROP) * 30.0f);
        vs->GetTransform().SetLocalScale(glm::vec3(scale * (1.0f - out)));
    }
}

}  // namespace klonky
