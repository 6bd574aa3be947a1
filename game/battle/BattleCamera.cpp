#include "game/battle/BattleCamera.h"

namespace klonky {

// The null camera is there at once: it hands back no routine, so awaiting it costs nothing.
// Having no view to report, it raises no CameraMoved.
Routine NullBattleCamera::MoveCamera(CameraPosition to, bool /*instant*/, GameObject* /*target*/,
                                     glm::vec3 /*moveToTarget*/, float /*moveTime*/) {
    ++moves;
    position = to;
    return {};
}

Routine NullBattleCamera::ShowRampageBackground(RampageBackground /*background*/,
                                                MonsterType /*type*/) {
    backgroundShowing = true;
    return {};
}

Routine NullBattleCamera::EndRampageBackground() {
    backgroundShowing = false;
    return {};
}

}  // namespace klonky
