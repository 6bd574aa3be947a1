#include "game/persistence/LocalPrefsString.h"

#include "engine/store/Store.h"
#include "game/persistence/GameSaveData.h"

namespace klonky {

std::shared_ptr<LocalPrefsString> LocalPrefsString::Make(std::string key, std::string defaultValue) {
    auto pref =
        std::make_shared<LocalPrefsString>(MadeByMake{}, std::move(key), std::move(defaultValue));
    pref->Register();
    return pref;
}

LocalPrefsString::LocalPrefsString(MadeByMake, std::string key, std::string defaultValue)
    : BasePref(std::move(key), EntryType::STRING), defaultStringValue(std::move(defaultValue)) {}

std::string LocalPrefsString::Value() const {
    stringValue = Store::Instance().GetString(PrefsKey(), defaultStringValue);
    return stringValue;
}

void LocalPrefsString::SetValue(std::string_view value) {
    stringValue = value;
    Store::Instance().SetString(PrefsKey(), value);
}

void LocalPrefsString::Register() { GameSaveData::AddLocalPrefEntry(shared_from_this()); }
void LocalPrefsString::InitialiseValue() { SetValue(Value()); }
void LocalPrefsString::PutLocalDataIntoCloudData() { SetValue(Value()); }

LocalPrefsString& operator+(LocalPrefsString& left, std::string_view right) {
    std::string joined(right);  // copied first: `right` may view this preference's own text
    joined.insert(0, left.Value());
    left.SetValue(joined);
    return left;
}

LocalPrefsString& operator+(LocalPrefsString& left, const LocalPrefsString& right) {
    return left + std::string_view(right.Value());
}

bool operator==(const LocalPrefsString& a, const LocalPrefsString& b) {
    return a.Value() == b.Value();
}
bool operator==(const LocalPrefsString& a, std::string_view b) { return a.Value() == b; }

bool PrefsEqual(const LocalPrefsString* a, const LocalPrefsString* b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

}  // namespace klonky
