/*
 * Runs the pause overlay's volume slider and its two ways out. Moving the slider changes only the
 * master volume; the value reaches SaveData in Close or Abandon. OnEnable loads the stored volume
 * and picks the wording each time the overlay shows.
 */
#include "game/battle/hud/PauseScreen.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattleScreen.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<PauseScreen>& PauseScreen::Fields() {
    static const FieldList<PauseScreen> fields{Ref<&PauseScreen::volumeSlider>(),
                                               Ref<&PauseScreen::battleScreen>(),
                                               Ref<&PauseScreen::abandonText>()};
    return fields;
}

void PauseScreen::Awake() {
    if (!volumeSlider) return;
    // The subscription is held in a member and made once here, not in OnEnable, which runs at
    // every showing.
    volumeChanged = volumeSlider->ValueChanged.Subscribe([](float volume) {
        if (AudioDevice* audio = AudioDevice::Instance()) audio->SetMasterVolume(volume);
    });
}

void PauseScreen::OnEnable() {
    // Set without notifying, so that opening the overlay does not run the volume handler.
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(SaveData::Volume());
    // With no battle screen linked, the overlay takes its ordinary battle form.
    bool gauntlett = battleScreen && battleScreen->Gauntlett();
    // The gauntlet form forgets any tournament.
    if (gauntlett) tournament = nullptr;
    if (abandonText) abandonText->SetText(gauntlett ? "END RUN" : "QUIT BATTLE");
}

void PauseScreen::Close() {
    if (volumeSlider) SaveData::SetVolume(volumeSlider->Value());
    gameObject().SetActive(false);
    // The battle keeps its own record of the overlay: the back key's toggle puts it right.
    if (battleScreen && battleScreen->PauseScreenShown()) battleScreen->BackPressed();
}

// Unlike Close, this does not toggle the battle's pause record; it hands over to AbandonBattle
// once the volume is stored.
void PauseScreen::Abandon() {
    if (volumeSlider) SaveData::SetVolume(volumeSlider->Value());
    gameObject().SetActive(false);
    if (battleScreen) battleScreen->AbandonBattle();
}

}  // namespace klonky
