#pragma once
// Opens an address (a web page, a mail draft) in the desktop's own browser or mail client by
// starting `xdg-open ADDRESS` directly, with no shell between, so nothing in the address is
// ever read as a command. The call returns at once; the child is reaped on a thread of its own.
// The program can be changed: KLONKY_OPENER in the environment names another one, started the
// same way with the address as its only argument (a launcher of the desktop's choosing, or a
// program that records what it was asked to open).
#include <string>
#include <string_view>

namespace klonky {

namespace ExternalOpener {

inline constexpr const char* DEFAULT_PROGRAM = "xdg-open";
inline constexpr const char* PROGRAM_VARIABLE = "KLONKY_OPENER";

// False, with the reason logged, for an address it will not pass on (empty, starting with
// "-" where the program would take it for an option, or holding control characters) or a
// program that could not be started. A program that starts and then fails is logged too.
bool Open(std::string_view address);
// The program Open starts: KLONKY_OPENER when set and not empty, else xdg-open.
std::string Program();
// Blocks until every child started so far has ended (for a clean quit and for tests).
void WaitForAll();

}  // namespace ExternalOpener

}  // namespace klonky
