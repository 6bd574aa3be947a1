#include "game/services/NativeBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/ExternalOpener.h"
#include "game/services/PluginInterface.h"

namespace klonky::NativeBridge {

std::string RatePageAddress(const std::string& pageTemplate, const std::string& packageName) {
    static constexpr std::string_view PLACE = "{package}";
    std::string address = pageTemplate;
    for (size_t at = address.find(PLACE); at != std::string::npos;
         at = address.find(PLACE, at + packageName.size()))
        address.replace(at, PLACE.size(), packageName);
    return address;
}

bool OpenStoreToRate() {
    std::string pageTemplate = PluginInterface::GetKey("NativeBridge/RatePageTemplate");
    if (pageTemplate.empty()) return false;
    return ExternalOpener::Open(RatePageAddress(pageTemplate, PluginInterface::GetPackageName()));
}

}  // namespace klonky::NativeBridge
