#pragma once
// game/monsters/view: monsters as the player sees them. MonsterModelView draws a monster with
// its species' look and animation states, turns its surface colour into flashes and the glow,
// lunges at its opponent when it attacks, flashes white and holds its pose for a moment when
// hit, and reports its blows; StatusVisual draws the status effects over it. All of that is
// looks only: what the battle waits for runs on its own clock.
#include <string>

#include "game/art/MonsterLook.h"
#include "game/monsters/MonsterView.h"

namespace klonky {

class AnimationController;
class Monster;
class MonsterModel;

class MonsterModelView : public Behaviour<MonsterModelView, MonsterView> {
  public:
    // How much of the surface colour shows over the monster's own colours at full strength.
    static constexpr float GLOW_STRENGTH = 0.65f;
    // The white flash of a hit, fading over its time.
    static constexpr float FLASH_TIME = 0.14f, FLASH_STRENGTH = 0.9f;
    // The hold on impact: every monster's pose stops for a moment, so the blow reads.
    static constexpr float HOLD_TIME = 0.07f;
    // The lunge at the opponent: out fast, back slower, its reach in the monster's heights.
    static constexpr float LUNGE_OUT = 0.18f, LUNGE_BACK = 0.32f, LUNGE_REACH = 0.35f;

    MonsterModelView() = default;
    explicit MonsterModelView(MonsterLook look) : Look(look) {}
    static const FieldList<MonsterModelView>& Fields();

    // Gives a species' template its drawing (call before the first copy is made).
    static MonsterModelView& AddTo(Monster& monsterTemplate);

    // The camera's anchor goes to the drawn model's chest, where close-ups look.
    void Start() override;
    // Flash, hold and lunge; and the face between animations follows the monster's
    // statuses: asleep, stunned.
    void Update() override;
    void LoadModel(std::string_view path) override;
    void Play(std::string_view state) override;
    void SetAnimationSpeed(float speed) override;
    void SetAnimatorEnabled(bool enabled) override;
    void SetFlag(std::string_view name, bool value) override;
    bool HasMaterial() const override { return model != nullptr; }
    Color MaterialColor() const override { return color; }
    void SetMaterialColor(Color c) override;
    void InstantiateMaterials() override;
    std::optional<glm::vec3> MouthAttachPoint() const override;
    // The top of the drawn monster, where its damage numbers show.
    std::optional<glm::vec3> HeadPoint() const;

    MonsterModel* Model() const { return model; }
    AnimationController* Animator() const;
    float FlashLeft() const { return flashLeft; }
    float HoldLeft() const { return holdLeft; }
    // How far the model stands out towards its opponent (world units).
    float LungeOffset() const;

    MonsterLook Look;

  private:
    void UpdateMood();
    void ApplyGlow();
    void Hold();
    void ApplySpeed();

    MonsterModel* model = nullptr;
    Color color{};
    Subscription events;
    float speed = 1.0f;  // as the monster asked, whatever a hold does
    float flashLeft = 0.0f;
    float holdLeft = 0.0f;
    float lungeTime = -1.0f;  // < 0: not lunging
};

}  // namespace klonky
