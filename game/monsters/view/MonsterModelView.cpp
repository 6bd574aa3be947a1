#include "game/monsters/view/MonsterModelView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/MonsterModel.h"
#include "game/monsters/Monster.h"

namespace klonky {

const FieldList<MonsterModelView>& MonsterModelView::Fields() {
    static const FieldList<MonsterModelView> fields{Field<&MonsterModelView::Look>()};
    return fields;
}

MonsterModelView& MonsterModelView::AddTo(Monster& monsterTemplate) {
    if (auto* view = monsterTemplate.gameObject().GetComponent<MonsterModelView>()) return *view;
    return monsterTemplate.gameObject().AddComponent<MonsterModelView>(
        monsterTemplate.Species().Look);
}

void MonsterModelView::LoadModel(std::string_view /*path*/) {
    if (model) return;
    // The record's object faces away from its opponent: the model stands turned round on it.
    GameObject& body = scene().CreateObject("Model", &gameObject());
    body.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    model = &body.AddComponent<MonsterModel>();
    model->Look = Look;
    model->InstantiateMaterial();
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
    if (GameObject* target = gameObject().Child("CameraTarget"))
        target->GetTransform().SetLocalPosition({0.0f, Look.Height * 0.55f, 0.0f});
}

void MonsterModelView::Update() {
    if (!model) return;
    const Monster* monster = gameObject().GetComponent<Monster>();
    if (!monster) return;
    using Face = MonsterModel::Face;
    if (monster->IsAsleep())
        model->Mood = Face::Sleep;
    else if (monster->IsStunned())
        model->Mood = Face::Stun;
    else
        model->Mood = monster->RampageGlowing() ? Face::Rampage : Face::Normal;
}

AnimationController* MonsterModelView::Animator() const {
    return model ? &model->Animator() : nullptr;
}

void MonsterModelView::Play(std::string_view state) {
    if (AnimationController* a = Animator()) a->Play(std::string(state));
}

void MonsterModelView::SetAnimationSpeed(float speed) {
    if (AnimationController* a = Animator()) a->SetSpeed(speed);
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
    if (!model) return;
    int lowest = std::min({c.r, c.g, c.b});
    float strength = GLOW_STRENGTH * static_cast<float>(255 - lowest) / 255.0f;
    model->GetMaterial().Glow =
        Color{c.r, c.g, c.b, static_cast<uint8_t>(strength * 255.0f + 0.5f)};
}

void MonsterModelView::InstantiateMaterials() {
    if (!model) return;
    model->InstantiateMaterial();
    SetMaterialColor(Color{});
}

std::optional<glm::vec3> MonsterModelView::MouthAttachPoint() const {
    if (!model) return std::nullopt;
    const Transform& t = model->transform();
    float height = Look.Height * t.LocalScale().y;
    return t.Position() + glm::vec3(0, height * 0.62f, 0) + t.Forward() * (height * 0.3f);
}

}  // namespace klonky
