#include "game/persistence/LocalPrefsDateTime.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace klonky {

DateTime LocalPrefsDateTime::Read(const std::string& key, DateTime fallback) {
    // The default goes through the text form too, so a missing key and a stored default read
    // back alike (whole seconds).
    std::string defaultText = fallback.ToText();
    std::string text = Store::Instance().GetString(key, defaultText);
    std::optional<DateTime> parsed = DateTime::Parse(text);
    if (!parsed) {
        Log::Warning("Stored date \"" + text + "\" under " + key +
                     " is not a date; using the default");
        parsed = DateTime::Parse(defaultText);
    }
    return parsed.value_or(DateTime::MinValue());
}

void LocalPrefsDateTime::Write(const std::string& key, DateTime value) {
    Store::Instance().SetString(key, value.ToText());
}

}  // namespace klonky
