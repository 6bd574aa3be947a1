/*
 * Keeps a flag as an integer in the store.
 */
#include "game/persistence/LocalPrefsBool.h"

#include "engine/store/Store.h"

namespace klonky {

bool LocalPrefsBool::Read(const std::string& key, bool fallback) {
    // The fallback counts only when the key is absent; a stored 2 reads as false even if the
    // default is true.
    return Store::Instance().GetInt(key, fallback ? 1 : 0) == 1;
}

void LocalPrefsBool::Write(const std::string& key, bool value) {
    Store::Instance().SetInt(key, value ? 1 : 0);
}

std::string LocalPrefsBool::ToString() const {
    return Value() ? "True" : "False";
}

bool operator==(const LocalPrefsBool& a, bool b) {
    return a.Value() == b;
}

}  // namespace klonky
