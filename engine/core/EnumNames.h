#pragma once
// Name <-> value for an enumeration numbered 0..N-1, from one table of names: the spelling
// saves, content files and logs use. Every enumeration that has names keeps them in one.
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace klonky {

template <typename E, size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;

    constexpr std::string_view Name(E value) const {
        auto index = static_cast<size_t>(value);
        return index < N ? names[index] : std::string_view{};
    }
    // For names that go into save keys: a value outside the table is a fault, not a name.
    constexpr std::string_view At(E value) const {
        auto index = static_cast<size_t>(value);
        if (index >= N) throw std::out_of_range("enumeration value without a name");
        return names[index];
    }
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
};

}  // namespace klonky
