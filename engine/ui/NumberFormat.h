#pragma once
// Amounts as the player reads them: "N0" is thousands separated by ",", no decimals, the
// minus sign kept ("1,250", "-37").
#include <cstdint>
#include <string>

namespace klonky {

std::string FormatN0(int64_t value);

}  // namespace klonky
