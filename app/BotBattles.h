#pragma once
// --bot-battles N: battles played through the battle screen itself, by a bot that taps
// whatever a player could tap (moves, items, the rampage, any panel's buttons), each on a
// fresh install. A battle that has not ended within a bound of game time has stalled: the
// run names its seed and the phase it stalled in, and exits 1.
namespace klonky {

struct GameContent;
struct LaunchOptions;

int RunBotBattles(const LaunchOptions& options, const GameContent& content);

}  // namespace klonky
