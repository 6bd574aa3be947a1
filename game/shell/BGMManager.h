#pragma once
// The background music: one of three looping tracks, cross-faded over a second when the
// screen or the battle state asks for another. The scene's one BGMManager registers itself.
#include <array>

#include "engine/audio/Sounds.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Singleton.h"

namespace klonky {

class BGMManager : public Behaviour<BGMManager> {
  public:
    enum class BGM { MENU = 0, BATTLE = 1, REVIVE = 2, NONE = 3 };

    static const FieldList<BGMManager>& Fields();
    ~BGMManager() override;

    void Awake() override;
    void OnDestroy() override;

    static BGMManager* Instance() { return Singleton<BGMManager>::Registered(); }

    BGM CurrentBGM() const { return currentBGM; }
    // Fades the current track out and the new one in, both over FADE_TIME; the same track
    // again changes nothing.
    void SwitchBGM(BGM newBGM);

    static constexpr float FADE_TIME = 1.0f;

  private:
    static MusicTrack TrackOf(BGM bgm);
    Routine FadeIn(MusicTrack track);
    Routine FadeOut(MusicTrack track);
    // A new fade of a track replaces one still running on it, so a fade-out that is overtaken
    // by a fade-in can no longer pause the track at its end.
    void StartFade(MusicTrack track, Routine fade);
    BGM currentBGM = BGM::NONE;
    std::array<RoutineHandle, MUSIC_TRACK_COUNT> fades{};
};

}  // namespace klonky
