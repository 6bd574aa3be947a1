#pragma once
// The game's sounds by name: one-shot clips and the three music loops, all synthesized at
// start-up. Names ("hit", "menu") are how scripts, logs and content refer to them.
#include <array>
#include <optional>
#include <string_view>

namespace klonky {

enum class SoundClip {
    ButtonClick,
    Negative,
    Hit,
    HitHeavy,
    HitSlap,
    CriticalHit,
    Miss,
    Heal,
    Status,
    BuffUp,
    BuffDown,
    Stun,
    Faint,
    Coin,
    LevelUp,
    EggCrack,
    BuildingSmash,
    Whoosh,
    RampageCharge,
    Firework,
    Squash,
    Victory,
    Defeat,
    Candy,
    Error,
};
inline constexpr int SOUND_CLIP_COUNT = static_cast<int>(SoundClip::Error) + 1;

enum class MusicTrack { Menu, Battle, Revive };
inline constexpr int MUSIC_TRACK_COUNT = 3;

std::string_view ClipName(SoundClip clip);
std::optional<SoundClip> ClipFromName(std::string_view name);
std::string_view TrackName(MusicTrack track);

// Every clip, in enum order.
constexpr std::array<SoundClip, SOUND_CLIP_COUNT> AllClips() {
    std::array<SoundClip, SOUND_CLIP_COUNT> all{};
    for (int i = 0; i < SOUND_CLIP_COUNT; ++i)
        all[static_cast<size_t>(i)] = static_cast<SoundClip>(i);
    return all;
}

}  // namespace klonky
