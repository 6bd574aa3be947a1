#include "game/persistence/LocalPrefsInt.h"

#include "engine/store/Store.h"
#include "game/persistence/GameSaveData.h"
#include "engine/core/NumberFormat.h"

namespace klonky {
namespace {
int32_t Wrap(uint32_t bits) { return static_cast<int32_t>(bits); }
int32_t Add(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

std::shared_ptr<LocalPrefsInt> LocalPrefsInt::Make(std::string key, int32_t defaultValue) {
    auto pref = std::make_shared<LocalPrefsInt>(MadeByMake{}, std::move(key), defaultValue);
    pref->Register();
    return pref;
}

LocalPrefsInt::LocalPrefsInt(MadeByMake, std::string key, int32_t defaultValue)
    : BasePref(std::move(key), EntryType::INT), defaultIntValue(defaultValue) {}

int32_t LocalPrefsInt::Value() const {
    intValue = Store::Instance().GetInt(PrefsKey(), defaultIntValue);
    return intValue;
}

void LocalPrefsInt::SetValue(int32_t value) {
    intValue = value;
    Store::Instance().SetInt(PrefsKey(), value);
}

void LocalPrefsInt::Register() { GameSaveData::AddLocalPrefEntry(shared_from_this()); }
void LocalPrefsInt::InitialiseValue() { SetValue(Value()); }
void LocalPrefsInt::PutLocalDataIntoCloudData() { SetValue(Value()); }

LocalPrefsInt& LocalPrefsInt::operator++() {
    SetValue(Add(Value(), 1));
    return *this;
}
LocalPrefsInt& LocalPrefsInt::operator++(int) { return ++*this; }
LocalPrefsInt& LocalPrefsInt::operator--() {
    SetValue(Sub(Value(), 1));
    return *this;
}
LocalPrefsInt& LocalPrefsInt::operator--(int) { return --*this; }

std::string LocalPrefsInt::ToString() const { return std::to_string(Value()); }
std::string LocalPrefsInt::ToString(std::string_view format) const {
    return FormatNumber(Value(), format);
}
int64_t LocalPrefsInt::ToLong() const { return Value(); }

int32_t operator+(const LocalPrefsInt& a, int32_t b) { return Add(a.Value(), b); }
int32_t operator+(int32_t a, const LocalPrefsInt& b) { return Add(a, b.Value()); }
int32_t operator+(const LocalPrefsInt& a, const LocalPrefsInt& b) { return Add(a.Value(), b.Value()); }
int32_t operator-(const LocalPrefsInt& a, int32_t b) { return Sub(a.Value(), b); }
int32_t operator-(int32_t a, const LocalPrefsInt& b) { return Sub(a, b.Value()); }
int32_t operator-(const LocalPrefsInt& a, const LocalPrefsInt& b) { return Sub(a.Value(), b.Value()); }

bool operator==(const LocalPrefsInt& a, const LocalPrefsInt& b) { return a.Value() == b.Value(); }
bool operator==(const LocalPrefsInt& a, int32_t b) { return a.Value() == b; }
std::strong_ordering operator<=>(const LocalPrefsInt& a, const LocalPrefsInt& b) {
    return a.Value() <=> b.Value();
}
std::strong_ordering operator<=>(const LocalPrefsInt& a, int32_t b) { return a.Value() <=> b; }

bool PrefsEqual(const LocalPrefsInt* a, const LocalPrefsInt* b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

}  // namespace klonky
