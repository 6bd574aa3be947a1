#pragma once
// klonky --autoplay DAYS: a seeded player plays the game from a fresh install (or the given
// data directory) for DAYS days of the fake clock, a few sessions a day with breaks, the game
// going to the background and now and then restarting; one line a day, a closing summary, and
// the invariants checked after every action (exit 1 at the first broken one).
namespace klonky {

struct GameContent;
struct LaunchOptions;

int RunAutoplay(const LaunchOptions& options, const GameContent& content);

}  // namespace klonky
