#pragma once
// The versus banner at the start of a battle: each side's colour, portrait, name and level slide
// in, "VS" slams down between them, and the banner leaves when its animation is over. Its first
// frame is already its start pose, so nothing flashes up before it slides in.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace klonky {

class AnimationController;
class Image;
class Label;
class Monster;
class MonsterPortrait;
class RectTransform;

class BattleIntro : public Behaviour<BattleIntro> {
  public:
    static constexpr const char* INTRO_STATE = "BattleIntro";
    static constexpr float INTRO_TIME = 1.9f;

    void PlayIntro(Monster& myMonster, Monster& enemyMonster);
    void Update() override;
    bool Playing() const;
    // Lets go of the monsters and hides.
    void Clear();

    Label* playerName = nullptr;
    Label* enemyName = nullptr;
    Label* playerLevel = nullptr;
    Label* enemyLevel = nullptr;
    AnimationController* animator = nullptr;
    MonsterPortrait* playerImage = nullptr;
    MonsterPortrait* enemyImage = nullptr;
    // One background picture per colour type.
    std::array<Color, 5> backs{Color::Rgb(0xff5a4f), Color::Rgb(0x3f8cff), Color::Rgb(0x3fcf5a),
                               Color::Rgb(0xffc928), Color::Rgb(0xa55cff)};
    Image* playerBack = nullptr;
    Image* opponentBack = nullptr;
    GameObject* vs = nullptr;

    // The colour behind the enemy's half; a darker shade of it when both share a type.
    static Color OpponentBack(Color mine, Color theirs);

  private:
    void ShowNamesAndPortraits();
    // Places the halves and the VS for `t` seconds into the intro.
    void Pose(float t);
    Routine Closing();
    // Where the halves rest (player, opponent): the slam jolts them about it.
    glm::vec2 homeY{0.0f};
    bool homed = false;
    Monster* mine = nullptr;
    Monster* theirs = nullptr;
};

}  // namespace klonky
