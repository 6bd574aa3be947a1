#pragma once
// Name <-> value for the enumerations that content files spell out by member name.
#include <array>
#include <optional>
#include <string_view>

namespace klonky {

template <typename E, size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;

    constexpr std::string_view Name(E value) const {
        auto index = static_cast<size_t>(value);
        return index < N ? names[index] : std::string_view{};
    }
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
};

}  // namespace klonky
