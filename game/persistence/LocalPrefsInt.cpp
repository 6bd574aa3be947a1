/*
 * Moves the integer between the store and its callers, and builds the operators on top. They fetch
 * through Value() and compute on plain integers; only ++ and -- put the result back, through
 * SetValue.
 */
#include "game/persistence/LocalPrefsInt.h"

#include "engine/core/NumberFormat.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {
// Sums are done on unsigned values because signed overflow is undefined. The cast back wraps, so
// 2147483647 + 1 gives -2147483648.
int32_t Wrap(uint32_t bits) {
    return static_cast<int32_t>(bits);
}
int32_t Add(int32_t a, int32_t b) {
    return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Sub(int32_t a, int32_t b) {
    return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

int32_t LocalPrefsInt::Read(const std::string& key, int32_t fallback) {
    return Store::Instance().GetInt(key, fallback);
}

void LocalPrefsInt::Write(const std::string& key, int32_t value) {
    Store::Instance().SetInt(key, value);
}

LocalPrefsInt& LocalPrefsInt::operator++() {
    // A read followed by a separate write, not one atomic step.
    SetValue(Add(Value(), 1));
    return *this;
}
// With 5 stored, the result of the postfix form already reads as 6, unlike that of a plain
// integer.
LocalPrefsInt& LocalPrefsInt::operator++(int) {
    return ++*this;
}
LocalPrefsInt& LocalPrefsInt::operator--() {
    SetValue(Sub(Value(), 1));
    return *this;
}
LocalPrefsInt& LocalPrefsInt::operator--(int) {
    return --*this;
}

std::string LocalPrefsInt::ToString() const {
    return std::to_string(Value());
}
std::string LocalPrefsInt::ToString(std::string_view format) const {
    return FormatNumber(Value(), format);
}
int64_t LocalPrefsInt::ToLong() const {
    return Value();
}

int32_t operator+(const LocalPrefsInt& a, int32_t b) {
    return Add(a.Value(), b);
}
int32_t operator+(int32_t a, const LocalPrefsInt& b) {
    return Add(a, b.Value());
}
// Each operand is read on its own, so adding a preference to itself reads the store twice.
int32_t operator+(const LocalPrefsInt& a, const LocalPrefsInt& b) {
    return Add(a.Value(), b.Value());
}
int32_t operator-(const LocalPrefsInt& a, int32_t b) {
    return Sub(a.Value(), b);
}
int32_t operator-(int32_t a, const LocalPrefsInt& b) {
    return Sub(a, b.Value());
}
int32_t operator-(const LocalPrefsInt& a, const LocalPrefsInt& b) {
    return Sub(a.Value(), b.Value());
}

bool operator==(const LocalPrefsInt& a, int32_t b) {
    return a.Value() == b;
}
std::strong_ordering operator<=>(const LocalPrefsInt& a, const LocalPrefsInt& b) {
    return a.Value() <=> b.Value();
}
std::strong_ordering operator<=>(const LocalPrefsInt& a, int32_t b) {
    return a.Value() <=> b;
}

}  // namespace klonky
