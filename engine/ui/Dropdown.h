#pragma once
// A choice among a few options: a box showing the chosen one; a tap opens the list above
// everything else on its canvas (with a backdrop that closes it); picking an option sets
// Value and raises ValueChanged with its index.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace klonky {

class GameObject;

class Dropdown : public UiBehaviour<Dropdown, Graphic>, public PointerTarget {
  public:
    Dropdown();
    Dropdown(const Dropdown& other);

    PointerTarget* AsPointerTarget() override { return this; }

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> values);
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const;
    void Open();
    void Close();
    // The list's object ("<name> List" on the canvas root) while it exists.
    GameObject* List() const;

    Event<int> ValueChanged;

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnSubmit() override;
    bool Focusable() const override { return true; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(UiDrawContext& context, const UiNode& node) override;

  private:
    GameObject* CanvasRoot() const;
    void RefreshCaption();
    void BuildList(GameObject& canvas);

    bool awake = false;
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    std::vector<Subscription> listSubscriptions;
};

}  // namespace klonky
