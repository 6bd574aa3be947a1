#pragma once
// The hatch overlay as the collection opens it on a species the player does not own yet: the
// species turns on the egg stage with its name, rarity and hidden stats, over the same choice
// as the hatch overlay. Hiding it tells the collection to refresh its list.
#include <functional>
#include <string>

#include "game/hatching/HatchPanel.h"

namespace klonky {

class GameObject;

class HatchPanelMonsterSelect : public Behaviour<HatchPanelMonsterSelect, HatchPanel> {
  public:
    static constexpr float PREVIEW_DEGREES_PER_SECOND = 40.0f;

    static const FieldList<HatchPanelMonsterSelect>& Fields();

    void SetMonsterInfo(Monster& monster);
    void Show(bool forceFreeHatch) override;
    void Update() override;

    Monster* Previewed() const { return previewed; }
    GameObject* Preview() const { return preview; }
    std::string nameText, rarityText, statsText;
    // Where the preview stands (the egg scene's world) and what to refresh once hidden.
    GameObject* previewWorld = nullptr;
    std::function<void()> RefreshMonsterSelectScroll;

  protected:
    void BeforeHatchView() override { DestroyPreview(); }
    void OnHidden() override;

  private:
    void DestroyPreview();

    Monster* previewed = nullptr;
    GameObject* preview = nullptr;
    float turn = 0.0f;
};

}  // namespace klonky
