/*
 * Shows one species as a turning model and plays its level-up effect. SetMonster replaces the
 * model and points the portrait at the new one, Update turns it and advances the burst, and Clear
 * takes it away. The burst runs on burstTime, where a negative value means none is playing.
 */
#include "game/collection/MonsterPreview.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/art/MonsterModel.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/collection/StarBurst.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterBreed.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UiKit.h"

namespace klonky {

const FieldList<MonsterPreview>& MonsterPreview::Fields() {
    static const FieldList<MonsterPreview> fields{Ref<&MonsterPreview::monsterHolder>(),
                                                  Ref<&MonsterPreview::portrait>(),
                                                  Ref<&MonsterPreview::starburst>()};
    return fields;
}

MonsterPreview& MonsterPreview::BuildIn(GameObject& box, GameObject& holder) {
    Scene& scene = box.GetScene();
    StarBurst& burst = Ui::Centred(scene, box, "starburst", {100, 100}).AddComponent<StarBurst>();
    burst.SetColor(Color::Rgb(0xffe27a, 220));
    // Neither the burst nor the portrait takes pointer hits, so they do not block what lies
    // beneath them.
    burst.SetRaycastTarget(false);
    burst.gameObject().SetActive(false);
    MonsterPortrait& portrait = Ui::Fill(scene, box, "monster").AddComponent<MonsterPortrait>();
    portrait.Round = false;
    portrait.SetRaycastTarget(false);
    MonsterPreview& preview = box.AddComponent<MonsterPreview>();
    preview.monsterHolder = &holder;
    preview.portrait = &portrait;
    preview.starburst = &burst;
    return preview;
}

// The portrait's pointer is dropped together with the model, or it would go on drawing a destroyed
// object.
void MonsterPreview::Clear() {
    if (model) scene().Destroy(model->gameObject());
    model = nullptr;
    monsterPrefab = nullptr;
    if (portrait) portrait->Model = nullptr;
}

void MonsterPreview::SetMonster(Monster& monsterTemplate) {
    if (starburst) starburst->gameObject().SetActive(false);
    burstTime = -1;
    Clear();
    // Has to follow Clear, which sets it to null. Without a holder the species is still
    // remembered, but no model is made.
    monsterPrefab = &monsterTemplate;
    if (!monsterHolder) return;
    GameObject& body = scene().CreateObject("Model", monsterHolder);
    model = &body.AddComponent<MonsterModel>();
    model->Look = monsterTemplate.Species().Look;
    if (portrait) portrait->Model = model;
}

// The count and the sound do not depend on the burst, so they happen even when no burst widget is
// set. A second level-up during a burst starts it again from scale 0.
void MonsterPreview::LevelUpMonster() {
    ++levelUps;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundClip::LevelUp);
    if (!starburst) return;
    burstTime = 0;
    starburst->Scale = 0;
    starburst->gameObject().SetActive(true);
}

void MonsterPreview::Update() {
    float dt = Time::DeltaTime();
    if (model) {
        // The angle is kept when the monster changes, so a new model carries on from where the
        // last one faced. At 30 degrees a second a full turn takes 12 seconds.
        spin += SPIN_RATE * dt;
        model->transform().SetLocalRotation(glm::angleAxis(glm::radians(spin), glm::vec3(0, 1, 0)));
    }
    if (!starburst || burstTime < 0) return;
    burstTime += BURST_GROWTH * dt;
    // At a growth of 3 a second the burst nears scale 8 after a third of a second, then drops to 5
    // and stays there, still turning, until SetMonster hides it. Halfway, at 0.5, the scale is 4.
    starburst->Scale = burstTime < 1 ? BURST_PEAK * burstTime : BURST_REST;
    starburst->AngleDegrees += StarBurst::TURN_RATE * dt;
}

}  // namespace klonky
