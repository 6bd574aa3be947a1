/*
 * Passes an advert's store identifier straight to the native bridge and returns its answer
 * unchanged.
 */
#include "game/services/houseads/KrHouseAdInterface.h"

#include "game/services/NativeBridge.h"

namespace klonky::KrHouseAdInterface {

bool OpenHouseAdUrl(const std::string& urlLink, const std::string& /*fromSlotId*/) {
    return NativeBridge::OpenStoreToApp(urlLink);
}

}  // namespace klonky::KrHouseAdInterface
