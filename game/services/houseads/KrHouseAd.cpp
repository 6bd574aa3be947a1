#include "game/services/houseads/KrHouseAd.h"

namespace klonky {

std::optional<std::string> KrHouseAd::PictureFileName() const {
    return std::nullopt;
}

void KrHouseAd::AdvertPressed() const {}

}  // namespace klonky
