/*
 * Translates key names, whatever their letter case, into Key values through a fixed table of
 * aliases.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/input/InputEvent.h"

namespace klonky {

// Only the input is lowercased, so table entries must be written in lower case to match. "Esc"
// becomes "esc" and gives Key::Back.
Key InputQueue::KeyFromName(const std::string& name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Scenario writers think of keys by their keyboard or gamepad names: accept both.
    static constexpr std::array<std::pair<const char*, Key>, 21> NAMES = {{
        {"up", Key::Up},
        {"down", Key::Down},
        {"left", Key::Left},
        {"right", Key::Right},
        {"enter", Key::Enter},
        {"return", Key::Enter},
        {"a", Key::Enter},
        {"back", Key::Back},
        {"escape", Key::Back},
        {"esc", Key::Back},
        {"b", Key::Back},
        {"space", Key::Space},
        {"tab", Key::Tab},
        {"f11", Key::F11},
        {"f5", Key::F5},
        {"dpad-up", Key::Up},
        {"dpad-down", Key::Down},
        {"shoulder-left", Key::ShoulderLeft},
        {"lb", Key::ShoulderLeft},
        {"shoulder-right", Key::ShoulderRight},
        {"rb", Key::ShoulderRight},
    }};
    for (const auto& [keyName, key] : NAMES)
        if (lower == keyName) return key;
    // An empty or unlisted name ends here instead of raising an error.
    return Key::Unknown;
}

}  // namespace klonky
