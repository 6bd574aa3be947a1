#pragma once
// The full-screen advert shown between screens. A readiness check that finds none loaded
// starts a new load, so a failed or used advert is replaced the next time one is wanted.
#include <string>

namespace klonky {

class AdvertProvider;

class InterstitialAdvert {
  public:
    explicit InterstitialAdvert(AdvertProvider& p) : provider(p) {}

    void Create(const std::string& unitKey);
    bool IsInterstitialReady();
    void ShowIntersitial();

  private:
    AdvertProvider& provider;
    std::string key;
};

}  // namespace klonky
