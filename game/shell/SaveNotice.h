#pragma once
// A banner on top of every screen while the progress cannot be saved (a full disk, say). The
// store keeps trying in the background; the banner goes away as soon as a save works again.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class GameObject;
class Scene;

class SaveNotice : public Behaviour<SaveNotice> {
  public:
    static constexpr std::string_view TEXT =
        "Your progress cannot be saved right now.\nThe game keeps trying.";
    // Above every other canvas: the player must see it whatever screen is up.
    static constexpr int SORT_ORDER = 1000;

    // A copy keeps its own banner and listens to the store once it wakes.
    static const FieldList<SaveNotice>& Fields();

    // The notice on a canvas of its own, object "SaveNotice" with the banner "SaveNotice/banner".
    static SaveNotice& Build(Scene& scene);

    void Awake() override;
    void OnDestroy() override;

  private:
    void Show(bool failing);

    GameObject* banner = nullptr;
    Subscription saving;
};

}  // namespace klonky
