#pragma once
// The full-screen advert shown between screens. A readiness check that finds none loaded
// starts a new load, so a failed or used advert is replaced the next time one is wanted.
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace klonky {

class AdvertProvider;
class Component;

class InterstitialAdvert {
  public:
    // Before a load, after asking for one.
    static constexpr float LOAD_DELAY = 0.5f;
    // How often a load waiting for the network looks again.
    static constexpr float REACHABILITY_RETRY = 5.0f;

    // `owner` runs the load routines.
    InterstitialAdvert(AdvertProvider& p, Component& owner) : provider(p), routines(owner) {}

    // `iosKey` is the other mobile platform's and unused here.
    void Create(const std::string& androidKey, const std::string& iosKey = {});
    bool IsInterstitialReady();
    void ShowIntersitial();
    // Resumable: waits a moment, then for the network, then loads.
    Routine LoadNewInterstitial();

    std::function<void()> OnIniterstitialOpened;
    // With one set, a closed advert is replaced at once; without, at the next readiness check.
    std::function<void()> OnIniterstitialClosed;

  private:
    void Closed();

    AdvertProvider& provider;
    Component& routines;
    std::string key;
};

}  // namespace klonky
