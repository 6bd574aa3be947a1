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

}  // namespace NativeBridge

}  // namespace klonky
