/*
 * Opens store pages through the system's opener. Both opening functions read a page template from
 * the configuration, fill in its place for the package and return what the opener reports; an
 * empty template gives false before the opener is called.
 */
#include "game/services/NativeBridge.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/ExternalOpener.h"
#include "game/services/PluginInterface.h"

namespace klonky::NativeBridge {

std::string RatePageAddress(const std::string& pageTemplate, const std::string& packageName) {
    static constexpr std::string_view PLACE = "{package}";
    std::string address = pageTemplate;
    // The search resumes behind the inserted text, so a name that itself contains the placeholder
    // cannot make the loop run forever.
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

bool OpenStoreToApp(const std::string& appLink) {
    std::string pageTemplate = PluginInterface::GetKey("NativeBridge/AppPageTemplate");
    if (pageTemplate.empty() || appLink.empty()) {
        Log::Error("NativeBridge: no store page to open for \"" + appLink + "\"");
        return false;
    }
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that bytes above 127 are valid for isalnum and give a HEX index within 0 to 15.
    // For example "a/b" becomes "a%2Fb", as '/' is 0x2F.
    for (unsigned char c : appLink) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 15];
        }
    }
    return ExternalOpener::Open(RatePageAddress(pageTemplate, encoded));
}

}  // namespace klonky::NativeBridge
