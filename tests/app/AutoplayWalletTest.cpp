/*
 * Checks which species name wallet::Prospect returns for different sets of owned monsters. Each
 * case writes its monsters into a fresh Store, one key for ownership and one for level, then
 * compares the answer with the expected name. Species are picked from the shipped content by level
 * cap, so the cases name no species themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Wallet.h"
#include "engine/content/Content.h"
#include "engine/store/Store.h"
#include "game/monsters/CharacterId.h"
#include "game/monsters/MonsterBreed.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

const GameContent& Shipped() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

// The first (or second) shipped species with this cap.
std::string WithCap(int cap, int nth = 0) {
    // The && tests the cap first, so nth counts down on matching species alone: WithCap(35, 1)
    // passes over the first match, taking nth to 0, and returns the second.
    for (const auto& breed : Shipped().monsters.Species)
        if (breed->MaxLevel == cap && nth-- == 0) return std::string(CharacterIdName(breed->Id));
    ADD_FAILURE() << "no species with cap " << cap;
    return {};
}

struct Owned {
    std::string species;
    int level;
    bool unlocked = true;
};

TEST(AutoplayWallet, TheProspectIsTheOwnedMonsterThatCanStillGrowFurthest) {
    const std::string common = WithCap(20), rare = WithCap(30), epic = WithCap(35),
                      otherEpic = WithCap(35, 1);
    struct Case {
        const char* what;
        std::vector<Owned> owned;
        std::string prospect;
    } cases[] = {
        {"a lone monster", {{common, 10}}, common},
        {"a higher cap beats a higher level", {{common, 19}, {rare, 5}}, rare},
        {"a monster at its cap gains nothing", {{rare, 30}, {common, 10}}, common},
        {"the same cap: the higher level", {{epic, 12}, {otherEpic, 20}}, otherEpic},
        {"a species not owned is not brought on", {{epic, 9, false}, {common, 6}}, common},
        {"every monster at its cap", {{common, 20}, {rare, 30}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        for (const Owned& o : c.owned) {
            // The two keys are spelled differently: "Unlocked" joins straight on to the species
            // name, while " Level" starts with a space.
            store.SetInt(o.species + "Unlocked", o.unlocked ? 1 : 0);
            store.SetInt(o.species + " Level", o.level);
        }
        EXPECT_EQ(wallet::Prospect(Shipped()), c.prospect);
    }
}

}  // namespace
}  // namespace klonky
