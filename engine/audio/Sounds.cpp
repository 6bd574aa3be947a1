/*
 * Maps clips and tracks to their text names, and clip names back to clips, through two constant
 * tables.
 */
#include "engine/audio/Sounds.h"

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {
// Entries follow the declaration order of SoundClip, so a clip added or moved in the enum needs
// the same change here.
constexpr EnumNames<SoundClip, SOUND_CLIP_COUNT> CLIP_NAMES{{
    "button-click", "negative",       "hit",    "hit-heavy",      "hit-slap",
    "critical-hit", "miss",           "heal",   "status",         "buff-up",
    "buff-down",    "stun",           "faint",  "coin",           "level-up",
    "egg-crack",    "building-smash", "whoosh", "rampage-charge", "firework",
    "squash",       "victory",        "defeat", "candy",          "error",
}};
constexpr EnumNames<MusicTrack, MUSIC_TRACK_COUNT> TRACK_NAMES{{"menu", "battle", "revive"}};
}  // namespace

std::string_view ClipName(SoundClip clip) {
    return CLIP_NAMES.Name(clip);
}

std::optional<SoundClip> ClipFromName(std::string_view name) {
    return CLIP_NAMES.Parse(name);
}

std::string_view TrackName(MusicTrack track) {
    return TRACK_NAMES.Name(track);
}

}  // namespace klonky
