/*
 * Turns a monster's state names, speed and colour into a moving, glowing model. LoadModel builds
 * the model, and until then most calls do nothing or return empty. Play starts the timers for
 * flash, hold and lunge, and Update runs them down and writes the results to the model each frame.
 * Animation events from the model go out again as AttackEvent.
 */
#include "game/monsters/view/MonsterModelView.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/art/MonsterModel.h"
#include "game/monsters/Monster.h"

namespace klonky {

const FieldList<MonsterModelView>& MonsterModelView::Fields() {
    static const FieldList<MonsterModelView> fields{Field<&MonsterModelView::Look>()};
    return fields;
}

// A template that already has a view keeps it, with the Look it was given first.
MonsterModelView& MonsterModelView::AddTo(Monster& monsterTemplate) {
    if (auto* view = monsterTemplate.gameObject().GetComponent<MonsterModelView>()) return *view;
    return monsterTemplate.gameObject().AddComponent<MonsterModelView>(
        monsterTemplate.Species().Look);
}

void MonsterModelView::LoadModel(std::string_view /*path*/) {
    // A second call keeps the model and its single subscription, so no blow is reported twice.
    if (model) return;
    // The record's object faces away from its opponent: the model stands turned round on it.
    GameObject& body = scene().CreateObject("Model", &gameObject());
    body.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    model = &body.AddComponent<MonsterModel>();
    model->Look = Look;
    model->InstantiateMaterial();
    // Animation events with other names are ignored.
    events = model->Animator().AnimationEvent.Subscribe([this](const std::string& name) {
        if (name == MonsterModel::RIGHT_ATTACK)
            AttackEvent.Invoke(AttackAnimationEvent::RightAttack);
        else if (name == MonsterModel::LEFT_ATTACK)
            AttackEvent.Invoke(AttackAnimationEvent::LeftAttack);
        else if (name == MonsterModel::LEFT_FOOT_ATTACK)
            AttackEvent.Invoke(AttackAnimationEvent::LeftFootAttack);
        else if (name == MonsterModel::BOTH_HANDS_ATTACK)
            AttackEvent.Invoke(AttackAnimationEvent::BothHandsAttack);
        else if (name == MonsterModel::MOUTH_ATTACK)
            AttackEvent.Invoke(AttackAnimationEvent::MouthAttack);
    });
}

void MonsterModelView::Start() {
    // The anchor belongs to the record's object and not to the model, so it stays in place during
    // a lunge.
    if (GameObject* target = gameObject().Child("CameraTarget"))
        target->GetTransform().SetLocalPosition({0.0f, Look.Height * 0.55f, 0.0f});
}

AnimationController* MonsterModelView::Animator() const {
    return model ? &model->Animator() : nullptr;
}

void MonsterModelView::Play(std::string_view state) {
    if (AnimationController* a = Animator()) a->Play(std::string(state));
    if (state == MonsterModel::HIT_ONCE || state == MonsterModel::FALL_DOWN ||
        state == MonsterModel::RAMPAGE_HIT) {
        // The glow is applied at once, so the flash shows without waiting for the next Update.
        flashLeft = FLASH_TIME;
        ApplyGlow();
        // The attacker freezes mid-blow with its target.
        std::vector<MonsterModelView*> views;
        for (const auto& root : scene().Roots()) root->GetComponentsInChildren(views);
        for (MonsterModelView* view : views) view->Hold();
    } else if (state.starts_with("Attack") || state == MonsterModel::ROAR ||
               state == MonsterModel::RAMPAGE) {
        // Zero starts the lunge from the beginning, even if one is already under way.
        lungeTime = 0.0f;
    }
}

void MonsterModelView::Hold() {
    holdLeft = HOLD_TIME;
    ApplySpeed();
}

void MonsterModelView::SetAnimationSpeed(float value) {
    speed = value;
    ApplySpeed();
}

void MonsterModelView::ApplySpeed() {
    // A hold wins over the requested speed. A speed set during a hold is only stored, and takes
    // effect when Update ends the hold and calls this again.
    if (AnimationController* a = Animator()) a->SetSpeed(holdLeft > 0.0f ? 0.0f : speed);
}

float MonsterModelView::LungeOffset() const {
    if (lungeTime < 0.0f) return 0.0f;
    // With a Height of 2 the reach is 0.7. Halfway out, at 0.09 seconds, the offset is 0.7 * 0.75
    // = 0.525; halfway back, at 0.34 seconds, it is 0.35. Both curves give the full reach at 0.18
    // seconds, so the model does not jump between them.
    float reach = LUNGE_REACH * Look.Height;
    if (lungeTime < LUNGE_OUT) {
        float t = lungeTime / LUNGE_OUT;
        return reach * (1.0f - (1.0f - t) * (1.0f - t));
    }
    float t = std::min((lungeTime - LUNGE_OUT) / LUNGE_BACK, 1.0f);
    return reach * (1.0f - t * t * (3.0f - 2.0f * t));
}

void MonsterModelView::Update() {
    float dt = Time::DeltaTime();
    if (holdLeft > 0.0f) {
        holdLeft -= dt;
        // The pose runs again at the stored speed; the lunge moves on from the next frame.
        if (holdLeft <= 0.0f) ApplySpeed();
        // The lunge holds too, so the blow stays where it landed.
    } else if (lungeTime >= 0.0f) {
        lungeTime += dt;
        // After half a second in all, the lunge returns to its idle value of -1.
        if (lungeTime >= LUNGE_OUT + LUNGE_BACK) lungeTime = -1.0f;
    }
    if (flashLeft > 0.0f) {
        flashLeft = std::max(flashLeft - dt, 0.0f);
        // Also runs on the frame where the flash reaches 0, which takes the last white off the
        // model.
        ApplyGlow();
    }
    // The model faces the opponent along the record's -z.
    if (model) model->transform().SetLocalPosition({0.0f, 0.0f, -LungeOffset()});
    UpdateMood();
}

void MonsterModelView::UpdateMood() {
    if (!model) return;
    const Monster* monster = gameObject().GetComponent<Monster>();
    if (!monster) return;
    using Face = MonsterModel::Face;
    // The order sets the priority: a monster both asleep and stunned shows the sleeping face, and
    // either one hides the rampage face.
    if (monster->IsAsleep())
        model->Mood = Face::Sleep;
    else if (monster->IsStunned())
        model->Mood = Face::Stun;
    else
        model->Mood = monster->RampageGlowing() ? Face::Rampage : Face::Normal;
}

void MonsterModelView::SetAnimatorEnabled(bool on) {
    if (AnimationController* a = Animator()) a->SetEnabled(on);
}

void MonsterModelView::SetFlag(std::string_view name, bool value) {
    if (AnimationController* a = Animator()) a->SetBool(std::string(name), value);
}

// White leaves the monster as drawn; any other colour glows over it, the further from white
// the stronger, so a red glow reads as red on a blue monster too.
void MonsterModelView::SetMaterialColor(Color c) {
    color = c;
    ApplyGlow();
}

// A hit's white flash shows over any glow, then gives way to it.
void MonsterModelView::ApplyGlow() {
    if (!model) return;
    Color c = color;
    // The lowest channel measures the distance from white. For the colour 120, 220, 60 the
    // strength is 0.65 * 195 / 255, about 0.5, which gives an alpha of 127; pure white gives 0.
    // The colour's own alpha plays no part.
    int lowest = std::min({c.r, c.g, c.b});
    float strength = GLOW_STRENGTH * static_cast<float>(255 - lowest) / 255.0f;
    Color glow{c.r, c.g, c.b, static_cast<uint8_t>(strength * 255.0f + 0.5f)};
    if (flashLeft > 0.0f) {
        // Falls from 0.9 to 0 as the time runs out; halfway through it is 0.45.
        float flash = FLASH_STRENGTH * flashLeft / FLASH_TIME;
        glow = Color::Lerp(glow, Color::Rgb(0xffffff), flash);
        // The larger alpha is kept, so the flash shows on a monster with no glow and never weakens
        // a strong one.
        glow.a = static_cast<uint8_t>(std::max(static_cast<float>(glow.a), flash * 255.0f) + 0.5f);
    }
    model->GetMaterial().Glow = glow;
}

void MonsterModelView::InstantiateMaterials() {
    if (!model) return;
    model->InstantiateMaterial();
    // The new material starts from white, dropping any earlier tint.
    SetMaterialColor(Color{});
}

std::optional<glm::vec3> MonsterModelView::MouthAttachPoint() const {
    if (!model) return std::nullopt;
    const Transform& t = model->transform();
    // The scale counts, so a model shown at double size has its mouth twice as high. Height 2 at
    // scale 1 puts the point 1.24 up and 0.6 forward. It starts from the model's position and so
    // moves with the lunge.
    float height = Look.Height * t.LocalScale().y;
    return t.Position() + glm::vec3(0, height * 0.62f, 0) + t.Forward() * (height * 0.3f);
}

std::optional<glm::vec3> MonsterModelView::HeadPoint() const {
    if (!model) return std::nullopt;
    const Transform& t = model->transform();
    return t.Position() + glm::vec3(0, Look.Height * t.LocalScale().y * 0.95f, 0);
}

}  // namespace klonky
