#include "game/persistence/LocalPrefsDateTime.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/persistence/GameSaveData.h"

namespace klonky {

std::shared_ptr<LocalPrefsDateTime> LocalPrefsDateTime::Make(std::string key, DateTime defaultValue) {
    auto pref = std::make_shared<LocalPrefsDateTime>(MadeByMake{}, std::move(key), defaultValue);
    pref->Register();
    return pref;
}

LocalPrefsDateTime::LocalPrefsDateTime(MadeByMake, std::string key, DateTime defaultValue)
    : BasePref(std::move(key), EntryType::DATETIME), defaultDateValue(defaultValue) {}

DateTime LocalPrefsDateTime::Value() const {
    // The default goes through the text form too, so a missing key and a stored default read
    // back alike (whole seconds).
    std::string defaultText = defaultDateValue.ToText();
    std::string text = Store::Instance().GetString(PrefsKey(), defaultText);
    std::optional<DateTime> parsed = DateTime::Parse(text);
    if (!parsed) {
        Log::Warning("Stored date \"" + text + "\" under " + PrefsKey() +
                     " is not a date; using the default");
        parsed = DateTime::Parse(defaultText);
    }
    dateValue = parsed.value_or(DateTime::MinValue());
    return dateValue;
}

void LocalPrefsDateTime::SetValue(DateTime value) {
    dateValue = value;
    Store::Instance().SetString(PrefsKey(), value.ToText());
}

void LocalPrefsDateTime::Register() { GameSaveData::AddLocalPrefEntry(shared_from_this()); }
void LocalPrefsDateTime::InitialiseValue() { SetValue(Value()); }
void LocalPrefsDateTime::PutLocalDataIntoCloudData() { SetValue(Value()); }

bool operator==(const LocalPrefsDateTime& a, const LocalPrefsDateTime& b) {
    return a.Value() == b.Value();
}

}  // namespace klonky
