#pragma once
// One house advert of the feed: an advert of ours for another app, shown in a named slot.
#include <memory>
#include <optional>
#include <string>

#include "game/services/houseads/HouseAdPicture.h"

namespace klonky {

class KrHouseAd {
  public:
    bool HD = false;           // kept from the feed, not used
    bool Active = false;       // only active adverts get their pictures downloaded
    bool DefaultAd = false;    // the feed never sets it
    int UpdateTime = 0;        // the advert's version; part of its picture's file name
    float X = 0.0f, Y = 0.0f;  // kept from the feed, not used
    std::string SlotId;
    std::string AdURL;  // the advertised app's store identifier
    std::string ImageURL;
    // Empty until the picture is loaded from the cache or downloaded.
    std::shared_ptr<const HouseAdPicture> Picture;

    // The picture's file name under HouseAds/ (slot id, update time, ".png"), or none when
    // the slot id cannot be a file name of that folder.
    std::optional<std::string> PictureFileName() const;
    // Opens the advertised app's store page.
    void AdvertPressed() const;
};

}  // namespace klonky
