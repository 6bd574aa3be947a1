#pragma once
// The support e-mail the settings screen opens: a mailto address whose body leaves seven
// empty lines for the player to write in, above the machine's details.
#include <string>
#include <string_view>

namespace klonky {

struct DeviceDescription {
    std::string model;  // the hardware name, e.g. "x86_64"
    std::string os;     // the system's name and release, e.g. "Linux 6.1.0"
};

// This machine, as the kernel names it.
DeviceDescription ThisDevice();

// Form escaping of the UTF-8 bytes (letters, digits and "-_.*" kept, a space as "+", every
// other byte as %XX), then every "+" as "%20" so that mail clients keep the spaces.
std::string MyEscapeURL(std::string_view text);

std::string ContactEmailAddress(std::string_view supportAddress, const DeviceDescription& device,
                                std::string_view version);

}  // namespace klonky
