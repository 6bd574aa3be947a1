#pragma once
// What the game asks of the platform outside its window.
#include <string>

namespace klonky {

namespace NativeBridge {

// The template's "{package}" is replaced by the game's package name.
std::string RatePageAddress(const std::string& pageTemplate, const std::string& packageName);
// Opens the game's store page for rating (from "NativeBridge/RatePageTemplate") in the
// desktop's browser; false, logged, when there is no address or it cannot be opened.
bool OpenStoreToRate();
// Opens the store page of the app with this store identifier (from
// "NativeBridge/AppPageTemplate"); the identifier is percent-encoded into the address, since it
// may come from outside the game. False, logged, as OpenStoreToRate.
bool OpenStoreToApp(const std::string& appLink);

}  // namespace NativeBridge

}  // namespace klonky
