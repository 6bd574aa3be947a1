#pragma once
// One leaderboard of the games service, as the configuration document lists it.
#include <string>

namespace klonky {

struct KrLeaderboardID {
    std::string Name;
    std::string AndroidID;
    std::string iOSID;
};

}  // namespace klonky
