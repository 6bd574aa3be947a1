#pragma once
// Whole numbers as the game shows them, in its one culture: "," groups thousands, "." starts
// decimals, "-" leads negatives. Amounts on screen use "N0".
#include <cstdint>
#include <string>
#include <string_view>

namespace klonky {

// Numeric format texts, letters in either case:
//   "" or "G"      plain decimal                     1234 -> "1234"
//   "D" / "Dn"     at least n digits, zero-padded    "D5": -42 -> "-00042"
//   "N" / "Nn"     thousands groups, n decimals      "N2": 1234 -> "1,234.00" ("N" is "N2")
//   "0", "00", ... at least as many digits as zeros  "000": 7 -> "007"
// Precision runs to 99. Any other text throws std::invalid_argument: format texts are
// written in code, so a wrong one is a programming error to catch in tests.
std::string FormatNumber(int64_t value, std::string_view format);

// Amounts as the player reads them ("1,250", "-37"): FormatNumber(value, "N0").
std::string FormatN0(int64_t value);

}  // namespace klonky
