#include "game/persistence/LocalPrefsBool.h"

#include "engine/store/Store.h"
#include "game/persistence/GameSaveData.h"

namespace klonky {

std::shared_ptr<LocalPrefsBool> LocalPrefsBool::Make(std::string key, bool defaultValue) {
    auto pref = std::make_shared<LocalPrefsBool>(MadeByMake{}, std::move(key), defaultValue);
    pref->Register();
    return pref;
}

LocalPrefsBool::LocalPrefsBool(MadeByMake, std::string key, bool defaultValue)
    : BasePref(std::move(key), EntryType::BOOL), defaultBoolValue(defaultValue) {}

bool LocalPrefsBool::Value() const {
    boolValue = Store::Instance().GetInt(PrefsKey(), defaultBoolValue ? 1 : 0) == 1;
    return boolValue;
}

void LocalPrefsBool::SetValue(bool value) {
    boolValue = value;
    Store::Instance().SetInt(PrefsKey(), value ? 1 : 0);
}

void LocalPrefsBool::Register() { GameSaveData::AddLocalPrefEntry(shared_from_this()); }
void LocalPrefsBool::InitialiseValue() { SetValue(Value()); }
void LocalPrefsBool::PutLocalDataIntoCloudData() { SetValue(Value()); }

std::string LocalPrefsBool::ToString() const { return Value() ? "True" : "False"; }

bool operator==(const LocalPrefsBool& a, const LocalPrefsBool& b) { return a.Value() == b.Value(); }
bool operator==(const LocalPrefsBool& a, bool b) { return a.Value() == b; }

bool PrefsEqual(const LocalPrefsBool* a, const LocalPrefsBool* b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

}  // namespace klonky
