#include "engine/audio/Sounds.h"

namespace klonky {
namespace {
constexpr std::array<std::string_view, SOUND_CLIP_COUNT> CLIP_NAMES = {
    "button-click", "negative", "hit", "hit-heavy", "hit-slap", "critical-hit", "miss", "heal",
    "status", "buff-up", "buff-down", "stun", "faint", "coin", "level-up", "egg-crack",
    "building-smash", "whoosh", "rampage-charge", "firework", "squash", "error",
};
constexpr std::array<std::string_view, MUSIC_TRACK_COUNT> TRACK_NAMES = {"menu", "battle", "revive"};
}  // namespace

std::string_view ClipName(SoundClip clip) { return CLIP_NAMES[static_cast<size_t>(clip)]; }

std::optional<SoundClip> ClipFromName(std::string_view name) {
    for (size_t i = 0; i < CLIP_NAMES.size(); ++i)
        if (CLIP_NAMES[i] == name) return static_cast<SoundClip>(i);
    return std::nullopt;
}

std::string_view TrackName(MusicTrack track) { return TRACK_NAMES[static_cast<size_t>(track)]; }

}  // namespace klonky
