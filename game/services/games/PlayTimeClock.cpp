/*
 * Gathers frame times in a fraction and moves the whole seconds into the stored total, so that
 * frames shorter than a second still add up.
 */
#include "game/services/games/PlayTimeClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<PlayTimeClock>& PlayTimeClock::Fields() {
    static const FieldList<PlayTimeClock> fields{Field<&PlayTimeClock::unstored>()};
    return fields;
}

void PlayTimeClock::Update() {
    unstored += Time::DeltaTime();
    if (unstored < 1.0) return;
    auto whole = static_cast<int64_t>(unstored);
    unstored -= static_cast<double>(whole);
    // Summed in 64 bits, so a total at the 32-bit maximum stays there instead of overflowing.
    int64_t total = int64_t{SaveData::totalPlayTime->Value()} + whole;
    SaveData::totalPlayTime->SetValue(
        static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
}

}  // namespace klonky
