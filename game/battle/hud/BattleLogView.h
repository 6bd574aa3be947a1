#pragma once
// The battle log on screen: one label per log line, the newest at the bottom, only as many
// as the player's setting shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class BattleLog;
class Label;

class BattleLogView : public Behaviour<BattleLogView> {
  public:
    static constexpr float LINE_HEIGHT = 48.0f;
    // A copy shows no log until bound.
    static const FieldList<BattleLogView>& Fields();
    void Bind(BattleLog& log);
    void Update() override;

    std::vector<Label*> lines;
    // The panel behind the lines, sized to the lines shown.
    GameObject* panel = nullptr;

  private:
    void Refresh();
    BattleLog* log = nullptr;
    Subscription changed;
    bool dirty = true;
};

}  // namespace klonky
