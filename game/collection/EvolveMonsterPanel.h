#pragma once
// The notice that a monster has evolved: the evolution joins the collection at the evolving
// monster's level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class Label;
class Monster;

class EvolveMonsterPanel : public Behaviour<EvolveMonsterPanel> {
  public:
    static const FieldList<EvolveMonsterPanel>& Fields();

    Label* evolveText = nullptr;
    Button* closeButton = nullptr;

    void Start() override;
    void OnDestroy() override { closed.Reset(); }

    // The first of `allMonsters` due to evolve, or null.
    static Monster* FirstDueToEvolve(const std::vector<Monster*>& allMonsters);
    void EvolveMonster(Monster& toEvolve, const std::vector<Monster*>& allMonsters);
    void CloseClick();
    bool IsOpen() const;
    const std::string& Text() const { return text; }

  private:
    std::string text;
    Subscription closed;
};

}  // namespace klonky
