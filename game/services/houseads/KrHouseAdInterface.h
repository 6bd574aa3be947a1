#pragma once
// What a house advert asks of the platform: the store page of the app it advertises.
#include <string>

namespace klonky::KrHouseAdInterface {

// Opens the store page of the app with the store identifier `urlLink` through the native
// bridge; which slot asked makes no difference.
bool OpenHouseAdUrl(const std::string& urlLink, const std::string& fromSlotId = {});

}  // namespace klonky::KrHouseAdInterface
