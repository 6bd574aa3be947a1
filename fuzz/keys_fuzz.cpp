// Arbitrary bytes as the configuration document: the reader either turns the text down with a
// ContentError or accepts it, and every path the game reads then answers without crashing,
// with an accepted document's checked texts being texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/services/KeysDocument.h"
#include "game/services/PluginInterface.h"

namespace {

using namespace klonky;

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetConsoleLevel(LogLevel::Error), true);
    (void)quiet;
    nlohmann::json document =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;
    KeysDocument keys;
    try {
        keys = CheckKeysDocument(std::move(document));
    } catch (const ContentError&) {
        return 0;
    }
    PluginInterface::UseKeys(keys.Root);
    // Accepted: the texts the services read are there (any path may still be empty).
    for (const char* path :
         {"GoogleAds/AndroidBannerKey", "HouseAds/AndroidLink", "BaseLibrary/AndroidPackage",
          "Settings/SupportEmail", "NativeBridge/RatePageTemplate", "Consent/LocationEndpoint"}) {
        std::string value = PluginInterface::GetKey(path);
        (void)value;
    }
    Require(PluginInterface::GetArray("GameServices/Achievements").has_value());
    (void)DescribeKeysDocument(keys);
    return 0;
}
