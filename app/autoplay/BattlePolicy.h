#pragma once
// How the autoplayer fights: rampage as soon as its meter is full, a potion when low, else
// the move that hurts most by the type table; the revive panel is answered with what is
// owned; between a gauntlet's enemies a perk is picked. It reads the battle as the screen shows it
// and taps the HUD.
namespace klonky {

class Hands;

class BattlePolicy {
  public:
    // Below this share of its hit points the monster drinks a potion, if it has one.
    static constexpr float POTION_BELOW = 0.5f;
    // One tap (or a short wait when nothing can be tapped yet).
    void Act(Hands& hands);

  private:
    bool DrinkPotion(Hands& hands);
    int drunkOnTurn = -1;
    int turn = 0;
    bool perkPicked = false;
};

}  // namespace klonky
