#pragma once
// A store key whose hash is worked out once, and which remembers where its row was found. The
// hot readers (a monster's level on every stat, the tutorial flags on every turn, item amounts)
// keep one of these instead of hashing and looking up the same text on every read; it names
// the same row as its text does.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace klonky {

using StoreValue = std::variant<int32_t, float, std::string>;

class StoreKey {
  public:
    explicit StoreKey(std::string name)
        : text(std::move(name)), hash(std::hash<std::string_view>{}(text)) {}

    const std::string& Text() const { return text; }
    // The same hash the store gives the key's text.
    size_t Hash() const { return hash; }

    friend bool operator==(const StoreKey& key, std::string_view other) {
        return key.text == other;
    }

  private:
    friend class Store;
    std::string text;
    size_t hash;
    // The row last found, valid while the store's erase count (its era) is the one recorded:
    // a row stays where it is until something is erased.
    mutable StoreValue* row = nullptr;
    mutable uint64_t rowEra = 0;
};

}  // namespace klonky
