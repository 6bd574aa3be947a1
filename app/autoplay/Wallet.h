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

}  // namespace wallet
}  // namespace klonky
