/*
 * Puts a chosen species on the egg stage where the egg would stand. SetMonsterInfo has to come
 * first, because Show builds its preview from the stored species and skips it when there is none.
 * Update then turns the preview each frame, until DestroyPreview removes it as the hatching view
 * opens or the overlay hides.
 */
#include "game/hatching/HatchPanelMonsterSelect.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/art/MonsterModel.h"
#include "game/hatching/HatchMonsterScreen.h"
#include "game/monsters/Monster.h"

namespace klonky {

const FieldList<HatchPanelMonsterSelect>& HatchPanelMonsterSelect::Fields() {
    static const FieldList<HatchPanelMonsterSelect> fields{};
    return fields;
}

void HatchPanelMonsterSelect::SetMonsterInfo(Monster& monster) {
    previewed = &monster;
    nameText = monster.CharacterName();
    rarityText = std::string(RarityName(monster.CharacterRarity()));
    statsText = Monster::GetHiddenStats();
}

void HatchPanelMonsterSelect::Show(bool forceFreeHatch) {
    // The base goes first: the check below reads whether it left the hatching view active.
    HatchPanel::Show(forceFreeHatch);
    // On the egg choice the species itself stands where the egg would.
    if (!previewed || !previewWorld || hatchMonsterScreen->gameObject().ActiveSelf()) return;
    // Without this, a second Show before hiding would leave the earlier model on the stage.
    DestroyPreview();
    Scene& scene = gameObject().GetScene();
    previewWorld->SetActive(true);
    preview = &scene.CreateObject("Preview", previewWorld);
    GameObject& model = scene.CreateObject(previewed->CharacterName(), preview);
    model.AddComponent<MonsterModel>().Look = previewed->Species().Look;
    preview->GetTransform().SetLocalScale(glm::vec3(previewed->Species().HatchScale * 0.8f));
    turn = 0.0f;
    EggSceneShown.Invoke(true);
}

void HatchPanelMonsterSelect::Update() {
    if (!preview) return;
    // The wrap keeps the angle below 360: at 359, a 0.05 s frame adds 2 degrees and leaves 1.
    turn = std::fmod(turn + PREVIEW_DEGREES_PER_SECOND * Time::DeltaTime(), 360.0f);
    preview->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(180.0f + turn), glm::vec3(0, 1, 0)));
}

void HatchPanelMonsterSelect::DestroyPreview() {
    if (!preview) return;
    gameObject().GetScene().Destroy(*preview);
    preview = nullptr;
}

void HatchPanelMonsterSelect::OnHidden() {
    DestroyPreview();
    if (previewWorld) previewWorld->SetActive(false);
    if (RefreshMonsterSelectScroll) RefreshMonsterSelectScroll();
}

}  // namespace klonky
