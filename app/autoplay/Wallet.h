#pragma once
// What the player knows without tapping: the coins, gems, items and monsters the bars and
// tiles show, read from the save as the screens read them.
#include <string>
#include <vector>

namespace klonky {

struct GameContent;

namespace wallet {

int Coins();
int Gems();
int Items(const std::string& displayName);
// The species the player owns, by name.
std::vector<std::string> Owned(const GameContent& content);
int Level(const std::string& species);
int Energy(const std::string& species);
// The owned monster a player brings on: the one that can still grow furthest (the highest cap
// not yet reached, then the highest level). Experience on a monster at its cap is lost, and a
// low cap leaves it behind the later tournaments. Empty when every monster is at its cap.
std::string Prospect(const GameContent& content);

}  // namespace wallet
}  // namespace klonky
