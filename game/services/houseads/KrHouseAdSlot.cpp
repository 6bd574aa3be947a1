/*
 * Serves a slot's adverts in turn from an index that outlasts each call.
 */
#include "game/services/houseads/KrHouseAdSlot.h"

#include <algorithm>

namespace klonky {

void KrHouseAdSlot::AddAdvert(std::shared_ptr<KrHouseAd> advert) {
    adList.push_back(std::move(advert));
}

std::shared_ptr<KrHouseAd> KrHouseAdSlot::GetNextAdvert() {
    if (adList.empty()) return nullptr;
    // With three adverts the index reaches 3 after the last one, and the wrap happens here at the
    // next call.
    if (currentIndex >= adList.size()) currentIndex = 0;
    return adList[currentIndex++];
}

void KrHouseAdSlot::Reverse() {
    std::reverse(adList.begin(), adList.end());
}

}  // namespace klonky
