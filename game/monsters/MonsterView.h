#pragma once
// What the monster record asks of its drawing: the model with its named animation states,
// playback speed and flags, the surface colour that flashes and glows, and the attack events
// of its animations. The world's monster model implements it; NullMonsterView stands in when
// nothing is drawn (headless runs, tests) and remembers what it was asked.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"

namespace klonky {

// Animation events that shake the camera when a blow lands.
enum class AttackAnimationEvent {
    LeftAttack,
    RightAttack,
    LeftFootAttack,
    BothHandsAttack,
    MouthAttack
};

// A copied view starts with no listeners of its own: the views declare their fields.
class MonsterView : public Component {
  public:
    // Builds the model from its resource; called once per instance, on first need.
    virtual void LoadModel(std::string_view path) = 0;
    // Plays an animation state from its start.
    virtual void Play(std::string_view state) = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual void SetAnimatorEnabled(bool enabled) = 0;
    virtual void SetFlag(std::string_view name, bool value) = 0;

    virtual bool HasMaterial() const = 0;
    virtual Color MaterialColor() const = 0;
    virtual void SetMaterialColor(Color color) = 0;
    // Gives every part its own material, tinted white, so flashes touch only this monster.
    virtual void InstantiateMaterials() = 0;

    // Where mouth-fired effects start, when the model has such a marker.
    virtual std::optional<glm::vec3> MouthAttachPoint() const = 0;

    // Raised by the model's animations at the moment a blow lands.
    Event<AttackAnimationEvent> AttackEvent;
};

class NullMonsterView : public Behaviour<NullMonsterView, MonsterView> {
  public:
    // What it was asked is not copied.
    static const FieldList<NullMonsterView>& Fields() {
        static const FieldList<NullMonsterView> fields{Field<&NullMonsterView::color>(),
                                                       Field<&NullMonsterView::hasMaterial>()};
        return fields;
    }

    void LoadModel(std::string_view path) override { LoadedPaths.emplace_back(path); }
    void Play(std::string_view state) override { Played.emplace_back(state); }
    void SetAnimationSpeed(float s) override { Speed = s; }
    void SetAnimatorEnabled(bool e) override { AnimatorEnabled = e; }
    void SetFlag(std::string_view name, bool value) override {
        Flags.emplace_back(std::string(name) + (value ? "=1" : "=0"));
    }
    bool HasMaterial() const override { return hasMaterial; }
    Color MaterialColor() const override { return color; }
    void SetMaterialColor(Color c) override { color = c; }
    void InstantiateMaterials() override {
        hasMaterial = true;
        color = Color{};
        ++MaterialCopies;
    }
    std::optional<glm::vec3> MouthAttachPoint() const override { return std::nullopt; }

    // A drawn monster has a material from the start; tests may give one to a null view too.
    void SetHasMaterial(bool value) { hasMaterial = value; }
    // Back to a new view's state, for a monster reused in another battle; the lists keep
    // their room.
    void Reset() {
        LoadedPaths.clear();
        Played.clear();
        Flags.clear();
        Speed = 1.0f;
        AnimatorEnabled = true;
        MaterialCopies = 0;
        color = Color{};
        hasMaterial = false;
    }

    std::vector<std::string> LoadedPaths;
    std::vector<std::string> Played;
    std::vector<std::string> Flags;
    float Speed = 1.0f;
    bool AnimatorEnabled = true;
    int MaterialCopies = 0;

  private:
    Color color{};
    bool hasMaterial = false;
};

}  // namespace klonky
