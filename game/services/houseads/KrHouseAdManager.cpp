#include "game/services/houseads/KrHouseAdManager.h"

#include "engine/core/Fields.h"

namespace klonky {

void KrHouseAdManager::UseDataDirectory(std::filesystem::path /*dataDir*/) {}

KrHouseAdManager::KrHouseAdManager() = default;
KrHouseAdManager::~KrHouseAdManager() = default;

const FieldList<KrHouseAdManager>& KrHouseAdManager::Fields() {
    static const FieldList<KrHouseAdManager> fields{};
    return fields;
}

void KrHouseAdManager::GetXMLFromServer(bool /*force*/) {}

std::shared_ptr<KrHouseAd> KrHouseAdManager::GetAdFromSlot(const std::string& /*slot*/) {
    return nullptr;
}

std::filesystem::path KrHouseAdManager::CachePath() const {
    return settings.dataDirectory / "HouseAds";
}

void KrHouseAdManager::Update() {}

}  // namespace klonky
