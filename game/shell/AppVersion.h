#pragma once
// The game's version text, as the build names it.
#include <string_view>

namespace klonky {

#ifndef KLONKY_VERSION
#error "the build defines KLONKY_VERSION for the screens that show the version"
#endif
inline constexpr std::string_view APP_VERSION = KLONKY_VERSION;

}  // namespace klonky
