#pragma once
// The house-advert feed: an XML text whose "ad" elements, at any depth and in document order,
// are the adverts. A feed is taken whole or not at all: malformed XML, or an "ad" without its
// "updatetime", "x" or "y" or with one that is not a number, makes it unusable, so a broken
// download never replaces adverts that work.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/services/houseads/KrHouseAd.h"

namespace klonky {

namespace HouseAdFeed {

// The feed's adverts in document order, or none when the text is not a usable feed.
std::optional<std::vector<KrHouseAd>> Read(std::string_view xml);

// Takes the feed's adverts into `known`, which never loses any: a new advert replaces the first
// known one of the same slot id whose update time differs (its picture is then fetched again),
// one with the same slot id and update time leaves the known one as it is, and one of a new
// slot id is appended.
void Merge(std::vector<std::shared_ptr<KrHouseAd>>& known, std::vector<KrHouseAd> feed);

}  // namespace HouseAdFeed

}  // namespace klonky
