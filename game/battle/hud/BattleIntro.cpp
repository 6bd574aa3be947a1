#include "game/battle/hud/BattleIntro.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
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
    return 1.0f + 2.2f * u * u * u + 1.2f * u * u;
}

}  // namespace

void BattleIntro::PlayIntro(Monster& myMonster, Monster& enemyMonster) {
    mine = &myMonster;
    theirs = &enemyMonster;
    if (vs) vs->SetActive(false);
    gameObject().SetActive(true);
    ShowNamesAndPortraits();
    if (playerBack) playerBack->SetColor(backs[static_cast<size_t>(myMonster.Type())]);
    if (opponentBack) opponentBack->SetColor(backs[static_cast<size_t>(enemyMonster.Type())]);
    StartRoutine(Closing());
}

void BattleIntro::ShowNamesAndPortraits() {
    if (playerName) playerName->SetText(mine->CharacterName());
    if (enemyName) enemyName->SetText(theirs->CharacterName());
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
    if (!animator || !playerBack || !opponentBack) return;
    float t = animator->IsInState(INTRO_STATE) ? animator->StateTime() : INTRO_TIME;
    // In over the first 0.35 s, held, out over the last 0.3 s.
    float in = Land(t / 0.35f);
    float out = std::clamp((t - (INTRO_TIME - 0.3f)) / 0.3f, 0.0f, 1.0f);
    float slide = (1.0f - in) + out * out;
    if (auto* r = playerBack->gameObject().GetComponent<RectTransform>())
        r->SetAnchoredPosition({-1100.0f * slide, r->AnchoredPosition().y});
    if (auto* r = opponentBack->gameObject().GetComponent<RectTransform>())
        r->SetAnchoredPosition({1100.0f * slide, r->AnchoredPosition().y});
    if (vs) {
        vs->SetActive(t > 0.3f && out < 1.0f);
        float pop =
            t < 0.3f ? 0.0f
                     : 1.0f + 0.35f * std::exp(-(t - 0.3f) * 8.0f) * std::cos((t - 0.3f) * 25.0f);
        vs->GetTransform().SetLocalScale(glm::vec3(pop * (1.0f - out)));
    }
}

}  // namespace klonky
