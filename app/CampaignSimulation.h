#pragma once
// --simulate-campaign N: each campaign round N times with the bot at the level a player has
// there (the model is SimulateCampaign's); one line a round, then a summary. Exits 1 when a
// round was never won, since a round nobody can win stops the ladder.
namespace klonky {

struct GameContent;
struct LaunchOptions;

int RunCampaignSimulation(const LaunchOptions& options, const GameContent& content);

}  // namespace klonky
