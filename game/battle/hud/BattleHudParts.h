#pragma once
// The battle screen's larger overlays, built apart from the HUD proper: the revive panel's
// face (on the battle's own revive panel object) and the versus intro.
namespace klonky {

class BattleHud;
class BattleScreen;

void BuildReviveAndIntro(BattleHud& hud, BattleScreen& screen);

}  // namespace klonky
