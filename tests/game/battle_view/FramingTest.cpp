#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/world/Camera.h"
#include "game/art/MonsterModel.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/battle/stage/StageContent.h"
#include "game/monsters/MonsterContent.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/persistence/ProgressionTables.h"
#include "tests/game/battle_view/ViewFixture.h"

namespace klonky {
namespace {

// The battle's portrait output, and the HUD over it: the enemy's bar on top, the player's
// bar, the prompt and the moves below.
constexpr glm::ivec2 SCREEN{540, 960};
constexpr float HUD_TOP = 0.123f, HUD_BOTTOM = 0.526f;
// A crest tip or a toe may touch a bar's edge by this many pixels.
constexpr float EDGE = 6.0f;
// The share of a box's width its back may leave the screen by, and of the enemy's box the
// player's may cover, as a strip along its edge.
constexpr float OUTER_CUT = 0.2f, MARGIN = 0.25f;

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    float Width() const { return std::max(hi.x - lo.x, 0.0f); }
    float Height() const { return std::max(hi.y - lo.y, 0.0f); }
};

Box Drawn(MonsterModel& model, const WorldView& view) {
    RectF r = CityBattleStage::DrawnBounds(model, view);
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

Box Overlap(const Box& a, const Box& b) {
    return {glm::max(a.lo, b.lo), glm::min(a.hi, b.hi)};
}

class FramingTest : public ViewTest {
  protected:
    static const MonsterContent& Monsters() {
        static const MonsterContent content = LoadMonsterContent(
            KLONKY_CONTENT_DIR, LoadProgressionTables(KLONKY_CONTENT_DIR).XPPerLevel);
        return content;
    }
    // A drawn monster standing in a holder, as a battle puts it there.
    MonsterModel& Stand(GameObject& holder) {
        GameObject& monster = scene().CreateObject("Monster", &holder);
        auto& view = monster.AddComponent<MonsterModelView>(Monsters().Species[0]->Look);
        view.LoadModel("");
        return *view.Model();
    }
};

TEST_F(FramingTest, EveryPairStandsBetweenTheHudBarsWithTheEnemyInClearView) {
    StageContent stages = LoadStageContent(KLONKY_CONTENT_DIR);
    const auto& species = Monsters().Species;
    ASSERT_EQ(species.size(), 30u);
    for (const StageTemplateData& data : stages.Stages) {
        GameObject& copy = scene().Instantiate(BuildStageTemplate(scene(), data));
        copy.SetActive(true);
        auto& stage = *copy.GetComponent<CityBattleStage>();
        MonsterModel& player = Stand(stage.PlayerHolder());
        MonsterModel& enemy = Stand(stage.EnemyHolder());
        for (size_t p = 0; p < stage.BattlePositions().size(); ++p) {
            stage.SetBattlePosition(static_cast<int>(p));
            const std::string where = data.Name + " position " + std::to_string(p);
            Camera* camera =
                stage.GameCameraHolder()->gameObject().GetComponentInChildren<Camera>();
            ASSERT_NE(camera, nullptr);
            WorldView view = camera->View(SCREEN);

            // Its face shows: it looks right, at the enemy, turned from side-on towards us.
            glm::vec3 facing = glm::inverse(view.Rotation()) * player.transform().Forward();
            EXPECT_GT(facing.x, 0.0f) << where;
            EXPECT_GE(-facing.z, 0.2f) << where;

            int failures = 0;
            for (const auto& mine : species) {
                player.Look = mine->Look;
                for (const auto& theirs : species) {
                    enemy.Look = theirs->Look;
                    stage.FitMonsters();
                    Box a = Drawn(player, view), e = Drawn(enemy, view);
                    Box both = Overlap(a, e);
                    float size = CityBattleStage::SizeShare(e.Width(), e.Height(), SCREEN.y);
                    bool framed =
                        size >= 0.25f && size <= 0.33f &&
                        // Between the bars, the player's monster lower and to the left.
                        std::min(a.lo.y, e.lo.y) >= HUD_TOP * SCREEN.y - EDGE &&
                        std::max(a.hi.y, e.hi.y) <= HUD_BOTTOM * SCREEN.y + EDGE &&
                        a.hi.y > e.hi.y && a.lo.x + a.hi.x < e.lo.x + e.hi.x &&
                        // Only their backs may leave the screen, and only a little.
                        a.hi.x <= SCREEN.x && e.lo.x >= 0.0f && -a.lo.x <= OUTER_CUT * a.Width() &&
                        e.hi.x - SCREEN.x <= OUTER_CUT * e.Width() &&
                        // Where the boxes meet, the player's covers a strip at the enemy's edge.
                        std::min(both.Width() / e.Width(), both.Height() / e.Height()) <= MARGIN;
                    if (!framed && ++failures <= 5)
                        ADD_FAILURE() << where << ": " << CharacterIdName(mine->Id) << " vs "
                                      << CharacterIdName(theirs->Id) << ": size " << size
                                      << ", player " << a.lo.x << "," << a.lo.y << ".." << a.hi.x
                                      << "," << a.hi.y << ", enemy " << e.lo.x << "," << e.lo.y
                                      << ".." << e.hi.x << "," << e.hi.y;
                }
            }
            EXPECT_EQ(failures, 0) << where;
        }
    }
}

}  // namespace
}  // namespace klonky
