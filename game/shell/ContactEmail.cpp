/*
 * Builds the mailto link in one pass: ContactEmailAddress joins the device's details and the
 * version into a plain body, then runs subject and body through MyEscapeURL. ThisDevice supplies
 * the details from uname.
 */
#include "game/shell/ContactEmail.h"

#include <sys/utsname.h>

namespace klonky {
namespace {

constexpr std::string_view SUBJECT = "What I think of KlonkyBattles";

// Explicit ASCII ranges keep the result independent of the locale, and bytes of 0x80 and above
// fail every test.
bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '*';
}

}  // namespace

DeviceDescription ThisDevice() {
    utsname names{};
    // If uname fails, the link can still be built, with "unknown" for both details.
    if (uname(&names) != 0) return {"unknown", "unknown"};
    return {names.machine, std::string(names.sysname) + " " + names.release};
}

std::string MyEscapeURL(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // Unsigned, so that c >> 4 stays within 0 to 15 as an index: the bytes C3 A9 of "é" become
    // "%C3%A9", and a newline "%0A".
    for (unsigned char c : text) {
        if (KeptAsIs(c)) {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += "%20";  // the form's "+", replaced at once
        } else {
            escaped += '%';
            escaped += HEX[c >> 4];
            escaped += HEX[c & 0xF];
        }
    }
    return escaped;
}

std::string ContactEmailAddress(std::string_view supportAddress, const DeviceDescription& device,
                                std::string_view version) {
    std::string body = "\n\n\n\n\n\n\nmodel:" + device.model + "\nversion:" + std::string(version) +
                       "\nos:" + device.os;
    return "mailto:" + std::string(supportAddress) + "?subject=" + MyEscapeURL(SUBJECT) +
           "&body=" + MyEscapeURL(body);
}

}  // namespace klonky
