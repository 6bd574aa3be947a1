/*
 * Keeps a text in the store, and joins or compares it through Value().
 */
#include "game/persistence/LocalPrefsString.h"

#include "engine/store/Store.h"

namespace klonky {

std::string LocalPrefsString::Read(const std::string& key, const std::string& fallback) {
    return Store::Instance().GetString(key, fallback);
}

void LocalPrefsString::Write(const std::string& key, std::string_view value) {
    Store::Instance().SetString(key, value);
}

LocalPrefsString& operator+(LocalPrefsString& left, std::string_view right) {
    std::string joined(right);  // copied first: `right` may view this preference's own text
    // The stored text goes in front, so "ab" + "cd" stores "abcd".
    joined.insert(0, left.Value());
    left.SetValue(joined);
    return left;
}

// The result of right.Value() outlives the call, so the view stays valid. Given the same
// preference twice, "ab" becomes "abab".
LocalPrefsString& operator+(LocalPrefsString& left, const LocalPrefsString& right) {
    return left + std::string_view(right.Value());
}

bool operator==(const LocalPrefsString& a, std::string_view b) {
    return a.Value() == b;
}

}  // namespace klonky
