#pragma once
// Counts the time the game runs into the stored total play time, a whole second at a time: the
// played time a saved game carries, which decides between two versions of one save.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class PlayTimeClock : public Behaviour<PlayTimeClock> {
  public:
    static const FieldList<PlayTimeClock>& Fields();

    void Update() override;

  private:
    double unstored = 0.0;  // seconds not yet in the store
};

}  // namespace klonky
