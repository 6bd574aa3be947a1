#pragma once
// A store key whose hash is worked out once. The hot readers (a monster's level on every stat,
// the tutorial flags on every turn, item amounts) keep one of these instead of hashing the
// same text on every read; it names the same row as its text does.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace klonky {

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
    std::string text;
    size_t hash;
};

}  // namespace klonky
