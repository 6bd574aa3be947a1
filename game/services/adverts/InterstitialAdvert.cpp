/*
 * Keeps a full-screen advert ready: Create wires the events and asks for the first load at once,
 * and later loads go through a routine that waits first, started by a failed readiness check or by
 * a close that has a handler.
 */
#include "game/services/adverts/InterstitialAdvert.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/services/adverts/AdvertProvider.h"

namespace klonky {

void InterstitialAdvert::Create(const std::string& androidKey, const std::string& /*iosKey*/) {
    key = androidKey;
    AdvertEvents events = LoggedLoadEvents();
    events.opening = [this] {
        if (OnIniterstitialOpened) OnIniterstitialOpened();
    };
    events.closed = [this] { Closed(); };
    // The events go in before the load, since a provider may report from inside the load call.
    provider.SetInterstitialEvents(std::move(events));
    provider.LoadInterstitial(key);
}

void InterstitialAdvert::Closed() {
    if (!OnIniterstitialClosed) return;
    OnIniterstitialClosed();
    routines.StartRoutine(LoadNewInterstitial());
}

bool InterstitialAdvert::IsInterstitialReady() {
    const bool ready = provider.IsInterstitialLoaded();
    Log::Info(std::string("Is interstitial ready? = ") + (ready ? "True" : "False"));
    // The answer was taken before this load, so the caller still gets false.
    if (!ready) routines.StartRoutine(LoadNewInterstitial());
    return ready;
}

void InterstitialAdvert::ShowIntersitial() {
    if (IsInterstitialReady())
        provider.ShowInterstitial();
    else
        Log::Info("Interstitial not ready");
}

Routine InterstitialAdvert::LoadNewInterstitial() {
    co_await Seconds(LOAD_DELAY);
    while (!provider.Reachable()) co_await Seconds(REACHABILITY_RETRY);
    provider.LoadInterstitial(key);
}

}  // namespace klonky
