#pragma once
// The adverts shown in one named slot, served round-robin.
#include <memory>
#include <string>
#include <vector>

#include "game/services/houseads/KrHouseAd.h"

namespace klonky {

class KrHouseAdSlot {
  public:
    explicit KrHouseAdSlot(std::string name = {}) : Name(std::move(name)) {}

    void AddAdvert(std::shared_ptr<KrHouseAd> advert);
    // The next advert in turn; none when the slot has no adverts (the default is not served).
    std::shared_ptr<KrHouseAd> GetNextAdvert();
    void Reverse();
    const std::vector<std::shared_ptr<KrHouseAd>>& Adverts() const { return adList; }

    std::string Name;
    std::shared_ptr<KrHouseAd> DefaultAdvert;

  private:
    size_t currentIndex = 0;
    std::vector<std::shared_ptr<KrHouseAd>> adList;
};

}  // namespace klonky
